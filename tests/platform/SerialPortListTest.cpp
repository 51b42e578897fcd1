/*
 * Tests the port list shown to the user: the system's ports as QSerialPortInfo gives them,
 * followed by the simulated units found in the scoped folder, each marked with
 * SimulatedUnitDescription. A folder entry counts as a unit only when its name has the ttySIM0
 * form and it links to a live pseudo-terminal whose unit still holds its lock. SimulatedUnitDevice
 * applies the same test to a single name and answers empty otherwise. Legacy ttyS ports are kept
 * only when PortsWithHardware finds hardware for them under the sysfs root that SetSystemRoot
 * sets, which FakeSysfs replaces with a temporary tree.
 */
#include "platform/SerialPortList.h"

#include "link/SimulatedUnits.h"
#include "platform/SystemRoot.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/SimulatedUnitFolderScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Keeps only the names of entries marked as simulated units, in list order, so that the checks
// ignore whatever real ports the machine has.
QStringList SimulatedNames(const QList<SerialPortEntry>& ports) {
    QStringList names;
    for (const SerialPortEntry& port : ports) {
        if (port.description == QLatin1String(SimulatedUnitDescription))
            names.append(port.portName);
    }
    return names;
}

// Every system port comes first, in QSerialPortInfo's own order, and the single published unit
// comes last.
TEST(SerialPortList, ListsTheSystemPortsFirstInTheirOrder) {
    SimulatedUnitFolderScope folder;
    PtyPeer peer;
    folder.Publish(peer, QStringLiteral("ttySIM0"));
    const QList<QSerialPortInfo> system = QSerialPortInfo::availablePorts();
    const QList<SerialPortEntry> ports = AvailableSerialPorts();
    ASSERT_EQ(ports.size(), system.size() + 1);
    for (qsizetype i = 0; i < system.size(); ++i)
        EXPECT_EQ(ports[i].portName, system[i].portName());
    EXPECT_EQ(ports.last().portName, QStringLiteral("ttySIM0"));
}

// ttySIM0 is listed before ttySIM2 although it was published after it. A link to /dev/null, a link
// to a pts device that does not exist, and a plain file are all left out.
TEST(SerialPortList, ListsOnlyLinksToPseudoTerminalsAsSimulatedUnits) {
    SimulatedUnitFolderScope folder;
    PtyPeer first;
    PtyPeer second;
    folder.Publish(second, QStringLiteral("ttySIM2"));
    folder.Publish(first, QStringLiteral("ttySIM0"));
    folder.PublishLink(QStringLiteral("/dev/null"), QStringLiteral("ttySIM1"));
    folder.PublishLink(QStringLiteral("/dev/pts/999999"), QStringLiteral("ttySIM3"));
    // Opening a QFile for writing creates an empty regular file that has a unit's name.
    QFile plain(SimulatedUnitFolder() + QStringLiteral("/ttySIM4"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    EXPECT_EQ(SimulatedNames(AvailableSerialPorts()),
              QStringList({QStringLiteral("ttySIM0"), QStringLiteral("ttySIM2")}));
    EXPECT_EQ(SimulatedUnitDevice(QStringLiteral("ttySIM0")), first.DevicePath());
    EXPECT_TRUE(SimulatedUnitDevice(QStringLiteral("ttySIM1")).isEmpty());
    EXPECT_TRUE(SimulatedUnitDevice(QStringLiteral("ttySIM4")).isEmpty());
    EXPECT_TRUE(SimulatedUnitDevice(QString()).isEmpty());
}

// Every entry here links to a live peer, yet ttyUSB0, a bare ttySIM and ttySIM1x are none of them
// names of the form the folder is read for.
TEST(SerialPortList, ReadsOnlyTtySimNamesFromTheFolder) {
    SimulatedUnitFolderScope folder;
    PtyPeer peer;
    folder.Publish(peer, QStringLiteral("ttyUSB0"));
    folder.Publish(peer, QStringLiteral("ttySIM"));
    folder.Publish(peer, QStringLiteral("ttySIM1x"));
    EXPECT_TRUE(SimulatedNames(AvailableSerialPorts()).isEmpty());
    EXPECT_TRUE(SimulatedUnitDevice(QStringLiteral("ttyUSB0")).isEmpty());
}

// EndUnit gives up the unit's lock but leaves its link, and that alone removes the unit from the
// list and from the lookup.
TEST(SerialPortList, AUnitIsListedOnlyWhileItHoldsItsLock) {
    SimulatedUnitFolderScope folder;
    PtyPeer peer;
    folder.Publish(peer, QStringLiteral("ttySIM0"));
    ASSERT_EQ(SimulatedNames(AvailableSerialPorts()), QStringList{QStringLiteral("ttySIM0")});
    folder.EndUnit(QStringLiteral("ttySIM0"));
    EXPECT_TRUE(SimulatedNames(AvailableSerialPorts()).isEmpty());
    EXPECT_TRUE(SimulatedUnitDevice(QStringLiteral("ttySIM0")).isEmpty());
}

// A link to a live pseudo-terminal without its lock file beside it (removed by
// hand, or left by something else) is no running unit either.
TEST(SerialPortList, ALinkWithoutItsLockFileIsNotAUnit) {
    SimulatedUnitFolderScope folder;
    PtyPeer peer;
    folder.Publish(peer, QStringLiteral("ttySIM0"));
    folder.EndUnit(QStringLiteral("ttySIM0"));
    // EndUnit leaves the lock file in place, so removing it by hand leaves only the link to a live
    // pseudo-terminal.
    ASSERT_TRUE(QFile::remove(SimulatedUnitFolder() + QStringLiteral("/ttySIM0.lock")));
    ASSERT_TRUE(QFileInfo(SimulatedUnitFolder() + QStringLiteral("/ttySIM0")).isSymLink());
    EXPECT_TRUE(SimulatedNames(AvailableSerialPorts()).isEmpty());
    EXPECT_TRUE(SimulatedUnitDevice(QStringLiteral("ttySIM0")).isEmpty());
}

// Counts the entries of /proc/self/fd, one for each descriptor this process has open while the
// folder is listed.
qsizetype OpenDescriptors() {
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
        .size();
}

// The list is opened again at every drop-down: asking each unit whether it runs
// must leave nothing open, whether it runs, has ended, or links elsewhere.
TEST(SerialPortList, OpeningTheListAgainAndAgainLeavesNoDescriptorOpen) {
    SimulatedUnitFolderScope folder;
    PtyPeer running;
    PtyPeer ended;
    folder.Publish(running, QStringLiteral("ttySIM0"));
    folder.Publish(ended, QStringLiteral("ttySIM1"));
    folder.EndUnit(QStringLiteral("ttySIM1"));
    folder.PublishLink(QStringLiteral("/dev/null"), QStringLiteral("ttySIM2"));
    ASSERT_EQ(SimulatedNames(AvailableSerialPorts()), QStringList{QStringLiteral("ttySIM0")});
    const qsizetype before = OpenDescriptors();
    // Fifty listings turn any descriptor leaked per checked unit into a visible difference in the
    // count.
    for (int opened = 0; opened < 50; ++opened)
        AvailableSerialPorts();
    EXPECT_EQ(OpenDescriptors(), before);
}

// The real simulated unit, killed so that it cannot remove its link; a fresh
// pseudo-terminal then takes the number of the unit's own.
TEST(SerialPortList, AKilledUnitIsGoneEvenWhenItsDeviceNumberIsTakenAgain) {
    SimulatedUnitFolderScope folder;
    QProcess unit;
    unit.start(QStringLiteral(UNITSIM_PATH), {QStringLiteral("--folder"), SimulatedUnitFolder()});
    ASSERT_TRUE(unit.waitForReadyRead(10000));
    // The device path is taken as the last space-separated word of the simulator's first output
    // line.
    const QString device = QString::fromUtf8(unit.readLine()).trimmed().section(u' ', -1);
    ASSERT_EQ(SimulatedNames(AvailableSerialPorts()), QStringList{QStringLiteral("ttySIM0")});
    ::kill(pid_t(unit.processId()), SIGKILL);
    unit.waitForFinished(10000);
    std::vector<std::unique_ptr<PtyPeer>> others;
    // Opens new pseudo-terminals, at most 64, until one gets the killed unit's device path, so
    // that the stale link resolves to a live device again.
    while (others.size() < 64 && (others.empty() || others.back()->DevicePath() != device))
        others.push_back(std::make_unique<PtyPeer>());
    ASSERT_EQ(others.back()->DevicePath(), device);
    ASSERT_TRUE(QFileInfo(SimulatedUnitFolder() + QStringLiteral("/ttySIM0")).isSymLink());
    // Even with its link resolving to a live pseudo-terminal, the killed unit is not listed or
    // resolved.
    EXPECT_TRUE(SimulatedNames(AvailableSerialPorts()).isEmpty());
    EXPECT_TRUE(SimulatedUnitDevice(QStringLiteral("ttySIM0")).isEmpty());
}

// A sysfs of the test's own: ttyS0 to ttyS31, of which the first `uarts` have a UART.
class FakeSysfs {
public:
    // Writes a type file for each of ttyS0 to ttyS31 under a temporary root, then points
    // SetSystemRoot there; the destructor resets the root before the temporary directory is
    // removed.
    explicit FakeSysfs(int uarts) {
        for (int n = 0; n < 32; ++n) {
            const QString port = root_.filePath(QStringLiteral("sys/class/tty/ttyS%1").arg(n));
            QDir().mkpath(port);
            QFile type(port + QStringLiteral("/type"));
            type.open(QIODevice::WriteOnly);
            // A nonzero type marks a port with a UART, and 0 marks one without.
            type.write(n < uarts ? "4\n" : "0\n");
        }
        SetSystemRoot(root_.path());
    }
    ~FakeSysfs() { SetSystemRoot(QString()); }

private:
    QTemporaryDir root_;
};

// Only ttyS0 has hardware, so the other 31 ttyS entries are dropped, while ttyUSB0 and ttyACM0
// pass without a check. Kept entries keep their order: ttyUSB0, inserted at index 7, stays ahead
// of ttyS0, which ended the ttyS run.
TEST(SerialPortList, LeavesOutLegacyPortsWithoutHardware) {
    FakeSysfs sysfs(1);
    QList<SerialPortEntry> enumerated;
    for (int n = 31; n >= 0; --n)
        enumerated.append({QString(), QStringLiteral("ttyS%1").arg(n)});
    enumerated.insert(7, {QStringLiteral("FT232R USB UART"), QStringLiteral("ttyUSB0")});
    enumerated.append({QStringLiteral("USB Serial"), QStringLiteral("ttyACM0")});
    QStringList listed;
    for (const SerialPortEntry& port : PortsWithHardware(enumerated))
        listed.append(port.portName);
    EXPECT_EQ(listed, QStringList({QStringLiteral("ttyUSB0"), QStringLiteral("ttyS0"),
                                   QStringLiteral("ttyACM0")}));
}

// Whatever legacy ports this machine's kernel lists, none is left once sysfs says
// none has hardware.
TEST(SerialPortList, TheSystemListPassesTheHardwareCheck) {
    // With no UART in the fake sysfs, any ttyS name still listed would have passed without the
    // hardware check.
    FakeSysfs sysfs(0);
    for (const SerialPortEntry& port : AvailableSerialPorts())
        EXPECT_FALSE(
            QRegularExpression(QStringLiteral("^ttyS[0-9]+$")).match(port.portName).hasMatch())
            << port.portName.toStdString();
}

// Destroying the peer closes its pseudo-terminal, so the unit drops from the list although EndUnit
// was never called.
TEST(SerialPortList, AUnitIsGoneOnceItsLineIs) {
    SimulatedUnitFolderScope folder;
    auto peer = std::make_unique<PtyPeer>();
    folder.Publish(*peer, QStringLiteral("ttySIM0"));
    peer.reset();
    EXPECT_TRUE(SimulatedNames(AvailableSerialPorts()).isEmpty());
}

// The folder lies under XDG_RUNTIME_DIR and ends in a fixed subfolder name.
TEST(SerialPortList, TheFolderFollowsTheRuntimeLocation) {
    SimulatedUnitFolderScope folder;
    EXPECT_TRUE(SimulatedUnitFolder().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
    EXPECT_TRUE(SimulatedUnitFolder().endsWith(QStringLiteral("/quorvane-sim")));
}

} // namespace

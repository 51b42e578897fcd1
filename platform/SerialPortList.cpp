/*
 * Builds the list of serial ports to offer. The system's ports come first, less any legacy ttySn
 * whose sysfs type is 0, followed by simulated units. A simulated unit is an entry ttySIMn in a
 * runtime subfolder. It counts only while another process holds an exclusive flock on its .lock
 * file and while the entry is a symlink that resolves to a pseudo-terminal /dev/pts/n.
 * SimulatedUnitDevice applies these tests to one name, and SimulatedUnits applies them to every
 * entry of the folder.
 */
#include "platform/SerialPortList.h"

#include "platform/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

bool IsSimulatedUnitName(const QString& name) {
    static const QRegularExpression simulated(QStringLiteral("^ttySIM[0-9]+$"));
    return simulated.match(name).hasMatch();
}

// A unit holds an flock on "<name>.lock" beside its link for as long as it runs.
bool UnitRuns(const QString& name) {
    const QByteArray lock = QFile::encodeName(SimulatedUnitFolder() + u'/' + name + ".lock");
    const int fd = ::open(lock.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The shared lock fails with EWOULDBLOCK only when another open file holds an exclusive lock.
    // When the lock is granted, close releases it again, so probing never keeps a unit locked.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// Since Linux 6.5 the legacy ports ttyS0 to ttyS31 are listed whether or not there is
// hardware behind them; sysfs gives such a port the type 0 (PORT_UNKNOWN).
bool HasHardware(const QString& portName) {
    static const QRegularExpression legacy(QStringLiteral("^ttyS[0-9]+$"));
    if (!legacy.match(portName).hasMatch())
        return true;
    QFile type(SystemRoot() + QStringLiteral("/sys/class/tty/") + portName +
               QStringLiteral("/type"));
    // An unreadable type file keeps the port. For example, ttyS4 with type "0\n" trims to "0" and
    // is dropped, while ttyUSB0 is kept without any read.
    return !type.open(QIODevice::ReadOnly) || type.readAll().trimmed() != "0";
}

bool IsPseudoTerminal(const QString& path) {
    static const QRegularExpression pts(QStringLiteral("^/dev/pts/[0-9]+$"));
    return pts.match(path).hasMatch();
}

QList<SerialPortEntry> SimulatedUnits() {
    QList<SerialPortEntry> units;
    const QDir folder(SimulatedUnitFolder());
    for (const QString& name :
         folder.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (IsSimulatedUnitName(name) && !SimulatedUnitDevice(name).isEmpty())
            units.append({QString::fromLatin1(SimulatedUnitDescription), name});
    }
    return units;
}

} // namespace

QList<SerialPortEntry> PortsWithHardware(const QList<SerialPortEntry>& ports) {
    QList<SerialPortEntry> present;
    for (const SerialPortEntry& port : ports) {
        if (HasHardware(port.portName))
            present.append(port);
    }
    return present;
}

QString SimulatedUnitFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/quorvane-sim");
}

QString SimulatedUnitDevice(const QString& portName) {
    if (!IsSimulatedUnitName(portName) || !UnitRuns(portName))
        return {};
    const QFileInfo link(SimulatedUnitFolder() + u'/' + portName);
    if (!link.isSymLink())
        return {};
    // Resolves every link in the chain and is empty when the target is gone, which then fails the
    // pseudo-terminal test.
    const QString target = link.canonicalFilePath();
    return IsPseudoTerminal(target) ? target : QString();
}

QList<SerialPortEntry> AvailableSerialPorts() {
    QList<SerialPortEntry> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append({info.description(), info.portName()});
    ports = PortsWithHardware(ports);
    ports.append(SimulatedUnits());
    return ports;
}

// The installer's guide walked through step by step with the real program
// beside the simulated unit, under a window manager; each step leaves the
// picture the guide shows (docs/make-screenshots copies them into docs/images).
#include "tests/e2e/FramedPictures.h"
#include "tests/e2e/OperatorSession.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <memory>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The error box carries the program's name.
const QString errorTitle = QStringLiteral("quorvane");
const QString programClass = QStringLiteral("quorvane");

// Replies are decoded within milliseconds of their arrival; a picture taken
// this long after the last query shows them.
constexpr unsigned long settleMs = 700;

class Guide : public OperatorSession {
protected:
    Guide() : OperatorSession(WindowManager::Openbox) {}

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(QStringLiteral(QUORVANE_GUIDE_IMAGES))); }

    QString image(const QString& name) const {
        return QDir(QStringLiteral(QUORVANE_GUIDE_IMAGES)).filePath(name + ".png");
    }

    void openPortList() { desktop.click(window, portList); }

    void connect() {
        expected = connectToUnit();
        QThread::msleep(settleMs);
    }

    void expectTranscript() { OperatorSession::expectTranscript(expected); }

    // The dialog with this title, other than `previous`, pictured and answered.
    QString pictureAndAnswer(const QString& title, const QString& name, const QStringList& answer,
                             const QString& previous = {}) {
        const auto dialog = desktop.waitForWindow(title, previous);
        if (!dialog) {
            ADD_FAILURE() << "no dialog \"" << title.toStdString() << "\" for "
                          << name.toStdString();
            return {};
        }
        QThread::msleep(settleMs);
        pictures.take(*dialog, image(name));
        desktop.focus(*dialog);
        desktop.keys(answer);
        return *dialog;
    }

    void pictureOfWindow(const QString& name) {
        QThread::msleep(settleMs);
        pictures.take(window, image(name));
    }

    FramedPictures pictures{desktop};
    QByteArray expected;
};

// One job from start to end on a new unit, as the guide tells it: one MMSI and
// one call sign throughout.
TEST_F(Guide, OneJobFromStartToEnd) {
    ASSERT_NO_FATAL_FAILURE(
        start({"--callsign", "", "--name", "", "-a", "0", "-b", "0", "-c", "0", "-d", "0"}));
    pictureOfWindow("window");

    // The simulated unit's row, highlighted by typing the start of its name.
    openPortList();
    desktop.type("Simulated");
    QThread::msleep(settleMs);
    pictures.takeAll(programClass, image("port-list"));
    desktop.keys({"Return"});
    desktop.click(window, connectButton);
    expected = connectSequence(0);
    expectTranscript();
    pictureOfWindow("connected");

    typeInto(mmsiBox, "412345678");
    desktop.click(window, mmsiSet);
    const QString first = pictureAndAnswer(warningTitle, "mmsi-first-confirmation", {"alt+y"});
    pictureAndAnswer(warningTitle, "mmsi-second-confirmation", {"alt+y"}, first);
    pictureAndAnswer(informationTitle, "mmsi-written", {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(informationTitle));
    expected += withChecksum("$PSMT,0,0,0,0,set_mmsi 412345678,0") + readBack();
    expectTranscript();
    EXPECT_EQ(unit->waitForState("mmsi", "412345678").value("mmsi"), "412345678");
    pictureOfWindow("mmsi-locked");

    desktop.click(window, clearButton);
    pictureOfWindow("cleared");

    typeInto(callSignBox, "ja1xyz");
    typeInto(shipNameBox, "sea breeze");
    typeInto(distanceA, "120");
    typeInto(distanceB, "15");
    typeInto(distanceC, "7");
    typeInto(distanceD, "8");
    // The open list finds the row whose text begins with what is typed: "70 : Cargo ships".
    desktop.click(window, shipTypeList);
    desktop.keys({"7", "0"});
    QThread::msleep(settleMs);
    pictures.takeAll(programClass, image("ship-type-list"));
    desktop.keys({"Return"});

    desktop.click(window, shipSet);
    pictureAndAnswer(informationTitle, "ship-data-written", {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(informationTitle));
    expected += withChecksum("$U0SSD,JA1XYZ,SEA BREEZE,120,15,7,8,,AI") +
                withChecksum("$U0VSD,70,,,,,,,,") + readBack();
    expectTranscript();

    desktop.click(window, readButton);
    expected += readBack() + readBack();
    expectTranscript();
    pictureOfWindow("ship-data");
}

TEST_F(Guide, TheUnitDoesNotAnswer) {
    ASSERT_NO_FATAL_FAILURE(start({"--silent"}));
    expected = connectToUnit();
    pictureAndAnswer(warningTitle, "no-answer", {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(warningTitle));
    // Still connected: Read Data asks again.
    desktop.click(window, readButton);
    expected += readBack() + readBack();
    expectTranscript();
}

// Each wrong entry is refused with its warning, and nothing reaches the unit.
TEST_F(Guide, Warnings) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(connect());

    typeInto(mmsiBox, "123456789");
    desktop.click(window, mmsiSet);
    pictureAndAnswer(warningTitle, "warning-mmsi-range", {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(warningTitle));

    typeInto(mmsiBox, "0");
    desktop.click(window, mmsiSet);
    pictureAndAnswer(warningTitle, "warning-mmsi-digits", {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(warningTitle));

    // Three faults in one click: three warnings, one after the other.
    typeInto(callSignBox, "ABCDEFGH");
    typeInto(shipNameBox, "ABCDEFGHIJKLMNOPQRSTU");
    typeInto(distanceA, "600");
    desktop.click(window, shipSet);
    const QString callSign = pictureAndAnswer(warningTitle, "warning-callsign", {"Return"});
    const QString shipName =
        pictureAndAnswer(warningTitle, "warning-ship-name", {"Return"}, callSign);
    pictureAndAnswer(warningTitle, "warning-size", {"Return"}, shipName);
    ASSERT_TRUE(desktop.waitUntilGone(warningTitle));

    QThread::msleep(settleMs);
    EXPECT_EQ(text(unit->transcript()), text(expected)) << "a refused entry was sent";
}

// The device at the far end of the simulated unit's link.
QString simulatedDevice(const RuntimeFolder& runtime) {
    return QFileInfo(runtime.file("quorvane-sim/ttySIM0")).symLinkTarget();
}

// True once process `pid` holds `device` open.
bool holds(qint64 pid, const QString& device) {
    for (int waited = 0; waited < 50; ++waited) {
        const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QFileInfo& descriptor : descriptors.entryInfoList(QDir::System))
            if (descriptor.symLinkTarget() == device)
                return true;
        QThread::msleep(100);
    }
    return false;
}

// Root passes every permission check. Without these capabilities in its bounding
// set, the programs this test starts meet a device's permissions as a user does.
void meetPermissionsAsAUser() {
    if (geteuid() != 0)
        return;
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        ASSERT_EQ(prctl(PR_CAPBSET_DROP, capability, 0, 0, 0), 0) << "cannot drop a capability";
}

TEST_F(Guide, Errors) {
    ASSERT_NO_FATAL_FAILURE(meetPermissionsAsAUser());
    ASSERT_NO_FATAL_FAILURE(start());
    const QString device = simulatedDevice(runtime);

    // Connect before a port is chosen.
    desktop.click(window, connectButton);
    pictureAndAnswer(errorTitle, "error-no-port", {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(errorTitle));

    // Another program holds the line: a terminal program has the unit's port open.
    QProcess holder;
    holder.start(QStringLiteral("picocom"), {"--baud", "38400", "--quiet", device});
    ASSERT_TRUE(holder.waitForStarted(5000)) << "picocom does not start (./dev installs it)";
    ASSERT_TRUE(holds(holder.processId(), device)) << "picocom does not open the port";
    choosePort();
    desktop.click(window, connectButton);
    pictureAndAnswer(errorTitle, "error-port-busy", {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(errorTitle));
    EXPECT_TRUE(unit->transcript().isEmpty()) << "bytes reached the unit past the holder";
    holder.kill();
    holder.waitForFinished();

    // The port as a USB adapter's is on Debian, to a user outside its group.
    const group* dialout = getgrnam("dialout");
    ASSERT_NE(dialout, nullptr) << "no group dialout";
    struct stat before {};
    ASSERT_EQ(stat(QFile::encodeName(device).constData(), &before), 0);
    ASSERT_EQ(chown(QFile::encodeName(device).constData(), before.st_uid, dialout->gr_gid), 0);
    ASSERT_EQ(chmod(QFile::encodeName(device).constData(), 0060), 0);
    desktop.click(window, connectButton);
    pictureAndAnswer(errorTitle, "error-permission", {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(errorTitle));
    ASSERT_EQ(chown(QFile::encodeName(device).constData(), before.st_uid, before.st_gid), 0);
    ASSERT_EQ(chmod(QFile::encodeName(device).constData(), before.st_mode & 07777), 0);
    EXPECT_TRUE(unit->transcript().isEmpty()) << "bytes reached the unit without permission";

    // The cable pulled while connected: the unit's end of the line goes away.
    ASSERT_NO_FATAL_FAILURE(connect());
    unit.reset();
    desktop.click(window, readButton);
    pictureAndAnswer(errorTitle, "error-cable-pulled", {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(errorTitle));
}

} // namespace

// The installer's guide walked through step by step with the real program
// beside the simulated unit, under a window manager; each step leaves the
// picture the guide shows (docs/make-screenshots copies them into docs/images).
#include "tests/e2e/FramedPictures.h"
#include "tests/e2e/OperatorSession.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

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

TEST_F(Guide, ChoosingThePortAndConnecting) {
    ASSERT_NO_FATAL_FAILURE(start());
    pictureOfWindow("window");

    openPortList();
    QThread::msleep(settleMs);
    pictures.takeAll(programClass, image("port-list"));
    desktop.keys({"Escape"});

    ASSERT_NO_FATAL_FAILURE(connect());
    pictureOfWindow("connected");
}

TEST_F(Guide, WritingTheMmsi) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(connect());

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

TEST_F(Guide, WritingTheShipDataThenClearAndReadData) {
    ASSERT_NO_FATAL_FAILURE(start({"--mmsi", "431000123"}));
    ASSERT_NO_FATAL_FAILURE(connect());

    desktop.click(window, clearButton);
    pictureOfWindow("cleared");

    typeInto(callSignBox, "ja1xyz");
    typeInto(shipNameBox, "sea breeze");
    typeInto(distanceA, "120");
    typeInto(distanceB, "15");
    typeInto(distanceC, "7");
    typeInto(distanceD, "8");
    // Ten rows below the row "37 : Vessel- Pleasure craft" that Clear chose.
    desktop.click(window, shipTypeList);
    desktop.keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down"});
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

TEST_F(Guide, Errors) {
    ASSERT_NO_FATAL_FAILURE(start());

    // Connect before a port is chosen.
    desktop.click(window, connectButton);
    pictureAndAnswer(errorTitle, "error-no-port", {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(errorTitle));

    // Another program holds the line: a shell has the unit's port open.
    QProcess holder;
    holder.start(QStringLiteral("/bin/sh"),
                 {"-c", "exec 3<\"$0\"; echo held; exec sleep 600",
                  QFileInfo(runtime.file("quorvane-sim/ttySIM0")).symLinkTarget()});
    ASSERT_TRUE(holder.waitForReadyRead(5000)) << "the holder does not open the port";
    choosePort();
    desktop.click(window, connectButton);
    pictureAndAnswer(errorTitle, "error-port-busy", {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(errorTitle));
    EXPECT_TRUE(unit->transcript().isEmpty()) << "bytes reached the unit past the holder";
    holder.kill();
    holder.waitForFinished();

    // The cable pulled while connected: the unit's end of the line goes away.
    ASSERT_NO_FATAL_FAILURE(connect());
    unit.reset();
    desktop.click(window, readButton);
    pictureAndAnswer(errorTitle, "error-cable-pulled", {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(errorTitle));
}

} // namespace

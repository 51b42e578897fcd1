#include "tests/e2e/OperatorSession.h"
#include "tests/support/LabelInk.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {

const QString errorBoxTitle = QStringLiteral("quorvane"); // the program file's name

// Twice a frame's centre, so that odd sizes compare without rounding.
Point doubledCentre(const Geometry& frame) {
    return {2 * frame.x + frame.width, 2 * frame.y + frame.height};
}

// Where a box's text is drawn, inside its frame and left of a list's arrow button.
QRect inkInside(const QImage& window, Point origin, QRect box, int rightReserve) {
    const QRect inside = box.translated(origin.x, origin.y).adjusted(3, 3, -3 - rightReserve, -3);
    const QImage field = window.copy(inside);
    return InkOf(field, field.pixelColor(0, 0));
}

// The real program beside the simulated unit under two window managers with
// frames of their own: openbox, and icewm with its taskbar.
class UnderAWindowManager : public OperatorSession,
                            public testing::WithParamInterface<WindowManager> {
protected:
    UnderAWindowManager() : OperatorSession(GetParam()) {}

    // The next window with this title other than `previous`, once the window
    // manager has framed it.
    QString framed(const QString& title, const QString& previous = {}) {
        const auto shown = desktop.waitForWindow(title, previous);
        if (!shown) {
            ADD_FAILURE() << "no window \"" << title.toStdString() << "\"";
            return {};
        }
        const QDeadlineTimer deadline(hangGuard);
        while (desktop.frameGeometry(*shown).height <= desktop.geometry(*shown).height &&
               !deadline.hasExpired())
            QThread::msleep(50);
        return *shown;
    }

    // The next dialog with this title: its frame's centre lies within 2 pixels
    // of the window frame's centre, both as the window system shows them.
    QString expectCentred(const QString& title, const QString& previous = {}) {
        const QString dialog = framed(title, previous);
        if (dialog.isEmpty())
            return {};
        const Point shown = doubledCentre(desktop.frameGeometry(dialog));
        const Point owner = doubledCentre(desktop.frameGeometry(window));
        EXPECT_LE(std::abs(shown.x - owner.x), 4) << title.toStdString();
        EXPECT_LE(std::abs(shown.y - owner.y), 4) << title.toStdString();
        return dialog;
    }

    void press(const QString& dialog, const QStringList& keys) {
        desktop.focus(dialog);
        desktop.keys(keys);
    }
};

TEST_P(UnderAWindowManager, DialogsAndTheErrorBoxOpenCentredOnTheWindow) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(desktop.move(window, {820, 430}));

    // Connect with no port chosen: the error box.
    desktop.click(window, connectButton);
    press(expectCentred(errorBoxTitle), {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(errorBoxTitle));

    connectToUnit();
    typeInto(mmsiBox, "412345678");
    desktop.click(window, mmsiSet);
    const QString first = expectCentred(warningTitle);
    press(first, {"alt+y"});
    press(expectCentred(warningTitle, first), {"alt+y"});
    press(expectCentred(informationTitle), {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(informationTitle));
    ASSERT_NO_FATAL_FAILURE(closeAndExpectCleanExit());
}

// Each button of the window and of the dialogs is reached with the keyboard and
// pressed with Enter; what it does shows on the line and on the screen.
TEST_P(UnderAWindowManager, EnterPressesTheFocusedButton) {
    ASSERT_NO_FATAL_FAILURE(start());

    // Connect: the port list has the focus once the port is chosen.
    choosePort();
    desktop.keys({"shift+Tab", "Return"});
    QByteArray expected = connectSequence(0);
    expectTranscript(expected);

    // Set of the MMSI group. Enter in the first confirmation presses its
    // default No; after Tab, Enter presses Yes.
    typeInto(mmsiBox, "412345678");
    desktop.keys({"shift+Tab", "Return"});
    press(framed(warningTitle), {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(warningTitle));
    desktop.keys({"Return"});
    const QString first = framed(warningTitle);
    press(first, {"Tab", "Return"});
    press(framed(warningTitle, first), {"Tab", "Return"});
    press(framed(informationTitle), {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(informationTitle));
    expected += withChecksum("$PSMT,0,0,0,0,set_mmsi 412345678,0") + readBack();
    expectTranscript(expected);

    // Clear, the button after distance D: the boxes the read-back filled empty.
    desktop.click(window, distanceD);
    desktop.keys({"Tab", "Return"});
    QThread::msleep(300);
    EXPECT_TRUE(inkInside(desktop.picture(window), groupBox12, {94, 36, 121, 26}, 0).isEmpty())
        << "the call sign box still shows text";

    // Set of the ship data, reached backwards from the call sign box.
    typeInto(callSignBox, "ja1abc");
    desktop.keys({"shift+Tab", "Return"});
    press(framed(informationTitle), {"Return"});
    ASSERT_TRUE(desktop.waitUntilGone(informationTitle));
    expected +=
        withChecksum("$U0SSD,JA1ABC,,0,0,0,0,,AI") + withChecksum("$U0VSD,37,,,,,,,,") + readBack();
    expectTranscript(expected);

    // Read Data, two buttons after distance D.
    desktop.click(window, distanceD);
    desktop.keys({"Tab", "Tab", "Return"});
    expected += readBack() + readBack();
    expectTranscript(expected);
    ASSERT_NO_FATAL_FAILURE(closeAndExpectCleanExit());
}

// The desktop's font made larger, as Qt offers it to a program on a bare X
// desktop: fonts given in points are drawn at 256 dots per inch (the default
// 9 points become 32 pixels, 24 points at 96 dots per inch), and Qt's scaling
// of pixel sizes is left off so that only the fonts grow. The window's boxes
// keep the window's font of 15 pixels: the baud box shows "38400" exactly as
// the call sign box shows it.
TEST_P(UnderAWindowManager, BaudBoxDrawsItsValueInTheWindowFontUnderALargeDesktopFont) {
    ASSERT_NO_FATAL_FAILURE(start({}, {}, {"QT_FONT_DPI=256", "QT_ENABLE_HIGHDPI_SCALING=0"}));
    typeInto(callSignBox, "38400");
    desktop.click(window, shipNameBox);
    QThread::msleep(300);
    const QImage shown = desktop.picture(window);
    const QRect callSign = inkInside(shown, groupBox12, {94, 36, 121, 26}, 0);
    const QRect baud = inkInside(shown, panel2, {384, 5, 91, 26}, 21);
    ASSERT_FALSE(callSign.isEmpty());
    EXPECT_EQ(baud.height(), callSign.height());
    EXPECT_EQ(baud.width(), callSign.width());
    ASSERT_NO_FATAL_FAILURE(closeAndExpectCleanExit());
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, UnderAWindowManager,
                         testing::Values(WindowManager::Openbox, WindowManager::IceWM),
                         windowManagerName);
} // namespace

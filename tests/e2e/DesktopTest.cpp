#include "tests/e2e/OperatorSession.h"

#include <QImageReader>
#include <QPainter>
#include <QThread>
#include <utility>

namespace {

const QString errorBoxTitle = QStringLiteral("quorvane"); // the program file's name
const QString picturesFolder = QStringLiteral(QUORVANE_PICTURES);

QRect rectOf(const Geometry& area) {
    return {area.x, area.y, area.width, area.height};
}

// Equal up to the rounding of premultiplied alpha in partly transparent pixels.
bool alike(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int shift : {0, 8, 16, 24})
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > 3)
                    return false;
        }
    return true;
}

// The real program under openbox, its window moved away from where it opened
// and from the middle of the screen.
class OnTheDesktop : public OperatorSession {
protected:
    OnTheDesktop() : OperatorSession(WindowManager::Openbox) {}

    void startAndMoveTheWindow() {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_TRUE(desktop.move(window, movedTo));
        area = rectOf(desktop.geometry(window));
        const QRect screen = rectOf(desktopScreen);
        ASSERT_FALSE(area.contains(screen.center()));
    }

    // The next dialog with this title other than `previous`: its centre lies
    // inside the window. Enter closes it with its default button.
    QString expectOverTheWindow(const QString& title, const QString& previous = {}) {
        const auto dialog = desktop.waitForWindow(title, previous);
        if (!dialog) {
            ADD_FAILURE() << "no dialog \"" << title.toStdString() << "\"";
            return {};
        }
        const QRect shown = rectOf(desktop.geometry(*dialog));
        EXPECT_TRUE(area.contains(shown.center()))
            << title.toStdString() << " at " << shown.x() << "," << shown.y();
        return *dialog;
    }

    // The screen with this window drawn from its own contents, once it has had
    // time to paint: windows of another depth read black from the screen.
    QImage screenShowing(const QString& shownWindow) {
        QThread::msleep(300);
        QImage shown = desktop.screen();
        const Geometry place = desktop.geometry(shownWindow);
        QPainter(&shown).drawImage(QPoint(place.x, place.y), desktop.picture(shownWindow));
        return shown;
    }

    void press(const QString& dialog, const QString& key) {
        desktop.focus(dialog);
        desktop.keys({key});
    }

    static constexpr Point movedTo{900, 560};
    QRect area;
};

// Both MMSI confirmations, the information dialog, three warnings in a row and
// the error box all open over the window wherever it stands.
TEST_F(OnTheDesktop, DialogsOpenOverTheMovedWindow) {
    ASSERT_NO_FATAL_FAILURE(startAndMoveTheWindow());
    connectToUnit();

    typeInto(mmsiBox, "412345678");
    desktop.click(window, mmsiSet);
    const QString first = expectOverTheWindow(warningTitle);
    screenShowing(first).save(picturesFolder + "/e2e-dialog-over-moved-window.png");
    press(first, "alt+y");
    press(expectOverTheWindow(warningTitle, first), "alt+y");
    press(expectOverTheWindow(informationTitle), "Return");
    ASSERT_TRUE(desktop.waitUntilGone(informationTitle));

    typeInto(callSignBox, "ja1xyzab");
    typeInto(shipNameBox, "abcdefghijklmnopqrstu");
    typeInto(distanceA, "600");
    desktop.click(window, shipSet);
    QString warning;
    for (int shown = 0; shown < 3; ++shown) {
        warning = expectOverTheWindow(warningTitle, warning);
        press(warning, "Return");
    }
    ASSERT_TRUE(desktop.waitUntilGone(warningTitle));

    desktop.click(window, clearButton);
    typeInto(distanceA, "99999999999");
    desktop.click(window, shipSet);
    press(expectOverTheWindow(errorBoxTitle), "Return");
    ASSERT_TRUE(desktop.waitUntilGone(errorBoxTitle));
    ASSERT_NO_FATAL_FAILURE(closeAndExpectCleanExit());
}

// The opened list lies below its box, 428 pixels wide and as high as eight
// rows, not laid over the box or the window above it.
TEST_F(OnTheDesktop, ShipTypeListOpensBelowItsBox) {
    ASSERT_NO_FATAL_FAILURE(startAndMoveTheWindow());
    const QRect box(area.x() + groupBox12.x + 94, area.y() + groupBox12.y + 116, 274, 26);
    desktop.click(window, shipTypeList);
    QStringList opened;
    const QDeadlineTimer deadline(hangGuard);
    while (opened.isEmpty() && !deadline.hasExpired()) {
        QThread::msleep(50);
        opened = desktop.windowsOf(program->processId());
        opened.removeAll(window);
    }
    ASSERT_EQ(opened.size(), 1);
    const QRect list = rectOf(desktop.geometry(opened.front()));
    screenShowing(opened.front())
        .copy(area.united(list))
        .save(picturesFolder + "/e2e-ship-type-list.png");
    EXPECT_GE(list.top(), box.bottom());
    EXPECT_EQ(list.left(), box.left());
    EXPECT_EQ(list.width(), 428);
    // Eight rows of the 15-pixel face, not all twenty.
    EXPECT_GT(list.height(), 8 * 15);
    EXPECT_LT(list.height(), 20 * 15);
    desktop.keys({"Escape"});
    ASSERT_NO_FATAL_FAILURE(closeAndExpectCleanExit());
}

// Nothing is installed: the pictures the window offers to the desktop are those
// of the icon file in the sources.
TEST_F(OnTheDesktop, WindowShowsTheIconBuiltIntoTheProgram) {
    ASSERT_NO_FATAL_FAILURE(start());
    const QList<QImage> offered = desktop.windowIcons(window);
    QImageReader file(QStringLiteral(QUORVANE_ICON));
    int compared = 0;
    for (int picture = 0; picture < file.imageCount(); ++picture) {
        ASSERT_TRUE(file.jumpToImage(picture));
        const QImage expected = file.read().convertToFormat(QImage::Format_ARGB32);
        SCOPED_TRACE(expected.width());
        const auto same = std::find_if(offered.begin(), offered.end(), [&](const QImage& icon) {
            return icon.size() == expected.size();
        });
        ASSERT_NE(same, offered.end());
        EXPECT_TRUE(alike(*same, expected));
        ++compared;
    }
    EXPECT_EQ(compared, 4);
    ASSERT_NO_FATAL_FAILURE(closeAndExpectCleanExit());
}

class BareX : public OperatorSession {
protected:
    BareX() : OperatorSession(WindowManager::None) {}

    QImage startAndLook(const QStringList& arguments) {
        start({}, arguments);
        if (window.isEmpty())
            return {};
        // Looked at until two pictures in a row agree: the window has painted.
        const QRect place = rectOf(desktop.geometry(window));
        QImage shown = desktop.screen().copy(place), previous;
        const QDeadlineTimer deadline(hangGuard);
        while (shown != previous && !deadline.hasExpired()) {
            QThread::msleep(200);
            previous = std::exchange(shown, desktop.screen().copy(place));
        }
        closeAndExpectCleanExit();
        program.reset();
        unit.reset();
        return shown;
    }
};

// Qt's own options would mirror the window, change its style or move it to
// another platform; the program takes none of them.
TEST_F(BareX, CommandLineChangesNothing) {
    const QImage plain = startAndLook({});
    ASSERT_FALSE(plain.isNull());
    const QImage withArguments =
        startAndLook({"-reverse", "-style", "windows", "-platform", "offscreen"});
    ASSERT_FALSE(withArguments.isNull());
    EXPECT_TRUE(withArguments == plain);
}

} // namespace

#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// Generous limit for anything the tests wait for; it only guards against hangs.
inline constexpr std::chrono::milliseconds hangGuard{20000};

struct Point {
    int x;
    int y;
};

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What runs on the X server beside the programs under test: nothing (a bare
// server: windows open where they ask, no frames, no focus rules), or a real
// window manager that frames, places, focuses and moves windows: openbox, or
// icewm with its own frames and a taskbar along the bottom of the screen.
enum class WindowManager { None, Openbox, IceWM };

// The screen of every desktop: wide enough that a window can stand well away
// from its middle.
inline constexpr Geometry desktopScreen{0, 0, 1600, 1000};

// A private X server (Xvfb on a display number it picks itself), optionally
// with a window manager, and the operator's hands on it: pointer and keyboard
// through xdotool.
class Desktop {
public:
    explicit Desktop(WindowManager manager = WindowManager::None);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // ":N", for the DISPLAY of the programs started on this server.
    QString display() const { return display_; }

    // Polls until a visible window with exactly this title exists, other than
    // `other`; nothing when none appears within the hang guard.
    std::optional<QString> waitForWindow(const QString& title, const QString& other = {});
    // Polls until no visible window with this title is left; false when one is
    // still there after `limit`.
    bool waitUntilGone(const QString& title, std::chrono::milliseconds limit = hangGuard);
    Geometry geometry(const QString& window);
    // The window as the operator sees it: the frame the window manager put
    // around it (the window itself where there is none), title bar included.
    Geometry frameGeometry(const QString& window);
    // The visible windows of a process: its main window, dialogs and opened lists.
    QStringList windowsOf(qint64 processId);
    QString title(const QString& window);

    void focus(const QString& window);
    // Left click at a point of the window's client area.
    void click(const QString& window, Point at);
    void type(const QString& text);
    void keys(const QStringList& keys);

    // Moves the window to this point of the screen, as a drag of its title bar
    // does, and waits until it stands there: its frame's top left corner, or its
    // client area's where there is no window manager.
    bool move(const QString& window, Point topLeft);

    // What the close box does: asks the window to close (WM_DELETE_WINDOW).
    void closeWindow(const QString& window);
    // The window's part of the screen, written as a PNG file.
    void screenshot(const QString& window, const QString& pngPath);
    // The whole screen as it is shown now.
    QImage screen();
    // One window's contents, read from the window itself: a window of another
    // depth than the screen's (an opened list) reads black from the screen.
    QImage picture(const QString& window);
    // The pictures the window hands to taskbars and window lists (_NET_WM_ICON).
    QList<QImage> windowIcons(const QString& window);

private:
    QString xdotool(const QStringList& arguments);
    void runTool(const QString& program, const QStringList& arguments);
    void startWindowManager(const QString& program, const QStringList& arguments);
    QImage xwdPicture(const QStringList& which);

    QProcess server_;
    QProcess windowManager_;
    QString display_;
};

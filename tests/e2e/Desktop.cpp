/*
 * Runs a private Xvfb server, optionally with Openbox or IceWM on it, and drives and inspects its
 * windows for end-to-end tests. Input and window searches go through xdotool, geometry and
 * properties through Xlib, and pictures through xwd and convert. The constructor sets display_
 * first, and every other method uses it to reach this server. Waits poll every 50 ms until
 * hangGuard runs out. Errors that cannot be returned as a value are thrown as std::runtime_error.
 */
#include "tests/e2e/Desktop.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <X11/Xlib.h>
#include <stdexcept>
#include <vector>

namespace {

constexpr unsigned long pollPauseMs = 50;
// QProcess waits take int milliseconds, so hangGuard is converted once.
const int hangGuardMs = int(hangGuard.count());
// The most a window frame adds left of and above a client area.
constexpr int frameAllowance = 64;

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// For messages only: arguments are joined with spaces and not quoted.
QString commandLine(const QString& program, const QStringList& arguments) {
    return program + u' ' + arguments.join(u' ');
}

// One X connection for the length of a query.
class XConnection {
public:
    // Opening fails by throwing, so a constructed connection always holds a display.
    explicit XConnection(const QString& display)
        : display_(XOpenDisplay(display.toLatin1().constData())) {
        if (display_ == nullptr)
            fail("cannot open the display " + display);
    }
    ~XConnection() { XCloseDisplay(display_); }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    operator Display*() const { return display_; }

    // A property of 32-bit items (delivered as longs), empty when it is not set.
    std::vector<unsigned long> cardinals(Window window, const char* property) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        const Atom name = XInternAtom(display_, property, False);
        // A failed read or an unset property gives an empty vector. Up to 1<<24 items are read,
        // and the property is not deleted.
        if (XGetWindowProperty(display_, window, name, 0, 1 << 24, False, AnyPropertyType, &type,
                               &format, &count, &left, &data) != Success ||
            data == nullptr)
            return {};
        std::vector<unsigned long> items;
        // Xlib hands 32-bit items back as unsigned long, one per item. Other formats give an empty
        // vector, but data is freed all the same.
        if (format == 32) {
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            items.assign(values, values + count);
        }
        XFree(data);
        return items;
    }

private:
    Display* display_;
};

// Window ids are the decimal numbers xdotool prints; anything else throws.
Window windowId(const QString& window) {
    bool ok = false;
    const Window id = window.toULong(&ok);
    if (!ok)
        fail("no window id: " + window);
    return id;
}

} // namespace

Desktop::Desktop(WindowManager manager) {
    // -displayfd 1: the server takes a free display number and writes it to its output.
    server_.setProgram(QStringLiteral(QUORVANE_XVFB));
    const QString screenSize =
        QString("%1x%2x24").arg(desktopScreen.width).arg(desktopScreen.height);
    // -noreset keeps the server from resetting when its last client disconnects; -nolisten tcp
    // leaves only local connections.
    server_.setArguments(
        {"-displayfd", "1", "-screen", "0", screenSize, "-nolisten", "tcp", "-noreset"});
    // Kept apart so standard output carries only the display number, and standard error can be
    // quoted if the number never comes.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.start();
    if (!server_.waitForStarted(hangGuardMs))
        fail("Xvfb does not start");
    const QDeadlineTimer deadline(hangGuard);
    QByteArray output;
    // Reads until the first newline; gives up if the server exits or hangGuard runs out.
    while (!output.contains('\n')) {
        if (deadline.hasExpired() || server_.state() == QProcess::NotRunning)
            fail("Xvfb tells no display number: " +
                 QString::fromLocal8Bit(server_.readAllStandardError()));
        server_.waitForReadyRead(100);
        output += server_.readAllStandardOutput();
    }
    display_ = u':' + QString::fromLatin1(output.trimmed());
    // With any other WindowManager value no manager is started.
    if (manager == WindowManager::Openbox)
        startWindowManager(QStringLiteral(QUORVANE_OPENBOX), {"--sm-disable"});
    if (manager == WindowManager::IceWM)
        startWindowManager(QStringLiteral(QUORVANE_ICEWM), {});
}

// A window manager announces itself on the root window (_NET_SUPPORTING_WM_CHECK)
// once it manages the screen; windows mapped before that would go unmanaged.
void Desktop::startWindowManager(const QString& program, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // DISPLAY points the manager at this server rather than the one the test runs under.
    environment.insert("DISPLAY", display_);
    windowManager_.setProcessEnvironment(environment);
    windowManager_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    windowManager_.start(program, arguments);
    if (!windowManager_.waitForStarted(hangGuardMs))
        fail(program + " does not start");
    XConnection connection(display_);
    const QDeadlineTimer deadline(hangGuard);
    // Polls the root window until the property appears, the manager exits or hangGuard runs out.
    while (connection
               .cardinals(DefaultRootWindow(static_cast<Display*>(connection)),
                          "_NET_SUPPORTING_WM_CHECK")
               .empty()) {
        if (deadline.hasExpired() || windowManager_.state() == QProcess::NotRunning)
            fail(program + " does not take the screen");
        QThread::msleep(pollPauseMs);
    }
}

// Stops the manager before the server, each with terminate and then kill if it does not finish in
// time.
Desktop::~Desktop() {
    if (windowManager_.state() != QProcess::NotRunning) {
        windowManager_.terminate();
        if (!windowManager_.waitForFinished(hangGuardMs)) {
            windowManager_.kill();
            windowManager_.waitForFinished(hangGuardMs);
        }
    }
    server_.terminate();
    if (!server_.waitForFinished(hangGuardMs)) {
        server_.kill();
        server_.waitForFinished(hangGuardMs);
    }
}

// Only a hang is an error here. The exit code is not checked, so a search that finds nothing
// returns empty text.
QString Desktop::xdotool(const QStringList& arguments) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(QUORVANE_XDOTOOL), arguments);
    if (!tool.waitForFinished(hangGuardMs)) {
        tool.kill();
        tool.waitForFinished();
        fail("hangs: " + commandLine("xdotool", arguments));
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

// Unlike xdotool, the tool gets no DISPLAY, so callers pass -display. A non-zero exit or a crash
// throws with the tool's error output.
void Desktop::runTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(hangGuardMs)) {
        tool.kill();
        tool.waitForFinished();
        fail("hangs: " + commandLine(program, arguments));
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        fail("fails: " + commandLine(program, arguments) + u'\n' +
             QString::fromLocal8Bit(tool.readAllStandardError()));
}

std::optional<QString> Desktop::waitForWindow(const QString& title, const QString& other) {
    // The escaped title is anchored at both ends, so only an exact title matches.
    const QString pattern = u'^' + QRegularExpression::escape(title) + u'$';
    const QDeadlineTimer deadline(hangGuard);
    // One search is made even if hangGuard has already passed. A window equal to other is skipped,
    // so a second window with the same title can be awaited.
    do {
        const QStringList windows = xdotool({"search", "--onlyvisible", "--name", pattern})
                                        .split(u'\n', Qt::SkipEmptyParts);
        for (const QString& window : windows) {
            if (window != other)
                return window;
        }
        QThread::msleep(pollPauseMs);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

// True once no visible window has the title; false if one is still there after limit.
bool Desktop::waitUntilGone(const QString& title, std::chrono::milliseconds limit) {
    const QString pattern = u'^' + QRegularExpression::escape(title) + u'$';
    const QDeadlineTimer deadline(limit);
    do {
        if (xdotool({"search", "--onlyvisible", "--name", pattern}).trimmed().isEmpty())
            return true;
        QThread::msleep(pollPauseMs);
    } while (!deadline.hasExpired());
    return false;
}

// The client area on the screen, read from the server: framed by a window
// manager or not, and for unmanaged windows such as opened lists too.
Geometry Desktop::geometry(const QString& window) {
    XConnection connection(display_);
    const Window id = windowId(window);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(connection, id, &attributes))
        fail("no such window: " + window);
    int x = 0, y = 0;
    Window child = None;
    // Translating the window's own origin to the root gives the client area's screen position,
    // whether or not a frame surrounds it.
    XTranslateCoordinates(connection, id, attributes.root, 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// The window's ancestor that is a child of the root: a reparenting window
// manager's frame, as xwininfo -frame finds it.
Geometry Desktop::frameGeometry(const QString& window) {
    XConnection connection(display_);
    Window frame = windowId(window);
    // Climbs parents until the parent is the root; with no reparenting manager, the window itself
    // is the result.
    for (;;) {
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(connection, frame, &root, &parent, &children, &count))
            fail("no such window: " + window);
        if (children != nullptr)
            XFree(children);
        if (parent == root)
            break;
        frame = parent;
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(connection, frame, &attributes);
    // The border is added on both sides, so a 400 by 300 frame with border 1 gives 402 by 302; x
    // and y are relative to the root.
    return {attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
            attributes.height + 2 * attributes.border_width};
}

QStringList Desktop::windowsOf(qint64 processId) {
    return xdotool({"search", "--onlyvisible", "--pid", QString::number(processId)})
        .split(u'\n', Qt::SkipEmptyParts);
}

QString Desktop::title(const QString& window) {
    return xdotool({"getwindowname", window}).trimmed();
}

void Desktop::focus(const QString& window) {
    xdotool({"windowfocus", window});
}

// No --sync: this xdotool waits long for a pointer that is already in place.
// The server handles the move and the click of one request stream in order.
void Desktop::click(const QString& window, Point at) {
    // at is relative to the window, not to the screen.
    xdotool({"mousemove", "--window", window, QString::number(at.x), QString::number(at.y), "click",
             "1"});
}

void Desktop::type(const QString& text) {
    xdotool({"type", "--delay", "30", text});
}

void Desktop::keys(const QStringList& keys) {
    xdotool(QStringList{"key", "--delay", "30"} + keys);
}

// Polls until the client area lies 0 to 63 pixels right of and below topLeft, where a manager's
// frame would put it. Asked for (100, 100), a client area at (104, 126) gives 4 and 26 and
// succeeds.
bool Desktop::move(const QString& window, Point topLeft) {
    xdotool({"windowmove", window, QString::number(topLeft.x), QString::number(topLeft.y)});
    const QDeadlineTimer deadline(hangGuard);
    do {
        // A window manager puts its frame there: the client area lies inside it.
        const Geometry now = geometry(window);
        const int frameLeft = now.x - topLeft.x, frameTop = now.y - topLeft.y;
        if (frameLeft >= 0 && frameLeft < frameAllowance && frameTop >= 0 &&
            frameTop < frameAllowance)
            return true;
        QThread::msleep(pollPauseMs);
    } while (!deadline.hasExpired());
    return false;
}

void Desktop::closeWindow(const QString& window) {
    // Sends WM_DELETE_WINDOW as a window manager's close button would, so the program handles it
    // as an ordinary close request.
    const Window id = windowId(window);
    XConnection xconnection(display_);
    Display* connection = xconnection;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(connection, id, False, NoEventMask, &event);
    // Flushed so the message leaves before the connection closes at the end of scope.
    XFlush(connection);
}

// Dumps the whole screen and crops the client area, so anything drawn over the window is in the
// picture. The crop reads like "400x300+10+20", and +repage drops that offset from the PNG.
void Desktop::screenshot(const QString& window, const QString& pngPath) {
    const Geometry area = geometry(window);
    QTemporaryDir folder;
    const QString dump = folder.filePath("screen.xwd");
    runTool(QStringLiteral(QUORVANE_XWD), {"-root", "-display", display_, "-out", dump});
    runTool(QStringLiteral(QUORVANE_CONVERT),
            {"xwd:" + dump, "-crop",
             QString("%1x%2+%3+%4").arg(area.width).arg(area.height).arg(area.x).arg(area.y),
             "+repage", "png:" + pngPath});
}

QImage Desktop::screen() {
    return xwdPicture({"-root"});
}

QImage Desktop::picture(const QString& window) {
    return xwdPicture({"-id", window});
}

// The temporary folder is deleted on return, after the PNG has been read. RGB32 gives every
// picture one format for comparison.
QImage Desktop::xwdPicture(const QStringList& which) {
    QTemporaryDir folder;
    const QString dump = folder.filePath("picture.xwd");
    const QString png = folder.filePath("picture.png");
    runTool(QStringLiteral(QUORVANE_XWD), which + QStringList{"-display", display_, "-out", dump});
    runTool(QStringLiteral(QUORVANE_CONVERT), {"xwd:" + dump, "png:" + png});
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// _NET_WM_ICON: for each picture its width, its height, then its pixels as
// ARGB, one 32-bit item each.
QList<QImage> Desktop::windowIcons(const QString& window) {
    XConnection connection(display_);
    const std::vector<unsigned long> items = connection.cardinals(windowId(window), "_NET_WM_ICON");
    QList<QImage> icons;
    size_t at = 0;
    // Two items are needed for a header, and a bad or truncated size ends the parse, keeping the
    // icons read so far. Items 16, 16 and then 256 pixels give one 16 by 16 icon and leave at at
    // 258.
    while (at + 2 <= items.size()) {
        const int width = int(items[at]);
        const int height = int(items[at + 1]);
        at += 2;
        if (width <= 0 || height <= 0 || at + size_t(width) * size_t(height) > items.size())
            break;
        QImage icon(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                icon.setPixel(x, y, QRgb(items[at++] & 0xFFFFFFFFu));
        icons << icon;
    }
    return icons;
}

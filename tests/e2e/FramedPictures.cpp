/*
 * Cuts PNG pictures out of the whole screen of the Desktop's X server, each covering a window
 * together with the frame its window manager draws around it. frameOf opens its own short-lived
 * Xlib connection, finds where the window's client area lies on the root window and widens that by
 * the window's _NET_FRAME_EXTENTS. take cuts one such rectangle, and takeAll cuts the smallest
 * rectangle holding every visible window of a class. The window search and the cut run external
 * tools on the same display, each bounded by the hang guard. Any failure throws std::runtime_error
 * rather than recording a test failure.
 */
#include "tests/e2e/FramedPictures.h"

#include "tests/e2e/Desktop.h"

#include <QProcessEnvironment>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// QProcess::waitForFinished takes its limit as an int of milliseconds.
const int hangGuardMs = int(hangGuard.count());

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

using Connection = std::unique_ptr<Display, int (*)(Display*)>;

// The deleter closes the connection when it leaves scope, so each frameOf call holds one only for
// its own queries; a null XOpenDisplay result throws.
Connection connect(const QString& display) {
    Connection connection(XOpenDisplay(display.toLatin1().constData()), XCloseDisplay);
    if (!connection)
        fail("cannot open the display " + display);
    return connection;
}

// The 32-bit values of a window property of the given type; empty when it is not set.
std::vector<long> property(Display* connection, Window window, const char* name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // Asks for at most 16 32-bit items, which is ample for four frame extents; a wrong type or
    // format leaves the result empty, the same as an unset property. Xlib hands format-32 data
    // back as an array of long, hence the cast.
    if (XGetWindowProperty(connection, window, XInternAtom(connection, name, False), 0, 16, False,
                           type, &actualType, &format, &count, &after, &data) == Success &&
        actualType == type && format == 32) {
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    // Xlib may return data even when the type does not match, so it is freed whatever the outcome.
    if (data != nullptr)
        XFree(data);
    return values;
}

// A tool still running after the hang guard is killed and reaped before the throw; a crash or
// non-zero exit throws with its error output. Returns the tool's standard output.
QString run(const QString& program, const QStringList& arguments, const QString& display) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForFinished(hangGuardMs)) {
        tool.kill();
        tool.waitForFinished();
        fail("hangs: " + program + u' ' + arguments.join(u' '));
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        fail("fails: " + program + u' ' + arguments.join(u' ') + u'\n' +
             QString::fromLocal8Bit(tool.readAllStandardError()));
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

} // namespace

FramedPictures::FramedPictures(const Desktop& desktop) : display_(desktop.display()) {}

Rectangle FramedPictures::frameOf(const QString& window) const {
    bool ok = false;
    // Window ids arrive as decimal text, as the xdotool search prints them.
    const Window id = window.toULong(&ok);
    if (!ok)
        fail("no window id: " + window);
    const Connection connection = connect(display_);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(connection.get(), id, &attributes) == 0)
        fail("no window " + window);
    int x = 0;
    int y = 0;
    Window child = None;
    // Maps the client area's origin to root coordinates; the attributes' own x and y are relative
    // to the parent, which is the frame once a window manager has reparented the window.
    XTranslateCoordinates(connection.get(), id, attributes.root, 0, 0, &x, &y, &child);
    // Left, right, top and bottom; absent on a window without a frame (a popup).
    std::vector<long> frame = property(connection.get(), id, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    // Pads an absent property to four zeros, so an unframed window yields its own rectangle.
    // Example: extents 1,1,24,4 on a 599x394 client at 900,584 give 899,560 and 601x422.
    frame.resize(4, 0);
    return {x - int(frame[0]), y - int(frame[2]), attributes.width + int(frame[0] + frame[1]),
            attributes.height + int(frame[2] + frame[3])};
}

void FramedPictures::take(const QString& window, const QString& pngPath) {
    cut(frameOf(window), pngPath);
}

void FramedPictures::takeAll(const QString& windowClass, const QString& pngPath) {
    // The anchored pattern makes the class match whole, not as a part of a longer class name.
    const QStringList windows =
        run(QStringLiteral(QUORVANE_XDOTOOL),
            {"search", "--onlyvisible", "--class", u'^' + windowClass + u'$'}, display_)
            .split(u'\n', Qt::SkipEmptyParts);
    if (windows.isEmpty())
        fail("no window of the class " + windowClass);
    // The union starts from the first frame, so meeting it again in the loop changes nothing.
    // Right and bottom are taken before x and y move, as they need the old edges: 100,100 200x100
    // joined with 150,250 50x50 gives 100,100 200x200.
    Rectangle all = frameOf(windows.front());
    for (const QString& window : windows) {
        const Rectangle one = frameOf(window);
        const int right = std::max(all.x + all.width, one.x + one.width);
        const int bottom = std::max(all.y + all.height, one.y + one.height);
        all.x = std::min(all.x, one.x);
        all.y = std::min(all.y, one.y);
        all.width = right - all.x;
        all.height = bottom - all.y;
    }
    cut(all, pngPath);
}

// Stripped of dates and names, so that a picture changes only when the screen does.
void FramedPictures::cut(const Rectangle& area, const QString& pngPath) {
    // Crops the root window to WxH+X+Y; +repage drops the crop offset so the PNG begins at 0,0.
    run(QStringLiteral(QUORVANE_IMPORT),
        {"-window", "root", "-crop",
         QString("%1x%2+%3+%4").arg(area.width).arg(area.height).arg(area.x).arg(area.y), "+repage",
         "-strip", "png:" + pngPath},
        display_);
}

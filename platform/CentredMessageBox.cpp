#include "platform/CentredMessageBox.h"

#include "platform/MainWindow.h"

#include <QIcon>
#include <QPushButton>
#include <QScreen>

namespace {
QMargins frameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// The frame the window manager will put around a box, judged from the owner's:
// it tells a window's frame only once the window is mapped. The title bar and
// the sides are the owner's; the bottom edge is as thin as a side, since a box
// cannot be resized and gets none of the grip some window managers (openbox,
// fluxbox) draw along the bottom of a sizeable window.
QMargins boxFrameMargins(const QWidget& owner) {
    const QMargins frame = frameMargins(owner);
    return {frame.left(), frame.top(), frame.right(), frame.left()};
}

// Where a client area of this size goes so that its frame is centred on the
// owner's frame and stays on the owner's screen.
QRect centredOver(const QWidget& owner, QSize client) {
    const QMargins frame = boxFrameMargins(owner);
    QRect boxFrame(QPoint(), client.grownBy(frame));
    boxFrame.moveCenter(owner.frameGeometry().center());
    const QRect screen = owner.screen()->availableGeometry();
    boxFrame.moveRight(std::min(boxFrame.right(), screen.right()));
    boxFrame.moveBottom(std::min(boxFrame.bottom(), screen.bottom()));
    boxFrame.moveLeft(std::max(boxFrame.left(), screen.left()));
    boxFrame.moveTop(std::max(boxFrame.top(), screen.top()));
    return boxFrame.marginsRemoved(frame);
}
} // namespace

CentredMessageBox::CentredMessageBox(Icon icon, const QString& title, const QString& text)
    : QMessageBox(icon, title, text, QMessageBox::NoButton, MainWindow()) {}

// The platform theme of a bare X desktop gives standard buttons stock icons
// (coloured dots on Yes and No, a hand on OK); the desktop the layout was made
// for shows none.
QAbstractButton* CentredMessageBox::addCaptionedButton(StandardButton button,
                                                       const QString& caption) {
    QAbstractButton* added = addButton(button);
    added->setText(caption);
    added->setIcon(QIcon());
    return added;
}

// Qt centres the client area on the owner's client area and then lifts it by a
// guess at the title bar, so the box stood above the window's middle. Moved
// here, after the box has taken its size and before it is mapped, it opens in
// place without a jump.
void CentredMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (owner != nullptr && owner->isVisible())
        setGeometry(centredOver(*owner, size()));
}

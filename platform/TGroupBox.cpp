#include "platform/TGroupBox.h"

#include <QStyle>
#include <QStyleFactory>

// Styles such as Fusion draw the caption above the frame and begin the frame a
// whole line down, where a layout made for Windows has its controls' tops. Qt's
// Windows style draws the frame as Windows does; it styles this box alone, not
// the controls inside it.
TGroupBox::TGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    if (QStyle* windows = QStyleFactory::create(QStringLiteral("Windows"))) {
        windows->setParent(this);
        setStyle(windows);
    }
}

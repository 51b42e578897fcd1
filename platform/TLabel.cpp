#include "platform/TLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fitToText();
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToText();
}

// Some glyphs reach beyond their advance (an "A" in some faces starts left of
// it): margins as wide as that keep their ink inside the label.
void TLabel::fitToText() {
    const QFontMetrics metrics(font());
    const QRect ink = metrics.boundingRect(text());
    setContentsMargins(std::max(0, -ink.left()), 0,
                       std::max(0, ink.right() + 1 - metrics.horizontalAdvance(text())), 0);
    adjustSize();
}

#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QRect>

// Where an image differs from its background.
QRect InkOf(const QImage& image, QColor background);
// Where a label's caption shows in it, as it is drawn on screen.
QRect InkOf(QLabel& label);
// The size of the caption drawn in the label's font with room all around: what a
// label that cuts nothing shows.
QSize FreeInk(const QLabel& label);

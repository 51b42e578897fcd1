#pragma once

#include <QGroupBox>

// A frame with its caption at its top left, drawn as on Windows: the frame's top
// line runs through the middle of the caption, so the frame begins half a line
// below the box's top and the controls placed in it keep clear of the line.
class TGroupBox : public QGroupBox {
public:
    TGroupBox(const QString& caption, QWidget* parent);
};

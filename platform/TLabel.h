#pragma once

#include <QLabel>

// Static text that sizes itself to its text in the font it is drawn with,
// growing right and down from its left and top, as a label with AutoSize does:
// no character is cut, whichever face the system put in place of the one asked
// for.
class TLabel : public QLabel {
public:
    TLabel(const QString& caption, QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToText();
};

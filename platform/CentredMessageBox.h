#pragma once

#include <QMessageBox>

// A message box owned by the main window that opens centred on the window as
// the operator sees it, frame and title bar included, and whose buttons show
// their captions alone.
class CentredMessageBox : public QMessageBox {
public:
    CentredMessageBox(Icon icon, const QString& title, const QString& text);

    // A standard button (its role and result) under the given caption.
    QAbstractButton* addCaptionedButton(StandardButton button, const QString& caption);

protected:
    void showEvent(QShowEvent* event) override;
};

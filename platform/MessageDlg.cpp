/*
 * Answers each MessageDlg call either through the responder, if one is set, or with a centred Qt
 * message box, and turns the pressed standard button into a modal result.
 */
#include "platform/MessageDlg.h"

#include "platform/CentredMessageBox.h"

#include <QAbstractButton>

namespace {
MessageDlgResponder& responder() {
    static MessageDlgResponder instance;
    return instance;
}

// Any value other than mbYes or mbNo, mbOK included, maps to Ok.
QMessageBox::StandardButton standardButton(TMsgDlgBtn button) {
    switch (button) {
    case mbYes:
        return QMessageBox::Yes;
    case mbNo:
        return QMessageBox::No;
    case mbOK:
        break;
    }
    return QMessageBox::Ok;
}

// Any standard button other than Yes, No or Ok maps to mrCancel.
int modalResult(QAbstractButton* clicked, QMessageBox& box) {
    switch (box.standardButton(clicked)) {
    case QMessageBox::Yes:
        return mrYes;
    case QMessageBox::No:
        return mrNo;
    case QMessageBox::Ok:
        return mrOk;
    default:
        return mrCancel;
    }
}

// Only buttons whose bit is set in request.buttons are added, and each CRLF pair in the text
// becomes a single newline before display.
int showDialog(const MessageDlgRequest& request) {
    const bool warning = request.type == TMsgDlgType::mtWarning;
    CentredMessageBox box(
        warning ? QMessageBox::Warning : QMessageBox::Information,
        warning ? QStringLiteral("Warning") : QStringLiteral("Information"),
        QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (request.buttons & mbOK)
        box.addCaptionedButton(standardButton(mbOK), QStringLiteral("OK"));
    if (request.buttons & mbYes)
        box.addCaptionedButton(standardButton(mbYes), QStringLiteral("&Yes"));
    if (request.buttons & mbNo)
        box.addCaptionedButton(standardButton(mbNo), QStringLiteral("&No"));
    box.setDefaultButton(standardButton(request.defaultButton));
    // Only a pressed button answers (Escape presses No, or OK alone): a close from
    // the window manager presses none and is a Cancel, where Qt would take it for
    // the Escape button.
    QAbstractButton* pressed = nullptr;
    QObject::connect(&box, &QMessageBox::buttonClicked,
                     [&pressed](QAbstractButton* button) { pressed = button; });
    box.exec();
    return pressed ? modalResult(pressed, box) : mrCancel;
}
} // namespace

int MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int /*HelpCtx*/,
               TMsgDlgBtn DefaultButton) {
    const MessageDlgRequest request{Msg, DlgType, Buttons, DefaultButton};
    // An empty std::function tests false, so setting an empty responder brings the real dialog
    // back.
    if (responder())
        return responder()(request);
    return showDialog(request);
}

void SetMessageDlgResponder(MessageDlgResponder newResponder) {
    // The responder lives in a function-local static, so each call replaces the one before.
    responder() = std::move(newResponder);
}

void WarningDlg(const QString& Msg) {
    // The result is dropped, since OK is the only button.
    MessageDlg(Msg, TMsgDlgType::mtWarning, mbOK, 0, mbOK);
}

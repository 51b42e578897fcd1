/*
 * Builds the texts that dialogs are compared by, and installs the recorders in the platform seams:
 * each recorder sets its responder or sink in its constructor and resets it to nullptr in its
 * destructor.
 */
#include "tests/support/Recorders.h"

#include "platform/ErrorBox.h"

namespace {

QString Described(const MessageDlgRequest& request) {
    // Any type other than mtWarning is described as Information, any button set other than Yes
    // plus No as OK, and any default other than mbNo or mbYes as OK.
    const QString kind = request.type == TMsgDlgType::mtWarning ? QStringLiteral("Warning")
                                                                : QStringLiteral("Information");
    const QString buttons =
        request.buttons == (mbYes | mbNo) ? QStringLiteral("Yes No") : QStringLiteral("OK");
    const QString defaultButton = request.defaultButton == mbNo    ? QStringLiteral("No")
                                  : request.defaultButton == mbYes ? QStringLiteral("Yes")
                                                                   : QStringLiteral("OK");
    return QStringLiteral("%1 [%2, default %3]: %4")
        .arg(kind, buttons, defaultButton, request.text);
}

} // namespace

QString Warning(const QString& text) {
    return Described({text, TMsgDlgType::mtWarning, mbOK, mbOK});
}

QString Question(const QString& text) {
    return Described({text, TMsgDlgType::mtWarning, mbYes | mbNo, mbNo});
}

QString Information(const QString& text) {
    return Described({text, TMsgDlgType::mtInformation, mbOK, mbOK});
}

DialogRecorder::DialogRecorder() {
    SetMessageDlgResponder([this](const MessageDlgRequest& request) {
        shown << Described(request);
        if (answer)
            return answer(request);
        // Without an answer set, a request whose buttons include mbYes gets mrYes and every other
        // request gets mrOk; the dialog is recorded before either answer.
        return request.buttons & mbYes ? int(mrYes) : int(mrOk);
    });
}

DialogRecorder::~DialogRecorder() {
    SetMessageDlgResponder(nullptr);
}

ErrorBoxRecorder::ErrorBoxRecorder() {
    SetErrorBoxSink([this](const QString& text) { shown << text; });
}

ErrorBoxRecorder::~ErrorBoxRecorder() {
    SetErrorBoxSink(nullptr);
}

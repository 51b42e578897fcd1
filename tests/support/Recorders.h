#pragma once

#include "platform/MessageDlg.h"

#include <QString>
#include <QStringList>
#include <functional>

// A dialog as the tests compare it: kind, buttons, default button and text.
QString Warning(const QString& text);
QString Question(const QString& text);
QString Information(const QString& text);

// The dialog seam for the life of the scope: every dialog is recorded in `shown` as
// above and answered by `answer`; without one, Yes to a question and OK otherwise.
class DialogRecorder {
public:
    DialogRecorder();
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    QStringList shown;
    std::function<int(const MessageDlgRequest&)> answer;
};

// The error box seam for the life of the scope: every error box's text is recorded.
class ErrorBoxRecorder {
public:
    ErrorBoxRecorder();
    ~ErrorBoxRecorder();
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    QStringList shown;
};

// Both recorders as a window fixture holds them, with what they record by the
// names the tests use.
struct WindowRecorders {
    DialogRecorder dialogRecorder;
    ErrorBoxRecorder errorRecorder;
    QStringList& dialogs = dialogRecorder.shown;
    QStringList& errors = errorRecorder.shown;
    std::function<int(const MessageDlgRequest&)>& answer = dialogRecorder.answer;
};

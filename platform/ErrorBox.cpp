/*
 * Turns exception messages into error box text and shows it, or hands it to a sink that has been
 * set. RunGuarded is the wrapper that routes a handler's exceptions there.
 */
#include "platform/ErrorBox.h"

#include "platform/CentredMessageBox.h"

#include <QCoreApplication>

namespace {
ErrorBoxSink& sink() {
    static ErrorBoxSink instance;
    return instance;
}
} // namespace

QString ErrorBoxText(const QString& message) {
    // "Port busy" becomes "Port busy.", while "Done." and "Failed!" are left alone, because "!"
    // has a lower code than ".". An empty message stays empty.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void ShowErrorBox(const QString& message) {
    const QString text = ErrorBoxText(message);
    // A sink that is set takes the place of the box entirely, so no window is built.
    if (sink()) {
        sink()(text);
        return;
    }
    CentredMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text);
    box.addCaptionedButton(QMessageBox::Ok, QStringLiteral("OK"));
    box.exec();
}

void RunGuarded(const std::function<void()>& handler) noexcept {
    try {
        // The inner handlers report the handler's exception; the outer one catches anything that
        // ShowErrorBox itself throws.
        try {
            handler();
        } catch (const std::exception& error) {
            ShowErrorBox(QString::fromUtf8(error.what()));
        } catch (...) {
            ShowErrorBox(QStringLiteral("Unknown error"));
        }
    } catch (...) {
        // The box itself failed (no memory, no display): there is nobody left to tell.
    }
}

void SetErrorBoxSink(ErrorBoxSink newSink) {
    sink() = std::move(newSink);
}

/*
 * Wraps the form under test around the port component the test hands in. Every error box text is
 * collected into errors from construction until destruction. Helpers fill the port list with one
 * chosen item and queue button clicks, which run when posted events are next processed.
 */
#include "tests/link/LinkWindow.h"

#include "codec/LineAssembler.h"
#include "platform/ErrorBox.h"

#include <QMetaObject>
#include <QPushButton>

LinkWindow::LinkWindow(std::unique_ptr<TComPort> port) : form(std::move(port)) {
    ReceiveData.clear();
    SetErrorBoxSink([this](const QString& text) { errors << text; });
}

LinkWindow::~LinkWindow() {
    SetErrorBoxSink(nullptr);
}

void LinkWindow::ChoosePort(const QString& item) {
    form.ComboBox1->clear();
    form.ComboBox1->addItem(item);
    form.ComboBox1->setCurrentIndex(0);
}

void LinkWindow::ClickSoon(QPushButton* button) {
    QMetaObject::invokeMethod(
        button, [button] { button->click(); }, Qt::QueuedConnection);
}

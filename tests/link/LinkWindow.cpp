#include "tests/link/LinkWindow.h"

#include "codec/LineAssembler.h"
#include "platform/Clock.h"
#include "platform/ErrorBox.h"

#include <QMetaObject>
#include <QPushButton>

VirtualClock::VirtualClock() {
    SetWaitHooks({[this] { return now; },
                  [this](uint32_t ms) {
                      ++sleeps;
                      if (onSleep)
                          onSleep();
                      now += ms;
                  }});
}

VirtualClock::~VirtualClock() {
    SetWaitHooks({});
}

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

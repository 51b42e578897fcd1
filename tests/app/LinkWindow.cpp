/*
 * Gives tests a window on a port component they supply, and helpers that fix the port list to one
 * chosen item and queue a button click.
 */
#include "tests/app/LinkWindow.h"

#include <QMetaObject>
#include <QPushButton>

LinkWindow::LinkWindow(std::unique_ptr<TComPort> port) : form(std::move(port)) {}

void LinkWindow::ChoosePort(const QString& item) {
    form.ComboBox1->clear();
    form.ComboBox1->addItem(item);
    form.ComboBox1->setCurrentIndex(0);
}

void LinkWindow::ClickSoon(QPushButton* button) {
    QMetaObject::invokeMethod(
        button, [button] { button->click(); }, Qt::QueuedConnection);
}

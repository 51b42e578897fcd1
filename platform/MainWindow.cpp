/*
 * Keeps the main window in a QPointer, so a destroyed window reads back as null.
 */
#include "platform/MainWindow.h"

#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget>& mainWindow() {
    static QPointer<QWidget> window;
    return window;
}
} // namespace

void SetMainWindow(QWidget* window) {
    mainWindow() = window;
}

QWidget* MainWindow() {
    return mainWindow();
}

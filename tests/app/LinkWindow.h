#pragma once

#include "app/Form1.h"
#include "tests/support/Pump.h"
#include "tests/support/Recorders.h"
#include "tests/support/Traffic.h"
#include "tests/support/VirtualClock.h"

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

// The window with its dialogs (answered OK) and error boxes recorded; the test hands
// it the serial port component.
class LinkWindow {
public:
    explicit LinkWindow(std::unique_ptr<TComPort> port);

    // Puts one item into the port list and chooses it.
    void ChoosePort(const QString& item);
    // Clicks a button later, from within whatever processes window messages next.
    static void ClickSoon(QPushButton* button);

    DialogRecorder dialogRecorder; // outlives the window
    ErrorBoxRecorder errorRecorder;
    TForm1 form;
    QStringList& dialogs = dialogRecorder.shown;
    QStringList& errors = errorRecorder.shown;
};

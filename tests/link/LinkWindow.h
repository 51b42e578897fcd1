#pragma once

#include "app/Form1.h"
#include "tests/support/Pump.h"
#include "tests/support/Traffic.h"

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

// A millisecond counter that moves only when the program sleeps, so that waits
// take no real time and a test can act at a chosen sleep.
struct VirtualClock {
    VirtualClock();
    ~VirtualClock();
    uint32_t now = 1000;
    int sleeps = 0;
    std::function<void()> onSleep; // runs before each sleep advances the counter
};

// The window and its error boxes; the test hands it the serial port component.
class LinkWindow {
public:
    explicit LinkWindow(std::unique_ptr<TComPort> port);
    ~LinkWindow();

    // Puts one item into the port list and chooses it.
    void ChoosePort(const QString& item);
    // Clicks a button later, from within whatever processes window messages next.
    static void ClickSoon(QPushButton* button);

    TForm1 form;
    QStringList errors;
};

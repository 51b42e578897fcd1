#pragma once

#include <QList>
#include <QString>

// A serial port present on this computer.
struct SerialPortEntry {
    QString description; // the system's friendly description, empty when it gives none
    QString portName;    // COM3 on Windows, ttyUSB0 elsewhere
};

// Every serial port present, in the order the system lists them (a legacy port ttySn
// only with hardware behind it).
QList<SerialPortEntry> SystemSerialPorts();

// The ports that have hardware behind them: a legacy port ttySn only when sysfs
// (under the system root) gives it a type other than 0.
QList<SerialPortEntry> PortsWithHardware(const QList<SerialPortEntry>& ports);

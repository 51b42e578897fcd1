#pragma once

#include <QList>
#include <QString>

// A serial port present on this computer.
struct SerialPortEntry {
    // Windows: the device's friendly name, "USB Serial Device (COM3)"; elsewhere the
    // system's description without the name, empty when it gives none.
    QString description;
    QString portName; // COM3 on Windows, ttyUSB0 elsewhere
};

// Every serial port present, in the order the system lists them. Windows: the devices
// of the class "Ports" whose friendly name and port name can be read (a failure to
// look the class up raises the system's error). Elsewhere: a legacy port ttySn only
// with hardware behind it.
QList<SerialPortEntry> SystemSerialPorts();

// The ports that have hardware behind them: a legacy port ttySn only when sysfs
// (under the system root) gives it a type other than 0.
QList<SerialPortEntry> PortsWithHardware(const QList<SerialPortEntry>& ports);

#pragma once

#include "platform/SerialPortList.h"

#include <QList>
#include <QString>

// Simulated units (quorvane-unitsim) publish links to their pseudo-terminals in the
// folder quorvane-sim of the user's runtime location, as ttySIM<n>, and hold a lock
// "ttySIM<n>.lock" beside each for as long as they run.

// The folder in which simulated units publish their links.
QString SimulatedUnitFolder();

// The pseudo-terminal that the simulated unit of this name (ttySIM<n>) links to; empty
// when the folder holds no such link, it leads to anything but a pseudo-terminal or
// no unit holds its lock. The serial port component opens a port name through it.
QString SimulatedUnitDevice(const QString& portName);

// The description given to a simulated unit.
inline constexpr const char* SimulatedUnitDescription = "Simulated AIS unit";

// The ports the port list offers: every serial port present, in the order the
// system lists them, and then the running simulated units by name.
QList<SerialPortEntry> AvailableSerialPorts();

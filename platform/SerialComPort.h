#pragma once

#include "platform/TComPort.h"

#include <functional>
#include <memory>

// The device behind a port name that the system does not list in /dev/ (a
// simulated unit's pseudo-terminal, say); empty for any other name.
using PortDeviceLookup = std::function<QString(const QString& portName)>;

// The component on a real serial device (Qt SerialPort). A port name opens the
// device the lookup gives, else a path as it stands, else the device in /dev/.
std::unique_ptr<TComPort> CreateSerialComPort(PortDeviceLookup lookup);

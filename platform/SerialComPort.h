#pragma once

#include "platform/TComPort.h"

#include <functional>
#include <memory>

// The device behind a port name that the system does not list itself (a simulated
// unit's pseudo-terminal, say); empty for any other name.
using PortDeviceLookup = std::function<QString(const QString& portName)>;

// The component on a real serial device: on Linux over Qt SerialPort, a port name
// opening the device the lookup gives, else a path as it stands, else the device in
// /dev/; on Windows over Win32, the device the lookup gives, else the COM port \\.\<name>.
std::unique_ptr<TComPort> CreateSerialComPort(PortDeviceLookup lookup);

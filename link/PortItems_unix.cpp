#include "link/PortRules.h"

// Device names such as ttyUSB0; the item adds the name to the description, which
// the system gives apart from it.
bool IsListedPortName(const QString& portName) {
    return IsTtyPortName(portName);
}

QString ListItemText(const SerialPortEntry& port) {
    return PortItemText(port.description, port.portName);
}

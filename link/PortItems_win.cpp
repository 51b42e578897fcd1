#include "link/PortRules.h"

// COM ports only; the item is the device's friendly name exactly as the Setup API
// gives it, which by Windows' convention already ends with " (COMn)".
bool IsListedPortName(const QString& portName) {
    return IsComPortName(portName);
}

QString ListItemText(const SerialPortEntry& port) {
    return port.description;
}

#include "link/SimulatedUnits.h"

// Simulated units run on pseudo-terminals, which Windows does not have: no folder
// publishes them, and the port list is the system's alone.

QString SimulatedUnitDevice(const QString&) {
    return {};
}

QList<SerialPortEntry> AvailableSerialPorts() {
    return SystemSerialPorts();
}

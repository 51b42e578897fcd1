#include "platform/SerialPortList.h"

#include "platform/SystemRoot.h"

#include <QFile>
#include <QRegularExpression>
#include <QSerialPortInfo>

namespace {

// Since Linux 6.5 the legacy ports ttyS0 to ttyS31 are listed whether or not there is
// hardware behind them; sysfs gives such a port the type 0 (PORT_UNKNOWN).
bool HasHardware(const QString& portName) {
    static const QRegularExpression legacy(QStringLiteral("^ttyS[0-9]+$"));
    if (!legacy.match(portName).hasMatch())
        return true;
    QFile type(SystemRoot() + QStringLiteral("/sys/class/tty/") + portName +
               QStringLiteral("/type"));
    return !type.open(QIODevice::ReadOnly) || type.readAll().trimmed() != "0";
}

} // namespace

QList<SerialPortEntry> PortsWithHardware(const QList<SerialPortEntry>& ports) {
    QList<SerialPortEntry> present;
    for (const SerialPortEntry& port : ports) {
        if (HasHardware(port.portName))
            present.append(port);
    }
    return present;
}

QList<SerialPortEntry> SystemSerialPorts() {
    QList<SerialPortEntry> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append({info.description(), info.portName()});
    return PortsWithHardware(ports);
}

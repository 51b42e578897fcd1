#include "link/SimulatedUnits.h"
#include "platform/SerialComPort.h"
#include "platform/SystemRoot.h"
#include "platform/TComPort.h"

#include <QCoreApplication>
#include <cstdio>

// Another program holding a serial port: opens the port named on the command line
// as the window would, sends TEXT when given, says "held" and keeps it until its
// input ends. ROOT is the system tree whose lock folders it looks at.
//   port_holder PORT [TEXT [ROOT]]
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 2 || argc > 4)
        return 2;
    if (argc == 4)
        SetSystemRoot(QString::fromLocal8Bit(argv[3]));
    const std::unique_ptr<TComPort> port = CreateSerialComPort(SimulatedUnitDevice);
    TComPortSettings settings = port->Settings();
    settings.Port = QString::fromLocal8Bit(argv[1]);
    settings.BaudRate = 38400;
    port->SetSettings(settings);
    try {
        port->Open();
        if (argc > 2)
            port->WriteStr(QString::fromLocal8Bit(argv[2]));
    } catch (const EComPort& error) {
        std::printf("failed: %s\n", error.what());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}

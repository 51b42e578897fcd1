#include "link/SimulatedUnits.h"
#include "platform/SerialComPort.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/SimulatedUnitFolderScope.h"

#include <QFile>
#include <cstdarg>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

// A pseudo-terminal has no modem-control lines, so this test program gives its
// pseudo-terminals the DTR and RTS lines of a UART: the program's ioctl calls that
// set or read them are answered here, as a UART driver answers them, and the state
// of the lines is kept per device. Every other call goes to the C library. As on a
// UART, opening the device raises both lines (the kernel's tty layer does so),
// which the stand-in stands for by starting each device with both raised. The
// stand-in also answers how many bytes its driver still holds unsent (TIOCOUTQ),
// which a pseudo-terminal always answers with 0.
namespace {
bool uartLines = true;
int unsentBytes = 0;
std::map<dev_t, int> linesOfDevice;

bool IsPseudoTerminalSlave(int fd, dev_t& device) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode))
        return false;
    device = info.st_rdev;
    return ::major(device) >= 136 && ::major(device) <= 143;
}

int& LinesOf(dev_t device) {
    return linesOfDevice.try_emplace(device, TIOCM_DTR | TIOCM_RTS).first->second;
}

bool AnswerModemRequest(int fd, unsigned long request, int* bits) {
    dev_t device{};
    const bool modem =
        request == TIOCMBIS || request == TIOCMBIC || request == TIOCMSET || request == TIOCMGET;
    if (!uartLines || !(modem || request == TIOCOUTQ) || !IsPseudoTerminalSlave(fd, device))
        return false;
    if (request == TIOCOUTQ) {
        *bits = unsentBytes;
        return true;
    }
    int& lines = LinesOf(device);
    if (request == TIOCMBIS)
        lines |= *bits & (TIOCM_DTR | TIOCM_RTS);
    else if (request == TIOCMBIC)
        lines &= ~*bits;
    else if (request == TIOCMSET)
        lines = *bits & (TIOCM_DTR | TIOCM_RTS);
    else
        *bits = lines;
    return true;
}
} // namespace

extern "C" int ioctl(int fd, unsigned long request, ...) {
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (AnswerModemRequest(fd, request, static_cast<int*>(argument)))
        return 0;
    using Ioctl = int (*)(int, unsigned long, ...);
    static const auto next = reinterpret_cast<Ioctl>(::dlsym(RTLD_NEXT, "ioctl"));
    return next(fd, request, argument);
}

namespace {

int LinesOfDevice(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return LinesOf(info.st_rdev);
}

TComPortSettings PortSettings() {
    TComPortSettings settings;
    settings.Port = QStringLiteral("ttySIM0");
    settings.BaudRate = 38400;
    return settings;
}

struct Step {
    const char* name;
    std::function<void(TComPort&)> act;
    int lines;
};

class ModemLinesTest : public testing::TestWithParam<Step> {
protected:
    ModemLinesTest() {
        uartLines = true;
        folder.Publish(peer, QStringLiteral("ttySIM0"));
        port->SetSettings(PortSettings());
    }

    SimulatedUnitFolderScope folder;
    PtyPeer peer;
    std::unique_ptr<TComPort> port = CreateSerialComPort(SimulatedUnitDevice);
};

// The lines as the far end of the cable sees them after the port is opened and the
// step is taken: opening lowers both, and each call raises or lowers its own line.
TEST_P(ModemLinesTest, TheLineHoldsWhatTheProgramSet) {
    ASSERT_EQ(LinesOfDevice(peer.DevicePath()), TIOCM_DTR | TIOCM_RTS);
    port->Open();
    GetParam().act(*port);
    EXPECT_EQ(LinesOfDevice(peer.DevicePath()), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ModemLinesTest,
    testing::Values(Step{"Opened", [](TComPort&) {}, 0},
                    Step{"DtrRaised", [](TComPort& p) { p.SetDTR(true); }, TIOCM_DTR},
                    Step{"RtsRaised", [](TComPort& p) { p.SetRTS(true); }, TIOCM_RTS},
                    Step{"BothRaised",
                         [](TComPort& p) {
                             p.SetDTR(true);
                             p.SetRTS(true);
                         },
                         TIOCM_DTR | TIOCM_RTS},
                    Step{"DtrRaisedAndLowered",
                         [](TComPort& p) {
                             p.SetDTR(true);
                             p.SetRTS(true);
                             p.SetDTR(false);
                         },
                         TIOCM_RTS},
                    Step{"RtsRaisedAndLowered",
                         [](TComPort& p) {
                             p.SetRTS(true);
                             p.SetDTR(true);
                             p.SetRTS(false);
                         },
                         TIOCM_DTR}),
    [](const auto& info) { return std::string(info.param.name); });

// The program's drain waits while the driver holds bytes unsent: the component
// reports what the UART's driver holds.
TEST_F(ModemLinesTest, TheOutputCountIsWhatTheDriverHoldsUnsent) {
    port->Open();
    for (int unsent : {0, 1, 80, 4095}) {
        unsentBytes = unsent;
        EXPECT_EQ(port->OutputCount(), unsent);
    }
    unsentBytes = 0;
}

// A real pseudo-terminal has no such lines and refuses the calls: the component
// takes that as nothing to do, and the line carries bytes as before.
TEST(ModemLinesOfAPseudoTerminal, AreNotApplicable) {
    uartLines = false;
    SimulatedUnitFolderScope folder;
    PtyPeer peer;
    folder.Publish(peer, QStringLiteral("ttySIM0"));
    const std::unique_ptr<TComPort> port = CreateSerialComPort(SimulatedUnitDevice);
    port->SetSettings(PortSettings());
    port->Open();
    port->SetDTR(true);
    port->SetRTS(true);
    port->WriteStr(QStringLiteral("after"));
    ASSERT_TRUE(peer.WaitForReceived(5));
    EXPECT_EQ(peer.Received(), QByteArray("after"));
    uartLines = true;
}

} // namespace

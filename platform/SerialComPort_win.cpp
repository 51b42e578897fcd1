#include "platform/SerialComPort.h"

#include "platform/TComPort.h"

#include <QObject>
#include <algorithm>
#include <atomic>
#include <thread>
#include <windows.h>

// The component on Win32 itself, as the window's own serial component was built: an
// overlapped handle, a thread that waits for EV_RXCHAR and asks the UI thread to
// handle each arrival, ReadFile and WriteFile on that thread, EscapeCommFunction for
// DTR and RTS, ClearCommError for the bytes not yet sent. QSerialPort is not used here:
// under Wine (the only Windows the tests have) its open did not return while the unit
// was silent, and once open it reported none of the lines the unit sent within 3 s,
// where WaitCommEvent saw the first at once. Its bytesToWrite counts only Qt's own
// buffer, not what the driver still holds.

namespace {

[[noreturn]] void Raise(const char* step, DWORD code) {
    throw EComPort(QStringLiteral("%1 (Error: %2)").arg(QLatin1String(step)).arg(code));
}

[[noreturn]] void RaiseNotOpen() {
    throw EComPort(QStringLiteral("Port Not Open"));
}

// The system's own text for a code, on one line.
QString SystemMessage(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString message = QString::fromWCharArray(text, static_cast<int>(length)).simplified();
    LocalFree(text);
    return message;
}

// What a failed open means for the operator, for the line under the code.
QString OpenFailureMeaning(DWORD code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
        return QStringLiteral("There is no such port: choose the port again from the list, "
                              "or plug the unit's cable in.");
    case ERROR_ACCESS_DENIED:
        return QStringLiteral("Another program has this port open: close that program and "
                              "connect again.");
    default:
        return SystemMessage(code);
    }
}

[[noreturn]] void RaiseOpenFailure(DWORD code) {
    const QString meaning = OpenFailureMeaning(code);
    const QString message = QStringLiteral("Unable to open com port (Error: %1)").arg(code);
    throw EComPort(meaning.isEmpty() ? message : message + u'\n' + meaning);
}

std::wstring DevicePath(const PortDeviceLookup& lookup, const QString& portName) {
    const QString looked = lookup ? lookup(portName) : QString();
    return (looked.isEmpty() ? QStringLiteral("\\\\.\\") + portName : looked).toStdWString();
}

// One byte per character: its low 8 bits, without any code-page conversion.
QByteArray LowBytes(const QString& S) {
    QByteArray bytes;
    bytes.reserve(S.size());
    for (QChar c : S)
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    return bytes;
}

// Windows' values in the order of the component's enumerations.
BYTE ParityOf(TParityBits parity) {
    static constexpr BYTE parities[] = {NOPARITY, ODDPARITY, EVENPARITY, MARKPARITY, SPACEPARITY};
    return parities[static_cast<int>(parity)];
}

BYTE StopBitsOf(TStopBits stopBits) {
    static constexpr BYTE stops[] = {ONESTOPBIT, ONE5STOPBITS, TWOSTOPBITS};
    return stops[static_cast<int>(stopBits)];
}

// DTR and RTS take no part in flow control: they stay as the program set them.
void DescribeLine(DCB& dcb, const TComPortSettings& settings, bool dtr, bool rts) {
    dcb.BaudRate = static_cast<DWORD>(settings.BaudRate);
    dcb.ByteSize = static_cast<BYTE>(settings.DataBits);
    dcb.Parity = ParityOf(settings.Parity);
    dcb.StopBits = StopBitsOf(settings.StopBits);
    dcb.fBinary = TRUE;
    dcb.fParity = settings.Parity != TParityBits::prNone;
    dcb.fOutxCtsFlow = settings.OutCTSFlow;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fDtrControl = dtr ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
    dcb.fRtsControl = rts ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE;
    dcb.fOutX = settings.XonXoffOut;
    dcb.fInX = settings.XonXoffIn;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
}

// An overlapped operation on the port, waited for to its end.
class Overlapped {
public:
    Overlapped() { io_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr); }
    ~Overlapped() { CloseHandle(io_.hEvent); }
    Overlapped(const Overlapped&) = delete;
    Overlapped& operator=(const Overlapped&) = delete;

    OVERLAPPED* Get() { return &io_; }
    HANDLE Event() const { return io_.hEvent; }

    // The bytes moved, or the error of a failed start or end.
    bool Finish(HANDLE port, BOOL started, DWORD& moved) {
        if (!started && GetLastError() != ERROR_IO_PENDING)
            return false;
        return GetOverlappedResult(port, &io_, &moved, TRUE);
    }

private:
    OVERLAPPED io_{};
};

class SerialComPort final : public TComPort {
public:
    explicit SerialComPort(PortDeviceLookup lookup) : lookup_(std::move(lookup)) {}
    ~SerialComPort() override {
        OnRxChar = nullptr; // its receiver goes first
        Close();
        CloseHandle(stop_);
        CloseHandle(handled_);
    }

    void SetSettings(const TComPortSettings& settings) override {
        const bool newPort = settings.Port != settings_.Port;
        settings_ = settings;
        if (!open_)
            return;
        if (newPort) {
            Close();
            Open();
        } else if (!ApplyLineSettings()) {
            Raise("SetCommState function failed", GetLastError());
        }
    }
    const TComPortSettings& Settings() const override { return settings_; }

    void Open() override {
        if (open_)
            return;
        if (settings_.Port.isEmpty())
            RaiseOpenFailure(ERROR_FILE_NOT_FOUND);
        port_ =
            CreateFileW(DevicePath(lookup_, settings_.Port).c_str(), GENERIC_READ | GENERIC_WRITE,
                        0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
        if (port_ == INVALID_HANDLE_VALUE)
            RaiseOpenFailure(GetLastError());
        dtr_ = rts_ = false;
        // A read returns at once with what has arrived; a write may take 100 ms a byte
        // plus 1000 ms, the component's default.
        COMMTIMEOUTS timeouts = {MAXDWORD, 0, 0, 100, 1000};
        if (!ApplyLineSettings() || !SetCommTimeouts(port_, &timeouts) ||
            !SetCommMask(port_, EV_RXCHAR)) {
            const DWORD failure = GetLastError();
            CloseHandle(port_);
            port_ = INVALID_HANDLE_VALUE;
            Raise("SetCommState function failed", failure);
        }
        open_ = true;
        lineLoss_ = 0;
        deliveryPosted_ = false;
        ResetEvent(stop_);
        ResetEvent(handled_);
        watcher_ = std::thread([this] { WatchArrivals(); });
    }

    void Close() override {
        if (open_ && deliveryPosted_)
            Deliver(); // already under way: still handled
        if (!open_)
            return;
        open_ = false;
        SetEvent(stop_);
        SetCommMask(port_, 0); // ends the watcher's wait for an event
        watcher_.join();
        // Unsent output is dropped too: closing would otherwise wait for a device that
        // takes no more data. What the line has taken stays.
        PurgeComm(port_, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
        CloseHandle(port_);
        port_ = INVALID_HANDLE_VALUE;
    }

    bool Connected() const override { return open_; }

    void SetDTR(bool on) override { SetModemLine(dtr_, on, on ? SETDTR : CLRDTR); }
    void SetRTS(bool on) override { SetModemLine(rts_, on, on ? SETRTS : CLRRTS); }

    int WriteStr(const QString& S) override {
        RequireLine("WriteFile function failed");
        const QByteArray bytes = LowBytes(S);
        Overlapped io;
        DWORD written = 0;
        const BOOL started = WriteFile(port_, bytes.constData(), static_cast<DWORD>(bytes.size()),
                                       nullptr, io.Get());
        if (!io.Finish(port_, started, written))
            Raise("WriteFile function failed", GetLastError());
        if (written != static_cast<DWORD>(bytes.size()))
            Raise("WriteFile function failed", ERROR_TIMEOUT);
        return static_cast<int>(written);
    }

    int OutputCount() override {
        RequireControllableLine("ClearCommError function failed");
        return static_cast<int>(Status("ClearCommError function failed").cbOutQue);
    }

    int ReadStr(QString& RxS, int Count) override {
        RequireLine("ReadFile function failed");
        QByteArray bytes(std::max(Count, 0), Qt::Uninitialized);
        Overlapped io;
        DWORD read = 0;
        const BOOL started =
            ReadFile(port_, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, io.Get());
        if (!io.Finish(port_, started, read))
            Raise("ReadFile function failed", GetLastError());
        RxS = QString::fromLatin1(bytes.constData(), static_cast<qsizetype>(read));
        return static_cast<int>(read);
    }

private:
    bool ApplyLineSettings() {
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        if (!GetCommState(port_, &dcb))
            return false;
        DescribeLine(dcb, settings_, dtr_, rts_);
        return SetCommState(port_, &dcb);
    }

    void RequireLine(const char* step) const {
        if (!open_)
            RaiseNotOpen();
        if (lineLoss_ != 0)
            Raise(step, lineLoss_);
    }

    // The device's own controls on a closed port fail as a closed handle does.
    void RequireControllableLine(const char* step) const {
        if (!open_)
            Raise(step, ERROR_INVALID_HANDLE);
        if (lineLoss_ != 0)
            Raise(step, lineLoss_);
    }

    COMSTAT Status(const char* step) {
        COMSTAT status{};
        DWORD errors = 0;
        if (!ClearCommError(port_, &errors, &status))
            Raise(step, GetLastError());
        return status;
    }

    // For a delivery, which has no one to report to: a failure counts as nothing waiting.
    DWORD WaitingBytes() {
        COMSTAT status{};
        DWORD errors = 0;
        return ClearCommError(port_, &errors, &status) ? status.cbInQue : 0;
    }

    void SetModemLine(bool& line, bool on, DWORD function) {
        RequireControllableLine("EscapeCommFunction function failed");
        if (!EscapeCommFunction(port_, function))
            Raise("EscapeCommFunction function failed", GetLastError());
        line = on; // kept when the line settings change
    }

    // The watcher thread: each arrival is handed to the UI thread, and the next wait
    // starts only once it has been handled there, as the unit's bytes are read by then.
    void WatchArrivals() {
        Overlapped io;
        for (;;) {
            DWORD events = 0;
            if (!WaitCommEvent(port_, &events, io.Get()) && GetLastError() != ERROR_IO_PENDING)
                return NoteLineLoss(GetLastError());
            if (!AwaitOrStop(io.Event()))
                return EndWait(io);
            DWORD ignored = 0;
            if (!GetOverlappedResult(port_, io.Get(), &ignored, FALSE))
                return NoteLineLoss(GetLastError());
            if ((events & EV_RXCHAR) && !(PostDelivery() && AwaitOrStop(handled_)))
                return;
        }
    }

    // Close's SetCommMask ends the pending wait on Windows. Wine may start polling for
    // the wait only after that mask was set and then polls on; a change of the mask
    // ends it.
    void EndWait(Overlapped& io) {
        while (WaitForSingleObject(io.Event(), 20) == WAIT_TIMEOUT)
            SetCommMask(port_, 0);
    }

    // False when the port is being closed.
    bool AwaitOrStop(HANDLE event) {
        const HANDLE waits[] = {event, stop_};
        return WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0;
    }

    void NoteLineLoss(DWORD code) { lineLoss_ = code != 0 ? code : ERROR_GEN_FAILURE; }

    // Delivered through the UI thread's event loop, so that nothing is handed over
    // while a write blocks and the handler sees all bytes that came in the meantime.
    bool PostDelivery() {
        deliveryPosted_ = true;
        return QMetaObject::invokeMethod(
            &receiver_, [this] { Deliver(); }, Qt::QueuedConnection);
    }

    void Deliver() {
        if (!deliveryPosted_.exchange(false))
            return;
        const DWORD waiting = open_ && lineLoss_ == 0 ? WaitingBytes() : 0;
        if (waiting > 0 && OnRxChar)
            OnRxChar(static_cast<int>(waiting));
        SetEvent(handled_);
    }

    TComPortSettings settings_;
    PortDeviceLookup lookup_;
    HANDLE port_ = INVALID_HANDLE_VALUE;
    bool open_ = false;
    bool dtr_ = false;
    bool rts_ = false;
    std::atomic<DWORD> lineLoss_ = 0; // every later operation fails with it
    std::atomic<bool> deliveryPosted_ = false;
    HANDLE stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE handled_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::thread watcher_;
    QObject receiver_; // lives on the UI thread, where the deliveries run
};

} // namespace

std::unique_ptr<TComPort> CreateSerialComPort(PortDeviceLookup lookup) {
    return std::make_unique<SerialComPort>(std::move(lookup));
}

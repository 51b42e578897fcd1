/*
 * Fakes the port as a small state machine: Open and Close toggle open_, the control calls and
 * OutputCount need it open, WriteStr records and counts bytes and restarts the drain countdown,
 * and Receive queues input for ReadStr. openFailures and writesBeforeFailure inject EComPort
 * failures carrying the component's texts.
 */
#include "tests/support/FakeComPort.h"

#include "platform/TComPort.h"

void FakeComPort::SetSettings(const TComPortSettings& settings) {
    settings_ = settings;
}

void FakeComPort::Open() {
    if (open_)
        return;
    // Each injected failure is used up by one call, so openFailures = 2 fails two opens and lets
    // the third one through.
    if (openFailures > 0) {
        --openFailures;
        throw EComPort(QStringLiteral("Unable to open com port (Error: 2)"));
    }
    if (settings_.Port.isEmpty())
        throw EComPort(QStringLiteral("Unable to open com port (Error: 2)"));
    open_ = true;
    log << QStringLiteral("Open %1 %2").arg(settings_.Port).arg(settings_.BaudRate);
}

void FakeComPort::Close() {
    if (!open_)
        return;
    open_ = false;
    input_.clear();
    log << QStringLiteral("Close");
}

// The device's own controls on a closed port fail as a closed handle does (EBADF).
void FakeComPort::RequireControllable(const char* step) const {
    if (!open_)
        throw EComPort(QStringLiteral("%1 (Error: 9)").arg(QLatin1String(step)));
}

void FakeComPort::SetDTR(bool on) {
    RequireControllable("EscapeCommFunction function failed");
    log << (on ? QStringLiteral("DTR") : QStringLiteral("DTR off"));
}

void FakeComPort::SetRTS(bool on) {
    RequireControllable("EscapeCommFunction function failed");
    log << (on ? QStringLiteral("RTS") : QStringLiteral("RTS off"));
}

int FakeComPort::WriteStr(const QString& S) {
    if (!open_)
        throw EComPort(QStringLiteral("Port Not Open"));
    // With writesBeforeFailure = 2, the first two writes succeed and every later one throws,
    // because writes_ is never reset, not even by Close.
    if (writesBeforeFailure >= 0 && writes_ >= writesBeforeFailure)
        throw EComPort(QStringLiteral("WriteFile function failed (Error: 5)"));
    ++writes_;
    QByteArray bytes;
    bytes.reserve(S.size());
    // Each QChar keeps only its low byte, so any character above U+00FF becomes a single truncated
    // byte.
    for (QChar c : S)
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    written += bytes;
    log << QStringLiteral("Write %1").arg(bytes.size());
    // Each write restarts the countdown, so OutputCount reports pending bytes drainPolls times and
    // then reports 0.
    pendingPolls_ = drainPolls;
    if (onWrite)
        onWrite(bytes);
    return static_cast<int>(bytes.size());
}

int FakeComPort::OutputCount() {
    RequireControllable("ClearCommError function failed");
    if (pendingPolls_ == 0)
        return 0;
    --pendingPolls_;
    if (onDrainPoll)
        onDrainPoll();
    return 1;
}

int FakeComPort::ReadStr(QString& RxS, int Count) {
    if (!open_)
        throw EComPort(QStringLiteral("Port Not Open"));
    const QByteArray taken = input_.left(Count);
    input_.remove(0, taken.size());
    RxS.clear();
    for (char byte : taken)
        RxS.append(QChar(static_cast<uchar>(byte)));
    return static_cast<int>(taken.size());
}

void FakeComPort::Receive(const QByteArray& bytes) {
    input_ += bytes;
    if (open_ && OnRxChar && !input_.isEmpty())
        OnRxChar(static_cast<int>(input_.size()));
}

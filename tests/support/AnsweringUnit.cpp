/*
 * Plays the unit behind a FakeComPort: writes reach Hear through the port's onWrite hook, the
 * assembler cuts them into whole lines, the model answers each one, and Answer sends every
 * non-empty reply back through Receive.
 */
#include "tests/support/AnsweringUnit.h"

#include <QTimer>

namespace {

bool AtTheUnitsLineSettings(const TComPortSettings& settings) {
    return settings.BaudRate == 38400 && settings.DataBits == 8 &&
           settings.Parity == TParityBits::prNone && settings.StopBits == TStopBits::sbOneStopBit;
}

} // namespace

AnsweringUnit::AnsweringUnit(FakeComPort& port, UnitData data, UnitFaults faults)
    : port_(port), model_(std::move(data), std::move(faults)) {
    port_.onWrite = [this](const QByteArray& bytes) { Hear(bytes); };
}

AnsweringUnit::~AnsweringUnit() {
    port_.onWrite = nullptr;
}

void AnsweringUnit::EnterOwnMmsi(const std::string& mmsi) {
    Answer(model_.storeOwnMmsi(mmsi).reply);
}

void AnsweringUnit::Hear(const QByteArray& bytes) {
    // Bytes written at any other line setting are dropped before the assembler sees them, so they
    // leave no partial line behind.
    if (!AtTheUnitsLineSettings(port_.Settings())) {
        return;
    }
    for (const std::string& line : assembler_.feed(bytes.toStdString())) {
        Answer(model_.handleLine(line).reply);
    }
}

void AnsweringUnit::Answer(const std::string& reply) {
    if (reply.empty()) {
        return;
    }
    // The zero-delay timer runs only after WriteStr has returned, and because pending_ is its
    // context object, no reply is delivered once the unit is destroyed.
    QTimer::singleShot(0, &pending_,
                       [this, bytes = QByteArray::fromStdString(reply)] { port_.Receive(bytes); });
}

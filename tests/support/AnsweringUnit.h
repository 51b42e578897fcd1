#pragma once

#include "tests/support/FakeComPort.h"
#include "tools/unitsim/LineAssembler.h"
#include "tools/unitsim/UnitModel.h"

#include <QObject>

// The simulated unit's own model behind a stand-in port: it takes what the window
// writes, stores and answers as the unit does, and its replies come in through the
// port's event delivery, the next time the window processes messages, as a real
// line's do. Like the unit it understands only what comes at 38400 baud 8N1.
class AnsweringUnit {
public:
    AnsweringUnit(FakeComPort& port, UnitData data = {}, UnitFaults faults = {});
    ~AnsweringUnit();
    AnsweringUnit(const AnsweringUnit&) = delete;
    AnsweringUnit& operator=(const AnsweringUnit&) = delete;

    const UnitData& data() const { return model_.data(); }
    // An MMSI entered at the unit itself, reported at once without being asked.
    void EnterOwnMmsi(const std::string& mmsi);

private:
    void Hear(const QByteArray& bytes);
    void Answer(const std::string& reply);

    FakeComPort& port_;
    UnitModel model_;
    LineAssembler assembler_;
    QObject pending_; // replies not yet delivered go with the unit
};

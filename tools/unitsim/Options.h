#pragma once

#include "tools/unitsim/UnitModel.h"

#include <chrono>
#include <string>

class QCoreApplication;

// What the unit does wrong, for tests of the program's faults: one at a time.
enum class Fault {
    none,
    hangUp,  // hangs up on receipt of sentence number faultCount, before answering it
    garbage, // answers every query with random bytes
};

struct SimOptions {
    UnitData initial;
    std::string folder;
    std::string transcriptPath;
    std::string statePath;
    std::chrono::milliseconds replyDelay{0};
    unsigned baud = 0; // 0: no pacing
    bool pace = false; // both ways at the unit's own line speed
    bool splitReplies = false;
    Fault fault = Fault::none;
    unsigned faultCount = 0; // the count a fault waits for
};

// Reads the command line; throws std::invalid_argument on a value that does not fit
// and on two options that choose a fault each.
SimOptions parseOptions(const QCoreApplication& app);

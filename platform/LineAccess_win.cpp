#include "platform/LineAccess.h"

// Windows opens a COM port for one process at a time: the open itself is the claim,
// and a port another program holds fails it with ERROR_ACCESS_DENIED.

LineRefusal LineClaim::Claim(const QString&) {
    return {};
}

void LineClaim::Release() {}

// Windows has no other processes' descriptors to look through: a connect's opens share
// nothing.
struct LineScans {};

SharedLineScan::SharedLineScan() : outer_(nullptr) {}

SharedLineScan::~SharedLineScan() = default;

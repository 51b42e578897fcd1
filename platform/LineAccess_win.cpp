#include "platform/LineAccess.h"

// Windows opens a COM port for one process at a time: the open itself is the claim,
// and a port another program holds fails it with ERROR_ACCESS_DENIED.

LineRefusal LineClaim::Claim(const QString&) {
    return {};
}

void LineClaim::Release() {}

// Nothing to look at beforehand, so nothing to share between the opens of a connect.
struct LineScans {};

SharedLineScan::SharedLineScan() : outer_(nullptr) {}

SharedLineScan::~SharedLineScan() = default;

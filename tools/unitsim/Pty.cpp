/*
 * Opens a pseudo-terminal master, unlocks its slave side, records the slave's path and makes the
 * master non-blocking, so that reads and writes on it return EAGAIN instead of waiting.
 */
#include "tools/unitsim/Pty.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {

[[noreturn]] void throwSystemError(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void check(int result, const char* what) {
    if (result < 0)
        throwSystemError(what);
}

} // namespace

Pty::Pty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    try {
        check(master_, "posix_openpt");
        check(grantpt(master_), "grantpt");
        check(unlockpt(master_), "unlockpt");
        char name[PATH_MAX];
        if (int error = ptsname_r(master_, name, sizeof name); error != 0)
            throw std::system_error(error, std::generic_category(), "ptsname_r");
        slavePath_ = name;
        check(fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK), "fcntl");
    } catch (...) {
        // A constructor that throws runs no destructor, so whatever master is open is closed here;
        // hangUp skips a descriptor of -1.
        hangUp();
        throw;
    }
}

Pty::~Pty() {
    hangUp();
}

void Pty::hangUp() {
    if (master_ >= 0)
        close(master_);
    master_ = -1;
}

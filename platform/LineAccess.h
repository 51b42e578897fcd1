#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>

// Why a serial device cannot be had by this process alone.
struct LineRefusal {
    int code = 0;   // the errno: EBUSY when another process uses the device
    QString detail; // a line for the operator: who holds it, or who may open it
};

// A serial device claimed for this process alone, found free the way other Linux
// programs look: no other process has it open (as fuser finds them), holds an flock
// on it or has made it exclusive (TIOCEXCL), and no UUCP lock file names a live
// process. A lock file whose process is gone is removed. While claimed, this process
// holds an flock on the device.
class LineClaim {
public:
    LineClaim() = default;
    ~LineClaim() { Release(); }
    LineClaim(const LineClaim&) = delete;
    LineClaim& operator=(const LineClaim&) = delete;

    // Claims `device` (a path such as /dev/ttyUSB0); the refusal has code 0 on success.
    LineRefusal Claim(const QString& device);
    void Release();

private:
    int fd_ = -1;
};

// "<process name> (PID <pid>)".
QString ProcessDescription(pid_t pid);

// The checks of LineClaim, one by one. Those with a result give the process in the
// way (0 when it cannot be named), or nothing when the device is free of that use.
// Another process than this one has the device (st_rdev) open.
std::optional<pid_t> OtherProcessWithDeviceOpen(dev_t device);
// Takes an exclusive flock on the open device; the holder when another has it.
std::optional<pid_t> TakeFlock(int fd);
// The open device is exclusive (TIOCEXCL): no one else may open it but root.
bool IsExclusive(int fd);
// The live process named by the device's lock file in /var/lock or /run/lock (under
// the system root); removes a lock file whose process is gone.
std::optional<pid_t> LiveLockFileHolder(const QString& device);
// The lock file's name for a device: LCK.. and the path below /dev/, '/' as '_'.
QString LockFileName(const QString& device);

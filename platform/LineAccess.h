#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <sys/types.h>

// Why a serial device cannot be had by this process alone.
struct LineRefusal {
    int code = 0;   // the errno: EBUSY when another process uses the device
    QString detail; // a line for the operator: who holds it, or who may open it
};

// A serial device claimed for this process alone, found free the way other Linux
// programs look: no other process has it open (as fuser finds them) or may have it
// open unseen (another user's line-taking program), holds an flock on it or has made
// it exclusive (TIOCEXCL), and no UUCP lock file under any of its names names a live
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

// While one lives, the claims made on this thread share one look at every process's
// descriptors per device, the costly part of a claim. A connect opens its line three
// times: the first claim starts the look in the background; the two probes (opened
// and closed again at once) go on with the cheap checks, the third claim waits for it.
class SharedLineScan {
public:
    SharedLineScan();
    ~SharedLineScan();
    SharedLineScan(const SharedLineScan&) = delete;
    SharedLineScan& operator=(const SharedLineScan&) = delete;

private:
    std::unique_ptr<struct LineScans> scans_;
    LineScans* outer_;
};

// "<process name> (PID <pid>)", the name on a single line; nothing when the process
// has ended by the time its name is read.
QString ProcessDescription(pid_t pid);

// Takes an exclusive flock on the open device; the holder (0 when it cannot be
// named) when another has an flock on it, shared or exclusive.
std::optional<pid_t> TakeFlock(int fd);
// The open device is exclusive (TIOCEXCL): no one else may open it but root.
bool IsExclusive(int fd);

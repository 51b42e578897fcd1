#pragma once

#include <QByteArray>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

// A process whose descriptors this one may not read, but which may have the device
// open: a daemon known to take serial lines, or a process of another user (neither
// root nor this process's user) that the device's owner or group lets open it.
struct UnseenUser {
    pid_t pid = 0;
    uid_t uid = 0;
    const char* stop = nullptr; // the command that stops the daemon; none for others
};

// The other processes that use a device, as far as this process may look.
struct LineUsers {
    std::optional<pid_t> holder;    // one seen with the device open
    std::vector<UnseenUser> unseen; // those that may have it open unseen
};

// Looks once through every other process's open descriptors for `device`, found at
// the canonical path `path`. A descriptor's link is compared by name first; only
// links to other names in /dev are looked up, each once, for the device number.
// Nothing outside /dev is looked up, so a hung mount cannot stall the look. The
// processes are shared out over the cores.
LineUsers FindLineUsers(const QByteArray& path, const struct stat& device);

// The process lives, also when it is another user's that this one may not signal.
bool ProcessAlive(pid_t pid);

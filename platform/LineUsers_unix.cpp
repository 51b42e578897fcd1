#include "platform/LineUsers.h"

#include <QHash>
#include <QList>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct LineDaemon {
    const char* name; // as /proc/PID/comm gives it
    const char* stop;
};

// Daemons that take serial lines of their own accord, and how an installer stops them.
constexpr LineDaemon LineDaemons[] = {
    {"gpsd", "sudo systemctl stop gpsd.socket gpsd"},
    {"ModemManager", "sudo systemctl stop ModemManager"},
    {"brltty", "sudo systemctl stop brltty-udev brltty"},
};

bool IsNumber(const char* name) {
    return *name != '\0' && std::strspn(name, "0123456789") == std::strlen(name);
}

// A small file of /proc, read whole.
QByteArray ReadProcFile(int folder, const char* name) {
    const int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[4096];
    const ssize_t size = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return size > 0 ? QByteArray(buffer, size) : QByteArray();
}

// The numbers after "<key>:" in /proc/PID/status.
QList<QByteArray> StatusField(const QByteArray& status, const QByteArray& key) {
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).simplified().split(' ');
    }
    return {};
}

const char* StopCommand(const QByteArray& name) {
    for (const LineDaemon& daemon : LineDaemons) {
        if (name == daemon.name)
            return daemon.stop;
    }
    return nullptr;
}

class Scan {
public:
    Scan(const QByteArray& path, const struct stat& device) : path_(path), device_(device) {}

    // Looks at one process, given its folder in /proc.
    void Process(pid_t pid, int folder) {
        const int fdFolder = ::openat(folder, "fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fdFolder < 0) {
            if (errno == EACCES)
                NoteUnseen(pid, folder);
            return;
        }
        DIR* fds = ::fdopendir(fdFolder);
        while (const dirent* entry = fds != nullptr ? ::readdir(fds) : nullptr) {
            char target[4096];
            const ssize_t size = ::readlinkat(fdFolder, entry->d_name, target, sizeof target);
            if (IsNumber(entry->d_name) && size > 0 && IsDevice(QByteArray(target, size))) {
                users.holder = pid;
                break;
            }
        }
        if (fds != nullptr)
            ::closedir(fds);
        else
            ::close(fdFolder);
    }

    LineUsers users;

private:
    bool IsDevice(const QByteArray& target) {
        if (target == path_)
            return true;
        if (!target.startsWith("/dev/"))
            return false;
        const auto known = sameDevice_.constFind(target);
        if (known != sameDevice_.cend())
            return *known;
        struct stat info {};
        const bool same = ::stat(target.constData(), &info) == 0 && S_ISCHR(info.st_mode) &&
                          info.st_rdev == device_.st_rdev;
        sameDevice_.insert(target, same);
        return same;
    }

    // A process that may have opened the device before this one could look: a line
    // daemon, or one whose user or groups the device lets open it.
    void NoteUnseen(pid_t pid, int folder) {
        const QByteArray status = ReadProcFile(folder, "status");
        const uid_t uid = StatusField(status, "Uid").value(1).toUInt();
        const char* stop = StopCommand(ReadProcFile(folder, "comm").trimmed());
        if (stop != nullptr || MayOpen(uid, status))
            users.unseen.push_back({pid, uid, stop});
    }

    // Root may open any device: of its processes only the line daemons count.
    bool MayOpen(uid_t uid, const QByteArray& status) const {
        if (uid == 0)
            return false;
        if (uid == device_.st_uid)
            return true;
        if ((device_.st_mode & (S_IRGRP | S_IWGRP)) == 0)
            return false;
        QList<QByteArray> groups = StatusField(status, "Groups");
        groups.append(StatusField(status, "Gid").value(1));
        return groups.contains(QByteArray::number(device_.st_gid));
    }

    const QByteArray path_;
    const struct stat device_;
    QHash<QByteArray, bool> sameDevice_;
};

} // namespace

bool ProcessAlive(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

LineUsers FindLineUsers(const QByteArray& path, const struct stat& device) {
    Scan scan(path, device);
    DIR* processes = ::opendir("/proc");
    if (processes == nullptr)
        return {};
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(processes)) {
        const pid_t pid = IsNumber(entry->d_name) ? std::atoi(entry->d_name) : 0;
        if (pid == 0 || pid == self)
            continue;
        const int folder =
            ::openat(::dirfd(processes), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            continue;
        scan.Process(pid, folder);
        ::close(folder);
        if (scan.users.holder)
            break;
    }
    ::closedir(processes);
    return scan.users;
}

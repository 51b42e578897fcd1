#include "platform/LineUsers.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <thread>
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

    // Looks at one process's descriptors, given the folder /proc.
    void Process(pid_t pid, int proc, const char* name) {
        const QByteArray fdPath = QByteArray(name) + "/fd";
        const int fdFolder = ::openat(proc, fdPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fdFolder < 0) {
            if (errno == EACCES)
                NoteUnseen(pid, proc, name);
            return;
        }
        DIR* fds = ::fdopendir(fdFolder);
        if (fds == nullptr) {
            ::close(fdFolder);
            return;
        }
        while (const dirent* entry = ::readdir(fds)) {
            char target[4096];
            const ssize_t size = ::readlinkat(fdFolder, entry->d_name, target, sizeof target);
            if (size > 0 && IsDevice(target, size_t(size))) {
                users.holder = pid;
                break;
            }
        }
        ::closedir(fds);
    }

    LineUsers users;

private:
    bool IsDevice(const char* target, size_t size) {
        if (size == size_t(path_.size()) && std::memcmp(target, path_.constData(), size) == 0)
            return true;
        if (size < 5 || std::memcmp(target, "/dev/", 5) != 0)
            return false; // a pipe, a socket, a file anywhere else: never followed
        const QByteArray name(target, qsizetype(size));
        const auto known = sameDevice_.constFind(name);
        if (known != sameDevice_.cend())
            return *known;
        struct stat info {};
        // The name is the file's own, links resolved: nothing to follow.
        const bool same = ::fstatat(AT_FDCWD, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISCHR(info.st_mode) && info.st_rdev == device_.st_rdev;
        sameDevice_.insert(name, same);
        return same;
    }

    // A process that may have opened the device before this one could look: a line
    // daemon, or one whose user or groups the device lets open it.
    void NoteUnseen(pid_t pid, int proc, const char* name) {
        const int folder = ::openat(proc, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            return;
        const QByteArray status = ReadProcFile(folder, "status");
        const QByteArray command = ReadProcFile(folder, "comm").trimmed();
        ::close(folder);
        const uid_t uid = StatusField(status, "Uid").value(1).toUInt();
        const char* stop = StopCommand(command);
        if (stop != nullptr || MayOpen(uid, status))
            users.unseen.push_back({pid, uid, stop});
    }

    // Root may open any device: of its processes only the line daemons count. The
    // operator's own that hide their descriptors (ssh-agent) take no serial lines.
    bool MayOpen(uid_t uid, const QByteArray& status) const {
        if (uid == 0 || uid == ::getuid())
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

// The PIDs in /proc but this process's own.
QList<QByteArray> OtherProcesses(int proc) {
    QList<QByteArray> pids;
    DIR* entries = ::fdopendir(::dup(proc));
    const QByteArray self = QByteArray::number(::getpid());
    while (const dirent* entry = entries != nullptr ? ::readdir(entries) : nullptr) {
        if (IsNumber(entry->d_name) && self != entry->d_name)
            pids.append(entry->d_name);
    }
    if (entries != nullptr)
        ::closedir(entries);
    return pids;
}

// Every `parts`th of the processes from the `part`th on, until a holder is seen.
LineUsers LookAtPart(const QByteArray& path, const struct stat& device, int proc,
                     const QList<QByteArray>& processes, int part, int parts) {
    Scan scan(path, device);
    for (qsizetype i = part; i < processes.size() && !scan.users.holder; i += parts)
        scan.Process(processes[i].toInt(), proc, processes[i].constData());
    return scan.users;
}

} // namespace

bool ProcessAlive(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

LineUsers FindLineUsers(const QByteArray& path, const struct stat& device) {
    const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0)
        return {};
    const QList<QByteArray> processes = OtherProcesses(proc);
    // A desktop has a thousand processes: the cores share them, as far as threads can
    // be had; a part without one is looked at here.
    const int parts = int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::future<LineUsers>> looks;
    for (int part = 1; part < parts; ++part)
        looks.push_back(std::async(std::launch::async | std::launch::deferred, LookAtPart, path,
                                   device, proc, std::cref(processes), part, parts));
    LineUsers users = LookAtPart(path, device, proc, processes, 0, parts);
    for (std::future<LineUsers>& look : looks) {
        LineUsers part = look.get();
        users.holder = users.holder ? users.holder : part.holder;
        users.unseen.insert(users.unseen.end(), part.unseen.begin(), part.unseen.end());
    }
    ::close(proc);
    return users;
}

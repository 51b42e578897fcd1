#include "platform/LineAccess.h"

#include "platform/SystemRoot.h"

#include <QFile>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

bool IsNumber(const char* name) {
    return *name != '\0' && std::strspn(name, "0123456789") == std::strlen(name);
}

bool ProcessAlive(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

bool HoldsDevice(const char* pid, dev_t device) {
    const QByteArray folder = QByteArray("/proc/") + pid + "/fd";
    DIR* fds = ::opendir(folder.constData());
    if (fds == nullptr)
        return false; // gone, or another user's process that this one may not see
    bool holds = false;
    while (const dirent* entry = ::readdir(fds)) {
        struct stat target {};
        const QByteArray path = folder + '/' + entry->d_name;
        if (IsNumber(entry->d_name) && ::stat(path.constData(), &target) == 0 &&
            S_ISCHR(target.st_mode) && target.st_rdev == device) {
            holds = true;
            break;
        }
    }
    ::closedir(fds);
    return holds;
}

// A lock file holds the PID as ten ASCII characters and a newline, or as a binary
// int; Qt's lock files add lines after it.
std::optional<pid_t> LockFilePid(const QByteArray& content) {
    const bool ascii = content.endsWith('\n') || content.size() != sizeof(int);
    if (!ascii) {
        int pid = 0;
        std::memcpy(&pid, content.constData(), sizeof pid);
        return pid;
    }
    bool ok = false;
    const int pid = content.split('\n').value(0).trimmed().toInt(&ok);
    return ok ? std::optional<pid_t>(pid) : std::nullopt;
}

QString GroupName(gid_t gid) {
    const group* entry = ::getgrgid(gid);
    return entry != nullptr ? QString::fromLocal8Bit(entry->gr_name) : QString::number(gid);
}

LineRefusal Busy(std::optional<pid_t> holder) {
    return {EBUSY, holder && *holder > 0 ? ProcessDescription(*holder) : QString()};
}

LineRefusal Failure(const QString& device, int code) {
    struct stat info {};
    if (code == EACCES && ::stat(QFile::encodeName(device).constData(), &info) == 0)
        return {code, QStringLiteral("Only members of the group %1 may open this port.")
                          .arg(GroupName(info.st_gid))};
    return {code, QString()};
}

} // namespace

QString ProcessDescription(pid_t pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    const QString name = comm.open(QIODevice::ReadOnly)
                             ? QString::fromLocal8Bit(comm.readAll().trimmed())
                             : QString();
    return QStringLiteral("%1 (PID %2)").arg(name.isEmpty() ? QStringLiteral("?") : name).arg(pid);
}

std::optional<pid_t> OtherProcessWithDeviceOpen(dev_t device) {
    DIR* processes = ::opendir("/proc");
    if (processes == nullptr)
        return std::nullopt;
    const QByteArray self = QByteArray::number(::getpid());
    std::optional<pid_t> holder;
    while (const dirent* entry = ::readdir(processes)) {
        if (IsNumber(entry->d_name) && self != entry->d_name &&
            HoldsDevice(entry->d_name, device)) {
            holder = std::atoi(entry->d_name);
            break;
        }
    }
    ::closedir(processes);
    return holder;
}

std::optional<pid_t> TakeFlock(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return std::nullopt;
    // /proc/locks: "1: FLOCK  ADVISORY  WRITE 812 00:05:7 0 EOF", the file by major:minor
    // of its file system in hexadecimal and its inode.
    struct stat info {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (::fstat(fd, &info) != 0 || !locks.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray file = QByteArray::number(major(info.st_dev), 16).rightJustified(2, '0') +
                            ':' +
                            QByteArray::number(minor(info.st_dev), 16).rightJustified(2, '0') +
                            ':' + QByteArray::number(quint64(info.st_ino));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 5 && fields[1] == "FLOCK" && fields[5] == file)
            return fields[4].toInt();
    }
    return 0;
}

bool IsExclusive(int fd) {
    int exclusive = 0;
    return ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
}

QString LockFileName(const QString& device) {
    QString name = device.startsWith(QLatin1String("/dev/")) ? device.mid(5) : device;
    return QStringLiteral("LCK..") + name.replace(u'/', u'_');
}

std::optional<pid_t> LiveLockFileHolder(const QString& device) {
    for (const char* folder : {"/var/lock/", "/run/lock/"}) {
        QFile lock(SystemRoot() + QLatin1String(folder) + LockFileName(device));
        if (!lock.open(QIODevice::ReadOnly))
            continue;
        const std::optional<pid_t> pid = LockFilePid(lock.readAll());
        if (pid && ProcessAlive(*pid))
            return pid;
        if (pid)
            lock.remove();
    }
    return std::nullopt;
}

LineRefusal LineClaim::Claim(const QString& device) {
    Release();
    const QByteArray path = QFile::encodeName(device);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return Failure(device, errno);
    if (const std::optional<pid_t> holder = LiveLockFileHolder(device))
        return Busy(holder);
    if (const std::optional<pid_t> holder = OtherProcessWithDeviceOpen(info.st_rdev))
        return Busy(holder);
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Failure(device, errno); // EBUSY: made exclusive by another process
    // As root the kernel lets the open pass a device made exclusive; ask it instead.
    std::optional<pid_t> holder;
    if (IsExclusive(fd) || (holder = TakeFlock(fd))) {
        ::close(fd);
        return Busy(holder);
    }
    fd_ = fd;
    return {};
}

void LineClaim::Release() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

#include "platform/LineAccess.h"

#include "platform/LineUsers.h"
#include "platform/LockFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <fcntl.h>
#include <future>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// A connect probes its line twice, opened and closed at once, before it opens it for
// good: the probes go on with the cheap checks while the look runs, the open waits.
struct LineScans {
    static constexpr int Probes = 2;
    struct Look {
        std::shared_future<LineUsers> users;
        int claims = 0;
    };
    QHash<QByteArray, Look> byDevice;
};

namespace {

thread_local LineScans* currentScans = nullptr;

QString GroupName(gid_t gid) {
    const group* entry = ::getgrgid(gid);
    return entry != nullptr ? QString::fromLocal8Bit(entry->gr_name) : QString::number(gid);
}

QString UserName(uid_t uid) {
    const passwd* entry = ::getpwuid(uid);
    return entry != nullptr ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

// The look at the device's other users: the connect's shared one (`waits` unless
// this claim is one of its probes), or one of this claim's own, made when asked for.
std::shared_future<LineUsers> LookAtUsers(const QByteArray& path, const struct stat& device,
                                          bool& waits) {
    waits = true;
    if (currentScans == nullptr)
        return std::async(std::launch::deferred, FindLineUsers, path, device).share();
    LineScans::Look& look = currentScans->byDevice[path];
    if (!look.users.valid()) // where no thread can be had, the open makes the look itself
        look.users =
            std::async(std::launch::async | std::launch::deferred, FindLineUsers, path, device)
                .share();
    waits = ++look.claims > LineScans::Probes;
    return look.users;
}

LineRefusal Busy(std::optional<pid_t> holder) {
    return {EBUSY, holder && *holder > 0 ? ProcessDescription(*holder) : QString()};
}

LineRefusal Failure(const struct stat& device, int code) {
    if (code != EACCES)
        return {code, QString()};
    if ((device.st_mode & (S_IRGRP | S_IWGRP)) != 0)
        return {code, QStringLiteral("Only members of the group %1 may open this port.")
                          .arg(GroupName(device.st_gid))};
    if (device.st_uid == 0)
        return {code, QStringLiteral("Only root may open this port.")};
    return {code, QStringLiteral("Only the user %1 and root may open this port.")
                      .arg(UserName(device.st_uid))};
}

LineRefusal StaleLock(const LockFileCheck& locks) {
    return {locks.error, QStringLiteral("The lock file %1 was left by a program that has ended. "
                                        "Remove it with: sudo rm %1")
                             .arg(locks.stale)};
}

// The first of the processes that may use the line unseen and are still there.
std::optional<LineRefusal> MayBeUsed(const std::vector<UnseenUser>& unseen) {
    for (const UnseenUser& user : unseen) {
        const QString process = ProcessDescription(user.pid);
        if (process.isEmpty())
            continue;
        if (user.stop != nullptr)
            return LineRefusal{EBUSY, QStringLiteral("%1 may be using this port. Stop it with: %2")
                                          .arg(process, QLatin1String(user.stop))};
        return LineRefusal{EBUSY, QStringLiteral("%1 of the user %2 may be using this port. Close "
                                                 "that program and connect again.")
                                      .arg(process, UserName(user.uid))};
    }
    return std::nullopt;
}

// The device is exclusive (TIOCEXCL) and no process that this one can see holds it.
LineRefusal Exclusive(bool sawEveryProcess) {
    if (sawEveryProcess)
        return {EBUSY, QStringLiteral("A program that has ended left this port in exclusive "
                                      "use. Restart the simulated unit, or unplug the adapter "
                                      "and plug it in again.")};
    return {EBUSY, QStringLiteral("A program of another user holds this port exclusively, or "
                                  "one that has ended left it so.")};
}

// What the look at the other users forbids; nothing when it is free of them.
std::optional<LineRefusal> UsersRefusal(const LineUsers& users) {
    if (users.holder)
        return Busy(users.holder);
    return MayBeUsed(users.unseen);
}

} // namespace

SharedLineScan::SharedLineScan() : scans_(std::make_unique<LineScans>()), outer_(currentScans) {
    currentScans = scans_.get();
}

SharedLineScan::~SharedLineScan() {
    currentScans = outer_;
}

QString ProcessDescription(pid_t pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    QString name =
        comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()) : QString();
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    // Read from a PID that has been given to a new process since, the name would not be the
    // holder's.
    if (!ProcessAlive(pid))
        return {};
    return QStringLiteral("%1 (PID %2)").arg(name.isEmpty() ? QStringLiteral("?") : name).arg(pid);
}

std::optional<pid_t> TakeFlock(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return std::nullopt;
    // /proc/locks: "1: FLOCK  ADVISORY  WRITE 812 00:05:7 0 EOF", the file by major:minor
    // of its file system in hexadecimal and its inode; READ for a shared flock.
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

LineRefusal LineClaim::Claim(const QString& device) {
    Release();
    const QByteArray path = QFile::encodeName(device);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return {errno, QString()};
    // Who else uses a device that this process may not open at all is no matter.
    if (::faccessat(AT_FDCWD, path.constData(), R_OK | W_OK, AT_EACCESS) != 0)
        return Failure(info, errno);
    const QString canonical = QFileInfo(device).canonicalFilePath();
    const LockFileCheck locks =
        CheckLockFiles(LockFileNames(DevicePaths(device, canonical), info.st_rdev));
    if (locks.holder)
        return Busy(locks.holder);
    if (!locks.stale.isEmpty())
        return StaleLock(locks);
    bool waits = true;
    const std::shared_future<LineUsers> users =
        LookAtUsers(QFile::encodeName(canonical), info, waits);
    if (waits) {
        if (const std::optional<LineRefusal> refusal = UsersRefusal(users.get()))
            return *refusal;
    }
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EBUSY)
        return UsersRefusal(users.get()).value_or(Exclusive(false));
    if (fd < 0)
        return Failure(info, errno);
    // As root the kernel lets the open pass a device made exclusive; ask it instead.
    if (IsExclusive(fd)) {
        ::close(fd);
        return UsersRefusal(users.get()).value_or(Exclusive(true));
    }
    if (const std::optional<pid_t> holder = TakeFlock(fd)) {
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

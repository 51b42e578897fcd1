#include "platform/LockFiles.h"

#include "platform/LineUsers.h"
#include "platform/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

bool IsAsciiNumberText(const QByteArray& text) {
    return std::strspn(text.constData(), "0123456789 \t") == size_t(text.size()) &&
           text.trimmed().size() > 0;
}

// The names of the links in a folder, listed without looking at anything they name.
QStringList LinksIn(const QString& folder) {
    QStringList links;
    DIR* entries = ::opendir(QFile::encodeName(folder).constData());
    while (const dirent* entry = entries != nullptr ? ::readdir(entries) : nullptr) {
        if (entry->d_type == DT_LNK)
            links.append(QFile::decodeName(entry->d_name));
    }
    if (entries != nullptr)
        ::closedir(entries);
    return links;
}

// Where a link points, a relative target taken from `folder`; only the link is read,
// never what it points to.
QString LinkTarget(const QString& link, const QString& folder) {
    char target[4096];
    const ssize_t size = ::readlink(QFile::encodeName(link).constData(), target, sizeof target);
    if (size <= 0)
        return {};
    return QDir::cleanPath(QDir(folder).filePath(QFile::decodeName(QByteArray(target, size))));
}

// The PID in a lock file's content: ASCII digits and blanks, with or without a
// newline (Qt adds lines after it), or a binary int of four bytes, whose high byte
// is 0 for every PID there can be.
std::optional<pid_t> LockFilePid(const QByteArray& content) {
    const QByteArray firstLine = content.split('\n').constFirst();
    if (IsAsciiNumberText(firstLine)) {
        bool ok = false;
        const int pid = firstLine.trimmed().toInt(&ok);
        return ok ? std::optional<pid_t>(pid) : std::nullopt;
    }
    if (content.size() != sizeof(int))
        return std::nullopt;
    int pid = 0;
    std::memcpy(&pid, content.constData(), sizeof pid);
    return pid;
}

} // namespace

QStringList DevicePaths(const QString& path, const QString& device) {
    QStringList paths{device, path};
    for (const char* folder : {"/dev", "/dev/serial/by-id", "/dev/serial/by-path"}) {
        const QString links = SystemRoot() + QLatin1String(folder);
        for (const QString& link : LinksIn(links)) {
            if (LinkTarget(links + u'/' + link, QLatin1String(folder)) == device)
                paths.append(QLatin1String(folder) + u'/' + link);
        }
    }
    paths.removeDuplicates();
    return paths;
}

QStringList LockFileNames(const QStringList& paths, dev_t device) {
    QStringList names;
    for (const QString& path : paths) {
        QString below = path.startsWith(QLatin1String("/dev/")) ? path.mid(5) : path;
        names << QStringLiteral("LCK..") + QFileInfo(below).fileName()
              << QStringLiteral("LCK..") + below.replace(u'/', u'_');
    }
    names << QStringLiteral("LCK.%1.%2")
                 .arg(major(device), 3, 10, QLatin1Char('0'))
                 .arg(minor(device), 3, 10, QLatin1Char('0'));
    names.removeDuplicates();
    return names;
}

LockFileCheck CheckLockFiles(const QStringList& names) {
    LockFileCheck check;
    for (const char* folder : {"/var/lock/", "/run/lock/"}) {
        for (const QString& name : names) {
            const QString path = SystemRoot() + QLatin1String(folder) + name;
            QFile lock(path);
            if (!lock.open(QIODevice::ReadOnly))
                continue;
            const std::optional<pid_t> pid = LockFilePid(lock.readAll());
            if (pid && ProcessAlive(*pid))
                return {pid, {}, 0};
            if (pid && ::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT) {
                check.stale = path;
                check.error = errno;
            }
        }
    }
    return check;
}

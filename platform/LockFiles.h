#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>

// What the UUCP lock files of a device say, in /var/lock and /run/lock (under the
// system root). Lock files of ended processes are removed where this one may.
struct LockFileCheck {
    std::optional<pid_t> holder; // the live process that a lock file names
    QString stale;               // a lock file of an ended process left in place
    int error = 0;               // why it could not be removed
};
LockFileCheck CheckLockFiles(const QStringList& names);

// The names of a device's lock files, as programs that lock it make them: "LCK.."
// with each of its paths below /dev, '/' as '_' (Qt) or only its last part
// (minicom), and "LCK.MMM.mmm" with its major and minor device numbers (lockdev).
QStringList LockFileNames(const QStringList& paths, dev_t device);

// The paths a device goes by: `path`, the canonical `device` and the links in /dev
// (such as gpsd's /dev/gps0), /dev/serial/by-id and /dev/serial/by-path (under the
// system root) that name it.
QStringList DevicePaths(const QString& path, const QString& device);

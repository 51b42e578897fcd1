/*
 * Points XDG_RUNTIME_DIR at a temporary folder for the scope and restores or unsets it on
 * destruction. Units are published there as a symbolic link with a .lock file beside it, held with
 * an exclusive flock. The descriptors in locks_ keep each lock until EndUnit or the destructor
 * closes them.
 */
#include "tests/support/SimulatedUnitFolderScope.h"

#include "link/SimulatedUnits.h"
#include "tests/support/PtyPeer.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

SimulatedUnitFolderScope::SimulatedUnitFolderScope()
    : previous_(qgetenv("XDG_RUNTIME_DIR")),
      hadPrevious_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    if (!QDir().mkpath(SimulatedUnitFolder()))
        throw std::runtime_error("cannot make the simulated unit folder");
}

SimulatedUnitFolderScope::~SimulatedUnitFolderScope() {
    for (const auto& [name, fd] : locks_)
        ::close(fd);
    if (hadPrevious_)
        qputenv("XDG_RUNTIME_DIR", previous_);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

void SimulatedUnitFolderScope::Publish(const PtyPeer& peer, const QString& name) {
    PublishLink(peer.DevicePath(), name);
}

void SimulatedUnitFolderScope::PublishLink(const QString& target, const QString& name) {
    const QString link = SimulatedUnitFolder() + u'/' + name;
    // An existing link of that name is replaced, so publishing again can retarget a unit, while a
    // lock already held for the name is kept rather than taken twice.
    QFile::remove(link);
    if (!QFile::link(target, link))
        throw std::runtime_error("cannot publish the simulated unit");
    if (locks_.count(name) != 0)
        return;
    const QByteArray lock = QFile::encodeName(link + QStringLiteral(".lock"));
    const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // LOCK_NB makes a lock held anywhere else throw at once instead of waiting.
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        throw std::runtime_error("cannot lock the simulated unit");
    locks_[name] = fd;
}

void SimulatedUnitFolderScope::EndUnit(const QString& name) {
    const auto lock = locks_.find(name);
    if (lock == locks_.end())
        return;
    ::close(lock->second);
    locks_.erase(lock);
}

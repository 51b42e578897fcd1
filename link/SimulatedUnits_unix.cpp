/*
 * Finds the simulated units that are running and adds them after the system's own ports. A unit
 * counts only when its lock is held, the name has the form ttySIM<n>, and its link in the folder
 * resolves to a /dev/pts device. SimulatedUnitDevice runs these checks both when the list is built
 * and when a port name is opened.
 */
#include "link/SimulatedUnits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

bool IsSimulatedUnitName(const QString& name) {
    static const QRegularExpression simulated(QStringLiteral("^ttySIM[0-9]+$"));
    return simulated.match(name).hasMatch();
}

// A unit holds an flock on "<name>.lock" beside its link for as long as it runs.
bool UnitRuns(const QString& name) {
    const QByteArray lock = QFile::encodeName(SimulatedUnitFolder() + u'/' + name + ".lock");
    const int fd = ::open(lock.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A shared request fails with EWOULDBLOCK only against an exclusive flock, which a running
    // unit holds. When the request succeeds, closing fd drops the lock again.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

bool IsPseudoTerminal(const QString& path) {
    static const QRegularExpression pts(QStringLiteral("^/dev/pts/[0-9]+$"));
    return pts.match(path).hasMatch();
}

QList<SerialPortEntry> SimulatedUnits() {
    QList<SerialPortEntry> units;
    const QDir folder(SimulatedUnitFolder());
    // System is needed so that links to device files are listed. Sorting by name is textual, so
    // ttySIM10 comes before ttySIM2.
    for (const QString& name :
         folder.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (IsSimulatedUnitName(name) && !SimulatedUnitDevice(name).isEmpty())
            units.append({QString::fromLatin1(SimulatedUnitDescription), name});
    }
    return units;
}

} // namespace

QString SimulatedUnitFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/quorvane-sim");
}

QString SimulatedUnitDevice(const QString& portName) {
    if (!IsSimulatedUnitName(portName) || !UnitRuns(portName))
        return {};
    const QFileInfo link(SimulatedUnitFolder() + u'/' + portName);
    if (!link.isSymLink())
        return {};
    // This is empty when the link's target is gone, and an empty target fails the pts test.
    const QString target = link.canonicalFilePath();
    return IsPseudoTerminal(target) ? target : QString();
}

QList<SerialPortEntry> AvailableSerialPorts() {
    return SystemSerialPorts() + SimulatedUnits();
}

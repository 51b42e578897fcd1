/*
 * Starts the simulator with its folder in a fresh temporary runtime directory that XDG_RUNTIME_DIR
 * points to. Construction blocks until the first line of output names ttySIM0 and throws
 * runtime_error otherwise. Destruction asks the process to terminate and kills it after 5 s.
 */
#include "bench/PublishedUnit.h"

#include <QFile>
#include <stdexcept>

PublishedUnit::PublishedUnit(const QStringList& extraArguments) {
    // Set before the start, so the child inherits the runtime folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(QUORVANE_UNITSIM),
                   QStringList{QStringLiteral("--folder"), runtime_.path() + "/quorvane-sim"} +
                       extraArguments);
    // The unit announces its link once the link is in place.
    while (!process_.canReadLine()) {
        // Up to 10 s per wait; the loop continues because a chunk of output may end before a whole
        // line.
        if (!process_.waitForReadyRead(10000))
            throw std::runtime_error("the simulated unit did not start");
    }
    if (!process_.readLine().contains("ttySIM0"))
        throw std::runtime_error("the simulated unit published no ttySIM0");
}

PublishedUnit::~PublishedUnit() {
    process_.terminate();
    // If terminating has not ended it within 5 s, it is killed, with a further wait of up to 1 s.
    if (!process_.waitForFinished(5000))
        process_.kill();
    process_.waitForFinished(1000);
}

QString PublishedUnit::PortItem() {
    return QStringLiteral("Simulated AIS unit (ttySIM0)");
}

#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>

class PtyPeer;

// Points the user's runtime location (XDG_RUNTIME_DIR) at a fresh temporary folder
// for its lifetime, so that simulated units published in a test are the only ones.
class SimulatedUnitFolderScope {
public:
    SimulatedUnitFolderScope();
    ~SimulatedUnitFolderScope();
    SimulatedUnitFolderScope(const SimulatedUnitFolderScope&) = delete;
    SimulatedUnitFolderScope& operator=(const SimulatedUnitFolderScope&) = delete;

    // Publishes the peer's pseudo-terminal as the running simulated unit `name`
    // (ttySIM0): the link and the unit's lock beside it, held until EndUnit.
    void Publish(const PtyPeer& peer, const QString& name);
    // A link of that name to any other path, with its lock held.
    void PublishLink(const QString& target, const QString& name);
    // The unit ends as a killed one does: its lock is free, its link stays.
    void EndUnit(const QString& name);

private:
    QTemporaryDir runtime_;
    std::map<QString, int> locks_; // name -> descriptor holding the unit's lock
    QByteArray previous_;
    bool hadPrevious_;
};

#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A quorvane-unitsim on a pseudo-terminal of its own, published as ttySIM0 in a fresh
// runtime folder that this process's XDG_RUNTIME_DIR points at while it runs.
class PublishedUnit {
public:
    explicit PublishedUnit(const QStringList& extraArguments = {});
    ~PublishedUnit();
    PublishedUnit(const PublishedUnit&) = delete;
    PublishedUnit& operator=(const PublishedUnit&) = delete;

    // The text of the unit's row in the port list.
    static QString PortItem();

private:
    QTemporaryDir runtime_;
    QProcess process_;
};

#pragma once

#include <QString>

// The folder under which the system's own files are read: sysfs (/sys) and the
// lock folders (/var/lock, /run/lock). It is "" (the real root) except in tests,
// which point it at a tree of their own.
QString SystemRoot();
void SetSystemRoot(const QString& root);

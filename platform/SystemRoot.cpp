/*
 * Holds the system root in one function-local static, empty until set.
 */
#include "platform/SystemRoot.h"

namespace {

QString& Root() {
    static QString root;
    return root;
}

} // namespace

QString SystemRoot() {
    return Root();
}

void SetSystemRoot(const QString& root) {
    Root() = root;
}

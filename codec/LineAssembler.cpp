/*
 * Builds received lines one character at a time, keeping no state beyond the two strings the
 * caller passes.
 */
#include "codec/LineAssembler.h"

#include <utility>

RxCharKind AssembleChar(QChar C, QString& receiving, QString& line) {
    if (C == u'\n') {
        return RxCharKind::LineFeed;
    }
    if (C == u'\r') {
        line = std::exchange(receiving, QString());
        return RxCharKind::LineEnd;
    }
    receiving.append(C);
    return RxCharKind::Appended;
}

#include "codec/TextEscape.h"

#include "codec/Checksum.h"

namespace {

const QString ReservedCharacters = QStringLiteral(",*$!\\^~");

// Only 7-bit characters are reserved, so two digits always hold the code.
QString Escaped(QChar C) {
    return QStringLiteral("^") + HexTBL[C.unicode() / 16] + HexTBL[C.unicode() % 16];
}

// The code of the escape that starts at `at`; -1 when none starts there.
int EscapedCodeAt(const QString& text, qsizetype at) {
    if (text[at] != u'^' || at + 2 >= text.size()) {
        return -1;
    }
    // The checksum's digits, in either case.
    const auto high = HexTBL.indexOf(text[at + 1], 0, Qt::CaseInsensitive);
    const auto low = HexTBL.indexOf(text[at + 2], 0, Qt::CaseInsensitive);
    return high < 0 || low < 0 ? -1 : int(high * 16 + low);
}

} // namespace

QString EscapeReserved(const QString& text) {
    QString escaped;
    for (QChar C : text) {
        escaped += ReservedCharacters.contains(C) ? Escaped(C) : QString(C);
    }
    return escaped;
}

QString UnescapeReserved(const QString& text) {
    QString plain;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const int code = EscapedCodeAt(text, at);
        if (code < 0) {
            plain += text[at];
            continue;
        }
        plain += QChar(code);
        at += 2;
    }
    return plain;
}

/*
 * Checks the ship data boxes before a set and builds the two sentence bodies that carry the data.
 * The length and character checks work on the unescaped text. SsdBody escapes the call sign and
 * name only while building, and VsdBody sends the ship type code taken from the selected row.
 */
#include "shipdata/VesselRules.h"

#include "codec/IntText.h"
#include "codec/Sentence.h"
#include "codec/TextEscape.h"

#include <QList>
#include <algorithm>

const VesselTextRule CallSignRule = {
    7,
    QStringLiteral("Callsignは7文字までです。"),
    QStringLiteral("Callsignに使用できない文字が含まれています。"),
};

const VesselTextRule ShipNameRule = {
    20,
    QStringLiteral("船名は20文字までです。"),
    QStringLiteral("船名に使用できない文字が含まれています。"),
};

const QString SizeWarning = QStringLiteral("船舶の正しい大きさを設定してください。");

const QString VesselSetNotice = QStringLiteral("船舶情報を設定しました。");

// Counts UTF-16 units, so a character outside the basic plane counts as two.
bool FitsLength(const QString& text, const VesselTextRule& rule) {
    return text.size() <= rule.maxLength;
}

namespace {
bool Sendable(char32_t C) {
    return C >= 32 && C <= 126 && C != u'@';
}

bool Invisible(char32_t C) {
    // A tab (code 9) is not printable and so counts as invisible; a space-class character other
    // than ' ' counts as invisible even when it is printable.
    return !QChar::isPrint(C) || (QChar::isSpace(C) && C != u' ');
}

QString InvisibleCharacterLine(qsizetype place, char32_t code) {
    // Upper-case hex padded to two digits: code 9 gives "09" and DEL gives "7F".
    const QString hex = QString::number(uint(code), 16).toUpper().rightJustified(2, u'0');
    return QStringLiteral("%1文字目に見えない文字があります（文字コード %2、16進 %3）。")
        .arg(place)
        .arg(uint(code))
        .arg(hex);
}
} // namespace

bool HasSendableCharacters(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar C) { return Sendable(C.unicode()); });
}

QString CharacterWarning(const QString& text, const VesselTextRule& rule) {
    QString warning = rule.characterWarning;
    // Places count whole code points, so here a character outside the basic plane takes one place.
    const QList<uint> characters = text.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        if (!Sendable(characters[i]) && Invisible(characters[i]))
            warning += CRLF + InvisibleCharacterLine(i + 1, characters[i]);
    }
    return warning;
}

bool DistanceFits(const QString& distance, int limit) {
    return DigitsToInt(distance) <= limit;
}

QString SsdBody(const VesselData& data) {
    QString body = QStringLiteral("$U0SSD,");
    for (const QString& field :
         {EscapeReserved(data.callSign), EscapeReserved(data.shipName), data.distances[0],
          data.distances[1], data.distances[2], data.distances[3]}) {
        // Each field is followed by a comma and the tail adds one more, leaving an empty field
        // before "AI". Call sign "JA1" with everything else empty gives "$U0SSD,JA1,,,,,,,AI".
        body += field + u',';
    }
    return body + QStringLiteral(",AI");
}

QString VsdBody(const VesselData& data) {
    return QStringLiteral("$U0VSD,") + data.shipTypeRow.left(2) + QStringLiteral(",,,,,,,,");
}

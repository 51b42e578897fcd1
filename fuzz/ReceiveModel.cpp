#include "fuzz/ReceiveModel.h"

#include <QRegularExpression>

namespace {

// The row of "37 : Vessel- Pleasure craft", wherever the list holds it.
int DefaultRow(const QStringList& rows) {
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row].startsWith(QStringLiteral("37 :")))
            return row;
    }
    return -1;
}

// How a number field reads: as a signed 32-bit value, or it is refused.
enum class Reading { Value, Refused };

bool IsDigit(QChar C) {
    return C >= u'0' && C <= u'9';
}

Reading ReadDigits(const QString& S, qsizetype at, bool negative, qint64& value) {
    if (at >= S.size())
        return Reading::Refused;
    value = 0;
    for (; at < S.size(); ++at) {
        if (!IsDigit(S[at]))
            return Reading::Refused;
        value = value * 10 + (S[at].unicode() - u'0');
        if (value > 2147483648LL)
            return Reading::Refused;
    }
    value = negative ? -value : value;
    return value > 2147483647LL ? Reading::Refused : Reading::Value;
}

// A text field up to its first "@", then every "^" with two hexadecimal digits
// of either case read as the character of that code, from left to right.
QString TextField(const QString& field) {
    static const QRegularExpression escape(QStringLiteral("\\^([0-9A-Fa-f]{2})"));
    const QString text = field.left(field.indexOf(u'@'));
    QString plain;
    qsizetype done = 0;
    for (auto matches = escape.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        plain += text.mid(done, match.capturedStart() - done);
        plain += QChar(match.captured(1).toUShort(nullptr, 16));
        done = match.capturedEnd();
    }
    return plain + text.mid(done);
}

// Blanks alone may lead: a tab, or a hexadecimal form ("$1F", "0x1F", "x1F"), is
// refused like any other character that is not a decimal digit.
Reading ReadNumber(const QString& S, qint64& value) {
    qsizetype at = 0;
    while (at < S.size() && S[at] == u' ')
        ++at;
    const bool negative = at < S.size() && S[at] == u'-';
    if (at < S.size() && (S[at] == u'-' || S[at] == u'+'))
        ++at;
    return ReadDigits(S, at, negative, value);
}

} // namespace

void ReceiveModel::Receive(QChar C) {
    if (C == QChar(10))
        return;
    if (C != QChar(13)) {
        receiving += C;
        return;
    }
    const QString line = receiving;
    receiving.clear();
    Split(line);
    Decode();
}

void ReceiveModel::Split(const QString& line) {
    const QStringList fields = line.split(u',');
    const qsizetype last = fields.size() - 1;
    for (qsizetype i = 0; i < last && i < 20; ++i)
        slotTable[i] = fields[i];
    if (last >= 20) {
        slot20Open = true;
        return;
    }
    slot20Open = slot20Open && last + 1 < 20;
    const QString& tail = fields[last];
    const qsizetype star = tail.indexOf(u'*');
    slotTable[last] = star < 0 ? QString() : tail.left(star);
    slotTable[last + 1] = star < 0 ? tail : tail.mid(star + 1);
}

void ReceiveModel::Decode() {
    if (slotTable[0] == QStringLiteral("$AISMM"))
        DecodeMmsi();
    if (slotTable[0] == QStringLiteral("$AISSD"))
        DecodeStaticData();
    if (slotTable[0] == QStringLiteral("$AIVSD"))
        DecodeVoyageData();
}

void ReceiveModel::DecodeMmsi() {
    const QString& mmsi = slotTable[3];
    const bool none = mmsi.isEmpty() || mmsi == QStringLiteral("000000000");
    mmsiText = none ? QString() : mmsi;
    mmsiBoxEnabled = none;
    mmsiButtonEnabled = none;
}

void ReceiveModel::DecodeStaticData() {
    callSign = TextField(slotTable[1]);
    shipName = TextField(slotTable[2]);
    for (size_t i = 0; i < distances.size(); ++i) {
        qint64 value = 0;
        if (ReadNumber(slotTable[3 + i], value) == Reading::Refused)
            return;
        distances[i] = QString::number(value);
    }
}

void ReceiveModel::DecodeVoyageData() {
    qint64 value = 0;
    if (ReadNumber(slotTable[1], value) == Reading::Refused)
        return;
    const QString code = QString::number(value);
    int found = DefaultRow(rows);
    for (int row = static_cast<int>(rows.size()) - 1; row >= 0; --row) {
        if (rows[row].contains(code))
            found = row;
    }
    shipTypeRow = found;
}

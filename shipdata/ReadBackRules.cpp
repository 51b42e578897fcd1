/*
 * Decides which received lines come from the unit, records what its replies say, and turns a
 * read-back after a set into warnings. HearReply fills UnitReplies from decoded fields and raises
 * the count for each kind of reply. MmsiReadBackWarning and VesselDifferences then compare what
 * was sent with what those replies hold: numbers by value, texts exactly.
 */
#include "shipdata/ReadBackRules.h"

#include "codec/Checksum.h"
#include "codec/IntText.h"
#include "codec/Sentence.h"
#include "shipdata/ReplyRules.h"

namespace {

constexpr int ChecksumLength = 3; // "*" and two digits

const std::array<QString, 4> DistanceNames = {QStringLiteral("A"), QStringLiteral("B"),
                                              QStringLiteral("C"), QStringLiteral("D")};

QString Difference(const QString& field, const QString& held) {
    return field + QStringLiteral(" : 機器の値は「") + held + QStringLiteral("」です。");
}

// Numbers are compared by value: "010" was sent, the unit reports "10".
bool SameNumber(const QString& sent, const QString& held) {
    int32_t heldValue = 0;
    return TryStrToInt(held, heldValue) && DigitsToInt(sent) == heldValue;
}

} // namespace

bool IsUnitSentence(const QString& line) {
    const qsizetype star = line.size() - ChecksumLength;
    // The star must sit three characters from the end, and star < 1 rejects a line with nothing
    // before it. Example: in "$AISMM,0,0,000000000*47" the checksum of the part before "*" must
    // give "*47", so "*46" fails.
    if (!line.startsWith(QStringLiteral("$AI")) || star < 1 || line[star] != u'*') {
        return false;
    }
    return CalcCheckSum(line.left(star)) == line.mid(star);
}

void HearReply(UnitReplies& replies, const TRxSlots& fields) {
    const QString& address = fields[0];
    if (address == QStringLiteral("$AISMM")) {
        replies.mmsi = fields[3];
        ++replies.mmsiReplies;
    }
    if (address == QStringLiteral("$AISSD")) {
        VesselReport& vessel = replies.vessel;
        vessel.callSign = GetVesselStr(fields[1]);
        vessel.shipName = GetVesselStr(fields[2]);
        for (size_t i = 0; i < vessel.distances.size(); ++i) {
            // A field that does not convert raises here. Fields already set, such as the call
            // sign, keep their new values, and the count below does not grow.
            vessel.distances[i] = GetVesselSize(fields[3 + i]);
        }
        ++replies.stationReplies;
    }
    if (address == QStringLiteral("$AIVSD")) {
        replies.vessel.shipType = GetVesselSize(fields[1]);
        ++replies.voyageReplies;
    }
}

const QString NoAnswerWarning =
    QStringLiteral("機器から応答がありません。ポート、配線、電源を確認してください。");

std::optional<QString> MmsiReadBackWarning(const QString& sent,
                                           const std::optional<QString>& reported) {
    if (!reported) {
        return QStringLiteral("機器からMMSIの応答がありません。") + CRLF +
               QStringLiteral("MMSIが設定されたか確認できません。");
    }
    if (*reported == sent) {
        return std::nullopt;
    }
    // A report that is empty or nine zeros is shown with the unset wording rather than as its
    // digits.
    const QString held = MmsiStored(*reported) ? *reported : QStringLiteral("未設定");
    return QStringLiteral("MMSIが設定されていません。") + CRLF + QStringLiteral("送信したMMSI : ") +
           sent + CRLF + QStringLiteral("機器のMMSI : ") + held;
}

QString MmsiAlreadyHeldWarning(const QString& held) {
    return QStringLiteral("機器には既にMMSI ") + held + QStringLiteral(" が設定されています。") +
           CRLF + QStringLiteral("MMSIは送信していません。");
}

QStringList VesselDifferences(const VesselData& sent, const VesselReport& held) {
    QStringList differences;
    if (sent.callSign != held.callSign) {
        differences << Difference(QStringLiteral("Callsign"), held.callSign);
    }
    if (sent.shipName != held.shipName) {
        differences << Difference(QStringLiteral("船名"), held.shipName);
    }
    // The code is the row text's first two characters, for example "37" from "37 : Vessel-
    // Pleasure craft". With no row selected this is empty and the comparison is skipped.
    const QString shipType = sent.shipTypeRow.left(2);
    if (!shipType.isEmpty() && !SameNumber(shipType, held.shipType)) {
        differences << Difference(QStringLiteral("船種"), held.shipType);
    }
    // Distances pair by index with A to D. A held text that is not a number always counts as a
    // difference, because SameNumber fails when TryStrToInt does.
    for (size_t i = 0; i < DistanceNames.size(); ++i) {
        if (!SameNumber(sent.distances[i], held.distances[i])) {
            differences << Difference(DistanceNames[i], held.distances[i]);
        }
    }
    return differences;
}

QString VesselMismatchWarning(const QStringList& differences) {
    return QStringLiteral("船舶情報が正しく設定されていません。") + CRLF + differences.join(CRLF);
}

const QString VesselNoAnswerWarning = QStringLiteral("機器から船舶情報の応答がありません。") +
                                      CRLF +
                                      QStringLiteral("船舶情報が設定されたか確認できません。");

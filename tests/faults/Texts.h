#pragma once

#include <QString>

// The operator's messages, as the window shows them.
inline const QString FirstConfirmation = QStringLiteral(
    "設定するMSIは正しいですか?\r\n一度MMSIの設定すると消去できません。\r\nよろしいですか?");
inline QString SecondConfirmation(const QString& mmsi) {
    return QStringLiteral("MMSIを ") + mmsi +
           QStringLiteral(" で設定します。\r\n本当によろしいですか?");
}
inline const QString NoAnswerText =
    QStringLiteral("機器から応答がありません。ポート、配線、電源を確認してください。");
inline const QString MmsiNoReplyText =
    QStringLiteral("機器からMMSIの応答がありません。\r\nMMSIが設定されたか確認できません。");
inline const QString VesselNoReplyText = QStringLiteral(
    "機器から船舶情報の応答がありません。\r\n船舶情報が設定されたか確認できません。");

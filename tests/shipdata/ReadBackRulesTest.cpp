/*
 * Tests how the unit's replies are read back. IsUnitSentence keeps only the unit's own sentences
 * with an exact checksum. Heard decodes each line into one reused TRxSlots with DecCmdPrm and lets
 * HearReply count replies and keep the latest values in UnitReplies. The warning builders then
 * turn the sent values and the held values into messages.
 */
#include "shipdata/ReadBackRules.h"

#include "codec/FieldSplitter.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// Any of these makes a line fail: a checksum one off, a missing checksum, surrounding blanks,
// lower case, another talker such as the program's own $U0 query or $PSMT, or an empty line.
TEST(IsUnitSentence, TakesTheUnitsSentencesWithTheirRightChecksumOnly) {
    const struct {
        const char* line;
        bool fromUnit;
    } cases[] = {
        {"$AISMM,0,0,000000000*47", true},
        {"$AIVSD,30,,,,,,,,*66", true},
        {"$AISSD,SIM1234,SIMULATED UNIT@@@@@@,10,5,2,3,0,AI*6E", true},
        {"$AIALR,,,,,*7B", true},
        {"$AISMM,0,0,000000000*46", false}, // one bit off
        {"$AISMM,0,0,000000000*", false},
        {"$AISMM,0,0,000000000", false},
        {"$AIVSD,30,,,,,,,,*66 ", false},
        {" $AIVSD,30,,,,,,,,*66", false},
        {"$aivsd,30,,,,,,,,*46", false},
        {"$U0AIQ,SMM*43", false}, // the program's own query, echoed
        {"$PSMT,TRG,02,00*75", false},
        {"*47", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(IsUnitSentence(QString::fromLatin1(c.line)), c.fromUnit);
    }
}

// The same TRxSlots is refilled for every line, and each decoded line is heard before the next is
// read.
UnitReplies Heard(std::initializer_list<const char*> lines) {
    UnitReplies replies;
    TRxSlots fields;
    for (const char* line : lines) {
        DecCmdPrm(QString::fromLatin1(line), fields);
        HearReply(replies, fields);
    }
    return replies;
}

// The two SMM replies are counted and the later MMSI kept. The GPRMC line adds to no count. In the
// SSD reply the escapes are undone after cutting at '@' ("JA^2C1@@@" becomes "JA,1"), and numbers
// lose leading zeros ("0100" becomes "100", "030" becomes "30").
TEST(HearReply, CountsEachReplyAndKeepsTheLastOnesWords) {
    const UnitReplies replies = Heard({"$AISMM,0,0,000000000*47", "$AISMM,0,0,431000001*40",
                                       "$AISSD,JA^2C1@@@,SEA^5EBIRD@@@@,0100,20,5,6,0,AI*45",
                                       "$AIVSD,030,,,,,,,,*56", "$GPRMC,,V,,,,,,,,,,N*53"});
    EXPECT_EQ(replies.mmsiReplies, 2);
    EXPECT_EQ(replies.stationReplies, 1);
    EXPECT_EQ(replies.voyageReplies, 1);
    EXPECT_EQ(replies.mmsi, QStringLiteral("431000001"));
    EXPECT_EQ(replies.vessel.callSign, QStringLiteral("JA,1"));
    EXPECT_EQ(replies.vessel.shipName, QStringLiteral("SEA^BIRD"));
    EXPECT_EQ(replies.vessel.distances, (std::array<QString, 4>{"100", "20", "5", "6"}));
    EXPECT_EQ(replies.vessel.shipType, QStringLiteral("30"));
}

// No reply gets its own message. "000000000" and an empty reply are both shown with the unset
// wording, and any other differing value, even an eight-digit one, is shown as reported.
TEST(MmsiReadBackWarning, IsNoneOnlyForTheSentMmsiStored) {
    const QString sent = QStringLiteral("431000001");
    EXPECT_EQ(MmsiReadBackWarning(sent, QStringLiteral("431000001")), std::nullopt);
    const struct {
        std::optional<QString> reported;
        QString warning;
    } cases[] = {
        {std::nullopt, QStringLiteral("機器からMMSIの応答がありません。\r\n"
                                      "MMSIが設定されたか確認できません。")},
        {QStringLiteral("431999999"), QStringLiteral("MMSIが設定されていません。\r\n"
                                                     "送信したMMSI : 431000001\r\n"
                                                     "機器のMMSI : 431999999")},
        {QStringLiteral("000000000"), QStringLiteral("MMSIが設定されていません。\r\n"
                                                     "送信したMMSI : 431000001\r\n"
                                                     "機器のMMSI : 未設定")},
        {QString(), QStringLiteral("MMSIが設定されていません。\r\n"
                                   "送信したMMSI : 431000001\r\n"
                                   "機器のMMSI : 未設定")},
        {QStringLiteral("43100000"), QStringLiteral("MMSIが設定されていません。\r\n"
                                                    "送信したMMSI : 431000001\r\n"
                                                    "機器のMMSI : 43100000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported.value_or(QStringLiteral("(no reply)")).toStdString());
        EXPECT_EQ(MmsiReadBackWarning(sent, c.reported), c.warning);
    }
}

TEST(MmsiAlreadyHeldWarning, NamesTheUnitsNumberAndSaysNothingWasSent) {
    EXPECT_EQ(MmsiAlreadyHeldWarning(QStringLiteral("431000077")),
              QStringLiteral("機器には既にMMSI 431000077 が設定されています。\r\n"
                             "MMSIは送信していません。"));
}

// The values sent: a distance written "0100" and the ship type as its row text.
VesselData Sent() {
    return {QStringLiteral("JA,1"),
            QStringLiteral("SEA^BIRD"),
            {"0100", "20", "5", "6"},
            QStringLiteral("30 : Vessel- Fishing")};
}

// The unit's report of those same values: "100" and "30" are what the unit sends back, so the
// "same" case below gives no differences.
VesselReport Held() {
    return {QStringLiteral("JA,1"),
            QStringLiteral("SEA^BIRD"),
            {"100", "20", "5", "6"},
            QStringLiteral("30")};
}

// Differences are listed in a fixed order: call sign, name, type, then A to D. Only the fields
// that differ appear, so "0100" sent against "100" held does not count.
TEST(VesselDifferences, NamesEachFieldTheUnitHoldsOtherwise) {
    const struct {
        const char* title;
        VesselReport held;
        QStringList differences;
    } cases[] = {
        {"same", Held(), {}},
        {"call sign",
         {QStringLiteral("SIM1234"), "SEA^BIRD", {"100", "20", "5", "6"}, "30"},
         {QStringLiteral("Callsign : 機器の値は「SIM1234」です。")}},
        {"name cut",
         {QStringLiteral("JA,1"), "SEA^", {"100", "20", "5", "6"}, "30"},
         {QStringLiteral("船名 : 機器の値は「SEA^」です。")}},
        {"type and distances",
         {QStringLiteral("JA,1"), "SEA^BIRD", {"10", "20", "0", "63"}, "37"},
         {QStringLiteral("船種 : 機器の値は「37」です。"),
          QStringLiteral("A : 機器の値は「10」です。"), QStringLiteral("C : 機器の値は「0」です。"),
          QStringLiteral("D : 機器の値は「63」です。")}},
        {"everything",
         {QString(), QString(), {"1", "2", "3", "4"}, "0"},
         {QStringLiteral("Callsign : 機器の値は「」です。"),
          QStringLiteral("船名 : 機器の値は「」です。"),
          QStringLiteral("船種 : 機器の値は「0」です。"),
          QStringLiteral("A : 機器の値は「1」です。"), QStringLiteral("B : 機器の値は「2」です。"),
          QStringLiteral("C : 機器の値は「3」です。"),
          QStringLiteral("D : 機器の値は「4」です。")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(VesselDifferences(Sent(), c.held), c.differences);
    }
}

// With no ship type row sent, the held type is not compared at all.
TEST(VesselDifferences, LeavesOutAShipTypeThatWasNotSent) {
    VesselData sent = Sent();
    sent.shipTypeRow.clear();
    VesselReport held = Held();
    held.shipType = QStringLiteral("37");
    EXPECT_TRUE(VesselDifferences(sent, held).isEmpty());
}

// The fixed first line, then each difference, joined by CR LF.
TEST(VesselMismatchWarning, ListsTheDifferencesUnderItsFirstLine) {
    EXPECT_EQ(VesselMismatchWarning({QStringLiteral("Callsign : 機器の値は「SIM1234」です。"),
                                     QStringLiteral("A : 機器の値は「10」です。")}),
              QStringLiteral("船舶情報が正しく設定されていません。\r\n"
                             "Callsign : 機器の値は「SIM1234」です。\r\n"
                             "A : 機器の値は「10」です。"));
}

} // namespace

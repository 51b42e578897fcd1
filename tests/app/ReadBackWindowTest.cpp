/*
 * Checks what the window does after it asks the unit to store an MMSI or ship data and then
 * queries it back. It checks which closing dialog appears, what the boxes show, and whether the
 * MMSI controls lock. Small builders make unit data and UnitFaults that each set one fault, and
 * AnswerAsUnit takes them so the simulated unit stores, ignores, alters or never answers. Each
 * case resets the dialogs, arms the unit, fills the boxes, answers Yes, clicks Set, and compares.
 */
#include "tests/app/WindowFixture.h"
#include "tests/support/Pump.h"

#include <QPushButton>

namespace {

const QString FirstConfirmation = Question(QStringLiteral(
    "設定するMSIは正しいですか?\r\n一度MMSIの設定すると消去できません。\r\nよろしいですか?"));
const QString SecondConfirmation =
    Question(QStringLiteral("MMSIを 431000001 で設定します。\r\n本当によろしいですか?"));
const QByteArray MmsiSentence = "$PSMT,0,0,0,0,set_mmsi 431000001,0*1A\r\n";

// Ship data the unit holds before the write. Every field differs from what VesselReadBack sends,
// so a field the unit leaves unchanged shows up in the warning with this value.
UnitData HoldingShipData() {
    UnitData data;
    data.callsign = "JA1234";
    data.name = "SEA STAR";
    data.a = 100;
    data.b = 20;
    data.c = 5;
    data.d = 6;
    data.shipType = 30;
    return data;
}

// A unit that never replies to the queries.
UnitFaults Silent() {
    UnitFaults faults;
    faults.silent = true;
    return faults;
}

// A unit that answers queries but keeps its old data.
UnitFaults IgnoringWrites() {
    UnitFaults faults;
    faults.ignoresWrites = true;
    return faults;
}

// A unit that reports the given MMSI as stored, whatever was sent.
UnitFaults Storing(const char* mmsi) {
    UnitFaults faults;
    faults.mmsiStored = mmsi;
    return faults;
}

// nameLimit is the number of name characters the unit keeps; 4 turns "BLUE HORIZON" into "BLUE".
UnitFaults KeepingOfTheName(std::size_t characters) {
    UnitFaults faults;
    faults.nameLimit = characters;
    return faults;
}

using MmsiReadBack = ShipDataWindow;

// The MMSI box takes the unit's report: empty when the unit holds none or never answers, and the
// unit's own number when it differs from what was sent. The controls lock whenever the unit
// reports some MMSI, matching or not.
TEST_F(MmsiReadBack, TheOperatorSeesWhatTheUnitReportsAfterTheWrite) {
    const struct {
        const char* unit;
        UnitFaults faults;
        QString last;
        const char* box;
        bool locked;
    } cases[] = {
        {"stores it", {}, Information(QStringLiteral("MMSIを設定しました。")), "431000001", true},
        {"never answers", Silent(),
         Warning(QStringLiteral("機器からMMSIの応答がありません。\r\n"
                                "MMSIが設定されたか確認できません。")),
         "", false},
        {"ignores writes", IgnoringWrites(),
         Warning(QStringLiteral("MMSIが設定されていません。\r\n送信したMMSI : 431000001\r\n"
                                "機器のMMSI : 未設定")),
         "", false},
        {"stores another", Storing("431999999"),
         Warning(QStringLiteral("MMSIが設定されていません。\r\n送信したMMSI : 431000001\r\n"
                                "機器のMMSI : 431999999")),
         "431999999", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        dialogs.clear();
        port->written.clear();
        // Re-armed per row with that row's fault.
        AnswerAsUnit({}, c.faults);
        form.Edit111->setEnabled(true);
        form.Button111->setEnabled(true);
        form.Edit111->setText(QStringLiteral("431000001"));
        AnswerInTurn({mrYes, mrYes});
        form.Button111->click();
        // Every row sends the same sentence and queries; only the closing dialog differs.
        EXPECT_EQ(dialogs, QStringList({FirstConfirmation, SecondConfirmation, c.last}));
        EXPECT_EQ(port->written, MmsiSentence + Queries);
        EXPECT_EQ(form.Edit111->text(), QString::fromLatin1(c.box));
        EXPECT_EQ(form.Edit111->isEnabled(), !c.locked);
        EXPECT_EQ(form.Button111->isEnabled(), !c.locked);
    }
    EXPECT_TRUE(errors.isEmpty());
}

// reportedDuring chooses the first (0) or second (1) confirmation; while that dialog is open, the
// unit reports MMSI 431000077 on its own.
TEST_F(MmsiReadBack, AnMmsiTheUnitReportsDuringEitherConfirmationIsNotOverwritten) {
    for (int reportedDuring : {0, 1}) {
        SCOPED_TRACE(reportedDuring);
        dialogs.clear();
        port->written.clear();
        AnswerAsUnit();
        form.Edit111->setEnabled(true);
        form.Button111->setEnabled(true);
        form.Edit111->setText(QStringLiteral("431000001"));
        answer = [&](const MessageDlgRequest&) {
            if (dialogs.size() - 1 == reportedDuring) {
                // The open dialog processes messages: the unit's report is decoded there.
                unit->EnterOwnMmsi("431000077");
                // Pumps events until the window has decoded the report and locked the box, so the
                // report lands before this answer returns.
                PumpUntil([this] { return !form.Edit111->isEnabled(); });
            }
            return int{mrYes};
        };
        form.Button111->click();
        EXPECT_EQ(dialogs, QStringList({FirstConfirmation, SecondConfirmation,
                                        Warning(QStringLiteral(
                                            "機器には既にMMSI 431000077 が設定されています。\r\n"
                                            "MMSIは送信していません。"))}));
        // Once the unit already holds an MMSI, nothing is written at all, not even the queries.
        EXPECT_TRUE(port->written.isEmpty());
        EXPECT_EQ(unit->data().mmsi, "431000077");
        EXPECT_EQ(form.Edit111->text(), QStringLiteral("431000077"));
        EXPECT_FALSE(form.Edit111->isEnabled());
        EXPECT_FALSE(form.Button111->isEnabled());
    }
}

// Fills every ship data box with values unlike HoldingShipData, re-arms the unit with the given
// faults, and clicks Set.
class VesselReadBack : public ShipDataWindow {
protected:
    void ClickSetWith(const UnitFaults& faults) {
        dialogs.clear();
        AnswerAsUnit(HoldingShipData(), faults);
        form.Edit121->setText(QStringLiteral("JA9876"));
        form.Edit122->setText(QStringLiteral("BLUE HORIZON"));
        form.Edit131->setText(QStringLiteral("120"));
        form.Edit132->setText(QStringLiteral("30"));
        form.Edit133->setText(QStringLiteral("8"));
        form.Edit134->setText(QStringLiteral("9"));
        form.ComboBox123->setCurrentIndex(14); // "58 : Medical transports"
        form.Button121->click();
    }
};

// Only a unit that stores every field unchanged gives the information notice. Each field that
// reads back differently gets its own warning line with the unit's value, and the boxes then show
// what the unit reported. When the unit never answers, the boxes keep the typed values.
TEST_F(VesselReadBack, TheNoticeComesOnlyWhenEveryFieldReadsBackAsSent) {
    const struct {
        const char* unit;
        UnitFaults faults;
        QString dialog;
        QStringList boxes;
    } cases[] = {
        {"stores it",
         {},
         Information(QStringLiteral("船舶情報を設定しました。")),
         {"JA9876", "BLUE HORIZON", "120", "30", "8", "9"}},
        {"cuts the name",
         KeepingOfTheName(4),
         Warning(QStringLiteral("船舶情報が正しく設定されていません。\r\n"
                                "船名 : 機器の値は「BLUE」です。")),
         {"JA9876", "BLUE", "120", "30", "8", "9"}},
        {"ignores writes",
         IgnoringWrites(),
         Warning(QStringLiteral("船舶情報が正しく設定されていません。\r\n"
                                "Callsign : 機器の値は「JA1234」です。\r\n"
                                "船名 : 機器の値は「SEA STAR」です。\r\n"
                                "船種 : 機器の値は「30」です。\r\n"
                                "A : 機器の値は「100」です。\r\n"
                                "B : 機器の値は「20」です。\r\n"
                                "C : 機器の値は「5」です。\r\n"
                                "D : 機器の値は「6」です。")),
         {"JA1234", "SEA STAR", "100", "20", "5", "6"}},
        {"never answers",
         Silent(),
         Warning(QStringLiteral("機器から船舶情報の応答がありません。\r\n"
                                "船舶情報が設定されたか確認できません。")),
         {"JA9876", "BLUE HORIZON", "120", "30", "8", "9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        port->written.clear();
        ClickSetWith(c.faults);
        EXPECT_EQ(dialogs, QStringList{c.dialog});
        // The written bytes are the same for every row, because the faults change only the unit's
        // side.
        EXPECT_EQ(port->written, "$U0SSD,JA9876,BLUE HORIZON,120,30,8,9,,AI*6A\r\n"
                                 "$U0VSD,58,,,,,,,,*05\r\n" +
                                     Queries);
        // Collects the six text boxes in order; the ship type combo is checked only through the
        // warning text.
        QStringList boxes;
        for (TEdit* box :
             {form.Edit121, form.Edit122, form.Edit131, form.Edit132, form.Edit133, form.Edit134}) {
            boxes << box->text();
        }
        EXPECT_EQ(boxes, c.boxes);
    }
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace

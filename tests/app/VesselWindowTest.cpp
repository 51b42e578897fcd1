/*
 * Drives the ship data group through its Set, Read and Clear buttons against a fake port. A Set
 * click checks the lengths and characters of the call sign and ship name and the ranges of the
 * four size distances. It shows one warning per broken rule and sends nothing if any rule fails.
 * Otherwise it sends a station sentence and then a voyage sentence carrying the ship type code of
 * the chosen row, shows one notice and sends the read-back queries. Distances that are not plain
 * digits end the click with a conversion error, which comes after any warnings.
 */
#include "tests/app/WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>

namespace {

// Expected warnings: a call sign over 7 characters, bad call sign characters, a ship name over 20,
// bad ship name characters, and a size out of range.
const QString CallSignLength = Warning(QStringLiteral("Callsignは7文字までです。"));
const QString CallSignCharacters =
    Warning(QStringLiteral("Callsignに使用できない文字が含まれています。"));
const QString ShipNameLength = Warning(QStringLiteral("船名は20文字までです。"));
const QString ShipNameCharacters =
    Warning(QStringLiteral("船名に使用できない文字が含まれています。"));
const QString SizeWarning = Warning(QStringLiteral("船舶の正しい大きさを設定してください。"));
// The one notice after a successful Set.
const QString SetNotice = Information(QStringLiteral("船舶情報を設定しました。"));

// The station sentence of an all-empty group, in which the four distances go out as 0.
const QByteArray EmptyStation = "$U0SSD,,,0,0,0,0,,AI*29\r\n";
// The voyage sentence with no ship type row chosen; the next line's sentence carries 37, the code
// of row 7.
const QByteArray NoShipType = "$U0VSD,,,,,,,,,*08\r\n";
const QByteArray PleasureCraft = "$U0VSD,37,,,,,,,,*0C\r\n";

// A set of entries for the group. Row -1 selects no ship type, and the four distances fill the
// boxes A, B, C and D in turn.
struct Entries {
    QString callSign = {};
    QString shipName = {};
    QStringList distances = {"", "", "", ""};
    int row = -1;
};

class VesselSet : public ShipDataWindow {
protected:
    std::array<TEdit*, 4> DistanceBoxes() const {
        return {form.Edit131, form.Edit132, form.Edit133, form.Edit134};
    }

    // Sets the texts directly, so the typing filters are not applied.
    void Enter(const Entries& entries) {
        form.Edit121->setText(entries.callSign);
        form.Edit122->setText(entries.shipName);
        for (int i = 0; i < 4; ++i) {
            DistanceBoxes()[i]->setText(entries.distances[i]);
        }
        form.ComboBox123->setCurrentIndex(entries.row);
    }

    QStringList DistanceTexts() const {
        QStringList texts;
        for (TEdit* box : DistanceBoxes()) {
            texts << box->text();
        }
        return texts;
    }

    // Clears what earlier cases recorded, so each case sees only the dialogs, errors and writes of
    // its own click.
    void ClickSet(const Entries& entries) {
        dialogs.clear();
        errors.clear();
        port->written.clear();
        Enter(entries);
        form.Button121->click();
    }
};

TEST_F(VesselSet, SendsStationAndVoyageDataThenReadsBack) {
    // Row 0 goes out as type 30 and row 18 as 80. Distances are sent as typed, so '010' keeps its
    // leading zero. A ',' or '*' in a field becomes '^' followed by the character's two hex
    // digits, 2C and 2A. The limits are 7 call sign characters, 20 name characters, 511 for A and
    // B, and 63 for C and D.
    const struct {
        const char* name;
        Entries entries;
        QByteArray sent;
    } cases[] = {
        {"all boxes empty, no row", {}, EmptyStation + NoShipType},
        {"all boxes empty, row 7", {.row = 7}, EmptyStation + PleasureCraft},
        {"limits exactly",
         {"JA1234X", "SEA STAR NO 12345678", {"511", "511", "63", "63"}, 0},
         "$U0SSD,JA1234X,SEA STAR NO 12345678,511,511,63,63,,AI*14\r\n"
         "$U0VSD,30,,,,,,,,*0B\r\n"},
        {"texts as they stand",
         {"ABC1234", "TEST SHIP", {"010", "5", "2", "3"}, 18},
         "$U0SSD,ABC1234,TEST SHIP,010,5,2,3,,AI*5C\r\n$U0VSD,80,,,,,,,,*00\r\n"},
        {"reserved characters escaped in one field",
         {"", "A,B*C"},
         "$U0SSD,,A^2CB^2AC,0,0,0,0,,AI*6B\r\n" + NoShipType},
    };
    // Replies as a unit would, with the default data and faults.
    AnswerAsUnit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClickSet(c.entries);
        EXPECT_EQ(dialogs, QStringList{SetNotice});
        // The station sentence, then the voyage sentence, then the read-back queries.
        EXPECT_EQ(port->written, c.sent + Queries);
        EXPECT_TRUE(errors.isEmpty());
    }
}

TEST_F(VesselSet, WarnsOnceForEachBrokenRuleAndSendsNothing) {
    // 21 characters, one over the ship name limit.
    const QString tooLongName = QString(21, u'N');
    // Warnings come once each, in the order call sign length, call sign characters, ship name
    // length, ship name characters, size. Invisible characters are listed by 1-based position with
    // their decimal and hex code, while other characters such as '船' or 'É' get the warning with
    // no list. 2147483647, the largest int, still converts and fails only the range check.
    const struct {
        const char* name;
        Entries entries;
        // In 'pasted sentence', 'X' is character 1 and the CR and LF are 2 and 3. The 37-character
        // sentence then fills characters 4 to 40, so its closing CR and LF are characters 41 and
        // 42.
        QStringList dialogs;
    } cases[] = {
        {"call sign of 8", {"ABCD1234"}, {CallSignLength}},
        {"ship name of 21", {"", tooLongName}, {ShipNameLength}},
        {"512 in A", {.distances = {"512", "", "", ""}}, {SizeWarning}},
        {"512 in B", {.distances = {"", "512", "", ""}}, {SizeWarning}},
        {"64 in C", {.distances = {"", "", "64", ""}}, {SizeWarning}},
        {"64 in D", {.distances = {"", "", "", "64"}}, {SizeWarning}},
        {"all four over", {.distances = {"512", "512", "64", "64"}}, {SizeWarning}},
        {"2147483647", {.distances = {"2147483647", "", "", ""}}, {SizeWarning}},
        {"three warnings",
         {"ABCD1234", tooLongName, {"", "", "", "64"}},
         {CallSignLength, ShipNameLength, SizeWarning}},
        {"five warnings",
         {"ABCD123\t", QStringLiteral("船") + tooLongName, {"999", "", "", ""}},
         {CallSignLength,
          Warning(QStringLiteral("Callsignに使用できない文字が含まれています。\r\n"
                                 "8文字目に見えない文字があります（文字コード 9、16進 09）。")),
          ShipNameLength, ShipNameCharacters, SizeWarning}},
        {"lower control character in a short call sign",
         {"AB\x01"},
         {Warning(QStringLiteral("Callsignに使用できない文字が含まれています。\r\n"
                                 "3文字目に見えない文字があります（文字コード 1、16進 01）。"))}},
        {"pasted line break",
         {"", "A\r\nB"},
         {Warning(QStringLiteral("船名に使用できない文字が含まれています。\r\n"
                                 "2文字目に見えない文字があります（文字コード 13、16進 0D）。\r\n"
                                 "3文字目に見えない文字があります（文字コード 10、16進 0A）。"))}},
        {"pasted sentence",
         {"", "X\r\n$PSMT,0,0,0,0,set_mmsi 999999999,0*1A\r\n"},
         {ShipNameLength,
          Warning(QStringLiteral("船名に使用できない文字が含まれています。\r\n"
                                 "2文字目に見えない文字があります（文字コード 13、16進 0D）。\r\n"
                                 "3文字目に見えない文字があります（文字コード 10、16進 0A）。\r\n"
                                 "41文字目に見えない文字があります（文字コード 13、16進 0D）。\r\n"
                                 "42文字目に見えない文字があります（文字コード 10、16進 0A）。"))}},
        {"character beyond 7 bits", {"", QStringLiteral("CAFÉ")}, {ShipNameCharacters}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClickSet(c.entries);
        EXPECT_EQ(dialogs, c.dialogs);
        // Any warning stops the click before anything is written.
        EXPECT_TRUE(port->written.isEmpty());
        EXPECT_TRUE(errors.isEmpty());
    }
}

// The key filters keep "@" out of both boxes, so it arrives through the clipboard.
TEST_F(VesselSet, APastedAtSignGetsTheCharactersWarningAndSendsNothing) {
    // 'ABCDEFG@' is 8 characters long, so it gets both call sign warnings. The valid distances and
    // row leave only the character warnings.
    const struct {
        const char* name;
        const char* callSign;
        const char* shipName;
        QStringList dialogs;
    } cases[] = {
        {"call sign", "JA@1", "SEA STAR", {CallSignCharacters}},
        {"ship name", "JA1", "SEA@STAR", {ShipNameCharacters}},
        {"ship name of one at sign", "", "@", {ShipNameCharacters}},
        {"both, after the length warning",
         "ABCDEFG@",
         "SEA STAR@",
         {CallSignLength, CallSignCharacters, ShipNameCharacters}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enter({.distances = {"10", "5", "2", "3"}, .row = 7});
        for (auto [box, text] : {std::pair{form.Edit121, c.callSign}, {form.Edit122, c.shipName}}) {
            // Pasting gets past the key filters, and the ASSERT confirms that the '@' reached the
            // box.
            QApplication::clipboard()->setText(QString::fromLatin1(text));
            box->clear();
            box->paste();
            ASSERT_EQ(box->text(), QString::fromLatin1(text));
        }
        dialogs.clear();
        port->written.clear();
        form.Button121->click();
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_TRUE(port->written.isEmpty());
        EXPECT_TRUE(errors.isEmpty());
    }
}

TEST_F(VesselSet, ADistanceThatIsNotDigitsAloneEndsTheClickWithTheConversionError) {
    // afterwards shows that the boxes are converted in order from A to D. Empty boxes before the
    // failing one are filled with '0', the failing box keeps its text, and later boxes stay
    // untouched. Signs, a leading space, a letter O and values above 2147483647 all fail.
    const struct {
        QStringList distances;
        QStringList afterwards;
        const char* failing;
    } cases[] = {
        {{"2147483648", "", "", ""}, {"2147483648", "", "", ""}, "2147483648"},
        {{"", "9999999999", "", ""}, {"0", "9999999999", "", ""}, "9999999999"},
        {{"", "", "-1", ""}, {"0", "0", "-1", ""}, "-1"},
        {{"", "", "", " 5"}, {"0", "0", "0", " 5"}, " 5"},
        {{"+5", "", "", ""}, {"+5", "", "", ""}, "+5"},
        {{"1O", "", "", ""}, {"1O", "", "", ""}, "1O"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        ClickSet({.distances = c.distances});
        EXPECT_EQ(errors, QStringList{QStringLiteral("'%1' is not a valid integer value.")
                                          .arg(QString::fromLatin1(c.failing))});
        EXPECT_EQ(DistanceTexts(), c.afterwards);
        EXPECT_TRUE(dialogs.isEmpty());
        EXPECT_TRUE(port->written.isEmpty());
    }
}

TEST_F(VesselSet, WarningsComeBeforeTheConversionError) {
    // The length warning is shown first, and then converting '2147483648' raises the single error.
    ClickSet({"ABCD1234", "", {"2147483648", "", "", ""}});
    EXPECT_EQ(dialogs, QStringList{CallSignLength});
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(port->written.isEmpty());
}

TEST_F(VesselSet, AFailedCheckLeavesTheZerosInTheEmptyDistanceBoxes) {
    // Only the call sign check fails, yet the empty distance boxes are still filled with '0'.
    ClickSet({"ABCD1234"});
    EXPECT_EQ(DistanceTexts(), QStringList({"0", "0", "0", "0"}));
}

TEST_F(VesselSet, AVoyageReplyDuringTheStationDataDrainDoesNotChangeTheVoyageData) {
    // One drain poll follows the station write, and the hook delivers a voyage reply on that poll
    // only.
    port->drainPolls = 1;
    bool delivered = false;
    port->onDrainPoll = [&] {
        if (!delivered) {
            delivered = true;
            Receive("$AIVSD,30*66");
        }
    };
    ClickSet({.row = 7});
    EXPECT_TRUE(delivered);
    EXPECT_EQ(port->written, EmptyStation + PleasureCraft + Queries);
    // The reply is handled during the wait and moves the list to row 0, type 30, yet the voyage
    // sentence still carries 37 from row 7.
    EXPECT_EQ(form.ComboBox123->currentIndex(), 0);
}

TEST_F(VesselSet, AFailedWriteEndsTheClickWithoutNoticeOrReadBack) {
    for (int writesBeforeFailure : {0, 1}) {
        SCOPED_TRACE(writesBeforeFailure);
        // With 0 the station write fails at once. With 1 the station sentence goes out whole and
        // the next write fails, as written shows.
        port->writesBeforeFailure = writesBeforeFailure;
        ClickSet({});
        EXPECT_EQ(errors, QStringList{QStringLiteral("WriteFile function failed (Error: 5)")});
        EXPECT_EQ(port->written, EmptyStation.left(writesBeforeFailure * EmptyStation.size()));
        EXPECT_TRUE(dialogs.isEmpty());
    }
}

TEST_F(VesselSet, ReadDataSendsTwoReadBacksWithoutADialog) {
    form.Button123->click();
    // Read sends the read-back queries twice and shows no dialog.
    EXPECT_EQ(port->written, Queries + Queries);
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(VesselSet, ClearEmptiesTheGroupAndSelectsThePleasureCraftRow) {
    form.Edit111->setText(QStringLiteral("431000001"));
    Enter({"ABC1234", "TEST SHIP", {"1", "2", "3", "4"}, 0});
    form.Button122->click();
    for (TEdit* box :
         {form.Edit121, form.Edit122, form.Edit131, form.Edit132, form.Edit133, form.Edit134}) {
        EXPECT_TRUE(box->text().isEmpty());
    }
    EXPECT_EQ(form.ComboBox123->currentIndex(), 7);
    // Edit111 lies outside the group, so Clear leaves its text.
    EXPECT_EQ(form.Edit111->text(), QStringLiteral("431000001"));
    EXPECT_TRUE(port->written.isEmpty());
    EXPECT_TRUE(dialogs.isEmpty());
}

} // namespace

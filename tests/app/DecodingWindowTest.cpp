/*
 * Exercises the window's reply decoding through ReplyDecoding, a fixture over ShipDataWindow that
 * seeds the six station boxes, the ship-type list and the MMSI box with known values. Each test
 * feeds reply lines through Receive, or a whole chunk through the port, and then reads the
 * controls. A field that was not decoded shows up as its seeded value still in place. The
 * table-driven tests put the seeds back between cases, so one case's output cannot leak into the
 * next. The checks on dialogs, errors and port->written show that these replies open no dialog,
 * report no error and write nothing to the unit.
 */
#include "tests/app/WindowFixture.h"

#include <QPushButton>

namespace {

class ReplyDecoding : public ShipDataWindow {
protected:
    // The seeds differ from every text a case expects, so a box the decoder left alone can be told
    // apart from one it wrote.
    ReplyDecoding() {
        const QStringList previous = {"OLDCS", "OLD NAME", "91", "92", "93", "94"};
        for (int i = 0; i < 6; ++i) {
            StationBoxes()[i]->setText(previous[i]);
        }
        // Row 12 is the row the voyage cases expect whenever a line is not taken.
        form.ComboBox123->setCurrentIndex(12);
        form.Edit111->setText(QStringLiteral("123456789"));
        form.Button111->setEnabled(false);
    }

    // The order is callsign, name, then A, B, C, D. This is the order of the fields in an SSD
    // reply and of the texts in each expected list.
    std::array<TEdit*, 6> StationBoxes() const {
        return {form.Edit121, form.Edit122, form.Edit131, form.Edit132, form.Edit133, form.Edit134};
    }

    QStringList StationTexts() const {
        QStringList texts;
        for (TEdit* box : StationBoxes()) {
            texts << box->text();
        }
        return texts;
    }

    // Each line is converted to Latin-1 bytes and passed to Receive on its own. In a multi-line
    // case the lines are decoded in order, and a later line sees the controls as the earlier one
    // left them.
    void Decode(const QStringList& lines) {
        for (const QString& line : lines) {
            Receive(line.toLatin1());
        }
    }
};

TEST_F(ReplyDecoding, StationDataFillsTheBoxesUpToAFieldThatDoesNotConvert) {
    // In these cases, padding @ is dropped and a text stops at its first @, so "AB@CD" gives "AB"
    // and an all-@ callsign gives "". Signed or space-led numbers come out as plain integers. An
    // empty or non-numeric number field stops decoding there: "abc" in A leaves A to D at 91 to
    // 94, while callsign and name are still written. A lowercase tag, or a space before or after
    // it, leaves all six boxes unchanged.
    const struct {
        const char* line;
        QStringList texts;
    } cases[] = {
        {"$AISSD,ABC1234,TEST SHIP@@@@@@@@@@@,010,5,2,3,0,AI*41",
         {"ABC1234", "TEST SHIP", "10", "5", "2", "3"}},
        {"$AISSD,@@@@@@@,SHIP,1,2,3,4,0,AI*00", {"", "SHIP", "1", "2", "3", "4"}},
        {"$AISSD,AB@CD,SHIP,+1, 2,03,-4,0,AI*00", {"AB", "SHIP", "1", "2", "3", "-4"}},
        {"$AISSD,CS,NAME,1,2,,4,0,AI*00", {"CS", "NAME", "1", "2", "93", "94"}},
        {"$AISSD,CS,NAME,abc,2,3,4,0,AI*00", {"CS", "NAME", "91", "92", "93", "94"}},
        {"$AISSD,CS,NAME,1,$2,3,4,0,AI*00", {"CS", "NAME", "1", "92", "93", "94"}},
        {"$aissd,CS,NAME,1,2,3,4,0,AI*00", {"OLDCS", "OLD NAME", "91", "92", "93", "94"}},
        {" $AISSD,CS,NAME,1,2,3,4,0,AI*00", {"OLDCS", "OLD NAME", "91", "92", "93", "94"}},
        {"$AISSD ,CS,NAME,1,2,3,4,0,AI*00", {"OLDCS", "OLD NAME", "91", "92", "93", "94"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Snapshot and restore, so each case starts from the constructor's seeds rather than the
        // previous case's output.
        const QStringList previous = StationTexts();
        Decode({QString::fromLatin1(c.line)});
        EXPECT_EQ(StationTexts(), c.texts);
        for (int i = 0; i < 6; ++i) {
            StationBoxes()[i]->setText(previous[i]);
        }
    }
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(port->written.isEmpty());
}

// A reply shows the texts as the unit holds them, even characters that the
// boxes' key filters would not let the operator type.
TEST_F(ReplyDecoding, StationDataShowsTheTextsWithTheirEscapesUndone) {
    Receive("$AISSD,ja^2C1@@,SEA^40STAR+^7E^5e@@@@@@@@@,1,2,3,4,0,AI*00");
    EXPECT_EQ(form.Edit121->text(), QStringLiteral("ja,1"));
    EXPECT_EQ(form.Edit122->text(), QStringLiteral("SEA@STAR+~^"));
    EXPECT_EQ(form.Edit131->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_TRUE(port->written.isEmpty());
}

TEST_F(ReplyDecoding, MmsiReplyLocksTheBoxWhenTheUnitHoldsAnMmsi) {
    const struct {
        QStringList lines;
        const char* text;
        bool unlocked;
    } cases[] = {
        {{"$AISMM,0,0,200000000*00"}, "200000000", false},
        {{"$AISMM,0,0,000000000*00"}, "", true},
        {{"$AISMM,0,0,*00"}, "", true},
        {{"$AISMM,0,0,00000000*00"}, "00000000", false},
        {{"$AISSD,ABC1234,TEST SHIP@@@@@@@@@@@,010,5,2,3,0,AI*41", "$AISMM*12"}, "010", false},
        {{"$AISMM,0,0,000000000*00", "$aismm,0,0,200000000*00"}, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(u'|').toStdString());
        // The box and Set start in the opposite state to the expected one, so a case passes only
        // if decoding actually changed them.
        form.Edit111->setEnabled(!c.unlocked);
        form.Button111->setEnabled(!c.unlocked);
        Decode(c.lines);
        EXPECT_EQ(form.Edit111->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(form.Edit111->isEnabled(), c.unlocked);
        EXPECT_EQ(form.Button111->isEnabled(), c.unlocked);
    }
}

TEST_F(ReplyDecoding, VoyageDataSelectsTheShipTypeRow) {
    const struct {
        const char* line;
        int row;
    } cases[] = {
        {"$AIVSD,30*66", 0},   {"$AIVSD,059*00", 15},  {"$AIVSD,61*00", 7},   {"$AIVSD,0*00", 0},
        {"$AIVSD,8*00", 14},   {"$AIVSD,30.5*00", 12}, {"$AIVSD,abc*00", 12}, {"$AIVSD,*00", 12},
        {"$AIVSD,$1E*00", 12}, {"$aivsd,30*66", 12},   {"$AIVSD,80", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The list is reset to row 12 before each case, so an unchanged list is recognisable.
        form.ComboBox123->setCurrentIndex(12);
        Decode({QString::fromLatin1(c.line)});
        EXPECT_EQ(form.ComboBox123->currentIndex(), c.row);
    }
}

TEST_F(ReplyDecoding, ALineThatFailsToConvertLeavesTheLinesAfterItToBeDecoded) {
    // Four CRLF-ended lines arrive as one chunk. The failing VSD and SSD lines do not stop the
    // later VSD (80 gives row 18) or the MMSI from being decoded. The SSD line still writes its
    // callsign but leaves A at its seed, 91.
    port->Receive("$AIVSD,abc*00\r\n$AISSD,CS,NAME,x,2,3,4,0,AI*00\r\n$AIVSD,80*00\r\n"
                  "$AISMM,0,0,431000001*00\r\n");
    EXPECT_EQ(form.ComboBox123->currentIndex(), 18);
    EXPECT_EQ(form.Edit121->text(), QStringLiteral("CS"));
    EXPECT_EQ(form.Edit131->text(), QStringLiteral("91"));
    EXPECT_EQ(form.Edit111->text(), QStringLiteral("431000001"));
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace

/*
 * Checks how DecCmdPrm splits a received line into a TRxSlots table. Comma-separated fields fill
 * slots from the first, and the last field is split at its first '*' into field and checksum.
 * Slots the line does not reach keep what they held. Tables start filled with a marker so that
 * untouched slots show.
 */
#include "codec/FieldSplitter.h"

#include "tests/support/CaseName.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A marker no tested line writes, so it tells an untouched slot from one written empty.
const QString Untouched = QStringLiteral("#old#");

TRxSlots FilledSlots() {
    TRxSlots table;
    table.fill(Untouched);
    return table;
}

// The table a line is expected to write, then the untouched rest.
TRxSlots Expected(const QStringList& written) {
    TRxSlots table = FilledSlots();
    // Entries past RxSlotCount are dropped, since a line with more fields cannot write them.
    for (qsizetype i = 0; i < written.size() && i < RxSlotCount; ++i) {
        table[i] = written[i];
    }
    return table;
}

struct SplitCase {
    QString line;
    QStringList written;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << '"' << c.line.toStdString() << '"';
}

class SplitLine : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLine, WritesSlotsUpToTheChecksumAndLeavesTheRest) {
    TRxSlots table = FilledSlots();
    DecCmdPrm(GetParam().line, table);
    EXPECT_EQ(table, Expected(GetParam().written));
}

// An empty text: the slot was written, but with nothing.
const QString E;

// Without '*' the whole last field lands in the checksum slot and its own slot is written empty,
// as "$AIVSD,37" shows. Only the last field is split at '*', so "x*y" stays whole and "1*2" keeps
// its second star.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitLine,
    testing::Values(
        SplitCase{"$AISSD,ABC1234,TEST SHIP,10,5,2,3,0,AI*31",
                  {"$AISSD", "ABC1234", "TEST SHIP", "10", "5", "2", "3", "0", "AI", "31"}},
        SplitCase{"$AIVSD,30*66", {"$AIVSD", "30", "66"}},
        SplitCase{"$AIVSD,37", {"$AIVSD", E, "37"}},
        SplitCase{"$AIVSD,30,", {"$AIVSD", "30", E, E}}, SplitCase{"$AISSD*12", {"$AISSD", "12"}},
        SplitCase{"ABC", {E, "ABC"}}, SplitCase{E, {E, E}},
        SplitCase{"x$AISMM,1,2,3*00", {"x$AISMM", "1", "2", "3", "00"}},
        SplitCase{"$A,x*y,z*1*2", {"$A", "x*y", "z", "1*2"}}, SplitCase{",,", {E, E, E, E}}),
    [](const auto& info) { return CaseName({info.param.line.toStdString()}); });

TEST(DecCmdPrm, ShorterLineLeavesTheHigherSlotsOfTheEarlierOne) {
    TRxSlots table = FilledSlots();
    DecCmdPrm(QStringLiteral("$AISSD,ABC1234,TEST SHIP,10,5,2,3,0,AI*31"), table);
    DecCmdPrm(QStringLiteral("$AIVSD,30*66"), table);
    EXPECT_EQ(table, Expected({"$AIVSD", "30", "66", "10", "5", "2", "3", "0", "AI", "31"}));
}

// "$F,f1,...,fn*7E": n commas, fields named after their position.
QString LineWithCommas(int commas) {
    QString line = QStringLiteral("$F");
    for (int field = 1; field <= commas; ++field) {
        line += QStringLiteral(",f%1").arg(field);
    }
    return line + QStringLiteral("*7E");
}

QStringList FieldsOf(int commas) {
    QStringList written{QStringLiteral("$F")};
    for (int field = 1; field <= commas; ++field) {
        written.append(QStringLiteral("f%1").arg(field));
    }
    written.append(QStringLiteral("7E"));
    return written;
}

class ManyCommas : public testing::TestWithParam<int> {};

TEST_P(ManyCommas, FillAtMostAllSlotsFromTheFirstFields) {
    TRxSlots table = FilledSlots();
    DecCmdPrm(LineWithCommas(GetParam()), table);
    EXPECT_EQ(table, Expected(FieldsOf(GetParam())));
}

// Expected keeps only the first RxSlotCount entries, so a long line must drop its later fields and
// its checksum.
INSTANTIATE_TEST_SUITE_P(Commas, ManyCommas, testing::Values(18, 19, 20, 21, 25, 1000),
                         [](const auto& info) {
                             return CaseName({std::to_string(info.param), "Commas"});
                         });

} // namespace

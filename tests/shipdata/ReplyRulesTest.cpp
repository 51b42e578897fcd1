/*
 * Tests the helpers that read the unit's replies. GetVesselStr cuts a text field at its first '@'
 * and then undoes the '^' hexadecimal escapes. GetVesselSize rewrites a number in plain decimal or
 * raises EConvertError. MmsiStored tells an unset MMSI apart. ShipTypeRowFor and ShipTypeRowOfCode
 * map ship type numbers onto rows of the ship type list.
 */
#include "shipdata/ReplyRules.h"

#include "codec/Exception.h"
#include "shipdata/ShipTypeRows.h"

#include <gtest/gtest.h>

namespace {

// The cut comes first, so an escaped '@' survives ("A^40B@@@" becomes "A@B"). Hex digits may be
// lower case, and decoding is a single pass ("^5E2C" becomes "^2C"). A '^' without two hex digits
// after it stays as it is.
TEST(GetVesselStr, CutsAtTheFirstFillerThenUndoesTheEscapes) {
    const struct {
        const char* field;
        const char* text;
    } cases[] = {{"TEST SHIP@@@@@@@@@@@", "TEST SHIP"},
                 {"@@@@@@@", ""},
                 {"AB@CD", "AB"},
                 {"ABC1234", "ABC1234"},
                 {" A B ", " A B "},
                 {"", ""},
                 {"AB^2CCD", "AB,CD"},
                 {"^5E", "^"},
                 {"SEA^2CSTAR^2A1@@@@@@@@@@", "SEA,STAR*1"},
                 {"^24^21^5C^7E@@", "$!\\~"},
                 {"^2c^2a", ",*"},
                 {"^5E2C", "^2C"},
                 {"AB^", "AB^"},
                 {"^2", "^2"},
                 {"^ZZ", "^ZZ"},
                 {"^^2C", "^,"},
                 {"AB^@@", "AB^"},
                 {"A^40B@@@", "A@B"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(GetVesselStr(QString::fromLatin1(c.field)), QString::fromLatin1(c.text));
    }
}

// A leading '+' or blank is accepted, and leading zeros are dropped.
TEST(GetVesselSize, WritesTheNumberBackInDecimal) {
    const struct {
        const char* field;
        const char* text;
    } cases[] = {{"010", "10"}, {"+5", "5"}, {" 7", "7"},
                 {"-3", "-3"},  {"0", "0"},  {"2147483647", "2147483647"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(GetVesselSize(QString::fromLatin1(c.field)), QString::fromLatin1(c.text));
    }
}

TEST(GetVesselSize, RaisesForWhatDoesNotConvert) {
    // A trailing blank, a decimal point, hexadecimal, a value past 2147483647 or a blank after the
    // sign all raise.
    for (const char* field : {"", "abc", "30.5", "7 ", "$1F", "0x1F", "2147483648", "- 3"}) {
        SCOPED_TRACE(field);
        EXPECT_THROW(GetVesselSize(QString::fromLatin1(field)), EConvertError);
    }
}

// Only an empty string and exactly nine zeros mean unset; eight or ten zeros count as a stored
// value.
TEST(MmsiStored, OnlyEmptyAndNineZerosMeanNone) {
    EXPECT_FALSE(MmsiStored(QString()));
    EXPECT_FALSE(MmsiStored(QStringLiteral("000000000")));
    for (const char* mmsi : {"200000000", "00000000", "0", "0000000000", "010"}) {
        SCOPED_TRACE(mmsi);
        EXPECT_TRUE(MmsiStored(QString::fromLatin1(mmsi)));
    }
}

// Ship type numbers and the code of the row each selects over the window's list:
// each code of the list its own row; then numbers found inside another row's text;
// all others the row of 37, "37 : Vessel- Pleasure craft".
std::vector<std::pair<int, int>> ListedLookups() {
    std::vector<std::pair<int, int>> cases;
    for (int code :
         {30, 31, 32, 33, 34, 35, 36, 37, 50, 51, 52, 53, 54, 55, 58, 59, 60, 70, 80, 90})
        cases.emplace_back(code, code);
    const std::vector<std::pair<int, int>> insideOtherRows = {
        {0, 30},  {3, 30},   {1, 31}, {2, 32}, {5, 32}, {20, 32},
        {25, 32}, {200, 32}, {4, 34}, {6, 36}, {8, 58}, {9, 59}};
    cases.insert(cases.end(), insideOtherRows.begin(), insideOtherRows.end());
    // Adds every number in a range as falling back to 37, skipping 20, 25 and 200, which are found
    // inside row 32's text instead.
    auto fallBack = [&cases](int from, int to) {
        for (int type = from; type <= to; ++type) {
            if (type != 20 && type != 25 && type != 200) {
                cases.emplace_back(type, 37);
            }
        }
    };
    fallBack(10, 29);
    fallBack(38, 49);
    fallBack(56, 57);
    fallBack(61, 69);
    fallBack(71, 79);
    fallBack(81, 89);
    // Large numbers up to 1000 and negative numbers also fall back.
    fallBack(91, 1000);
    fallBack(-100, -1);
    return cases;
}

// The code a row of the list begins with.
QString CodeOfRow(int row) {
    // An invalid row such as -1 gives an empty string, so the comparison fails visibly.
    return ShipTypeRows.value(row).left(2);
}

int DefaultRow() {
    return ShipTypeRowOfCode(DefaultShipTypeCode);
}

TEST(ShipTypeRowFor, SelectsTheFirstRowHoldingTheNumber) {
    for (const auto& [type, code] : ListedLookups()) {
        SCOPED_TRACE(type);
        EXPECT_EQ(CodeOfRow(ShipTypeRowFor(ShipTypeRows, QString::number(type), DefaultRow())),
                  QString::number(code));
    }
}

// The field is converted before the search, so "059" and "+30" find rows 59 and 30.
TEST(ShipTypeRowFor, ReadsTheFieldAsANumberFirst) {
    EXPECT_EQ(CodeOfRow(ShipTypeRowFor(ShipTypeRows, QStringLiteral("059"), DefaultRow())), "59");
    EXPECT_EQ(CodeOfRow(ShipTypeRowFor(ShipTypeRows, QStringLiteral("070"), DefaultRow())), "70");
    EXPECT_EQ(CodeOfRow(ShipTypeRowFor(ShipTypeRows, QStringLiteral("+30"), DefaultRow())), "30");
}

// The given rows are searched in order, and 40, absent from them, returns the fallback 5 even
// though no such row exists.
TEST(ShipTypeRowFor, SearchesTheRowsItIsGivenAndFallsBackToTheRowItIsGiven) {
    const QStringList rows{QStringLiteral("70 : Cargo"), QStringLiteral("30 : Fishing")};
    EXPECT_EQ(ShipTypeRowFor(rows, QStringLiteral("30"), 5), 1);
    EXPECT_EQ(ShipTypeRowFor(rows, QStringLiteral("70"), 5), 0);
    EXPECT_EQ(ShipTypeRowFor(rows, QStringLiteral("40"), 5), 5);
}

TEST(ShipTypeRowFor, RaisesForAFieldThatDoesNotConvert) {
    for (const char* field : {"", "abc", "30.5", "$1E"}) {
        SCOPED_TRACE(field);
        EXPECT_THROW(ShipTypeRowFor(ShipTypeRows, QString::fromLatin1(field), DefaultRow()),
                     EConvertError);
    }
}

// A code matches only at the start of a row; when nothing matches, the result is -1.
TEST(ShipTypeRowOfCode, FindsTheRowThatBeginsWithTheCodeOrNone) {
    EXPECT_EQ(ShipTypeRows.value(ShipTypeRowOfCode(37)), "37 : Vessel- Pleasure craft");
    EXPECT_EQ(ShipTypeRows.value(ShipTypeRowOfCode(59)),
              "59 : Ships  of States not parties to an armed conflict");
    EXPECT_EQ(ShipTypeRows.value(ShipTypeRowOfCode(30)), "30 : Vessel- Fishing");
    // 3 and 7 stand inside other rows' codes, not at their start.
    for (int code : {3, 7, 40, 99, -1})
        EXPECT_EQ(ShipTypeRowOfCode(code), -1) << code;
}

} // namespace

#include "shipdata/ReplyRules.h"

#include "shipdata/ShipTypeRows.h"
#include "codec/Exception.h"

#include <gtest/gtest.h>

namespace {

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
    for (const char* field : {"", "abc", "30.5", "7 ", "$1F", "0x1F", "2147483648", "- 3"}) {
        SCOPED_TRACE(field);
        EXPECT_THROW(GetVesselSize(QString::fromLatin1(field)), EConvertError);
    }
}

TEST(MmsiStored, OnlyEmptyAndNineZerosMeanNone) {
    EXPECT_FALSE(MmsiStored(QString()));
    EXPECT_FALSE(MmsiStored(QStringLiteral("000000000")));
    for (const char* mmsi : {"200000000", "00000000", "0", "0000000000", "010"}) {
        SCOPED_TRACE(mmsi);
        EXPECT_TRUE(MmsiStored(QString::fromLatin1(mmsi)));
    }
}

// Ship type numbers and the row each selects over the window's list: each code
// of the list its own row; then numbers found inside another row's text; all
// others row 7, "37 : Vessel- Pleasure craft".
std::vector<std::pair<int, int>> ListedLookups() {
    std::vector<std::pair<int, int>> cases = {{30, 0},  {31, 1},  {32, 2},  {33, 3},  {34, 4},
                                              {35, 5},  {36, 6},  {37, 7},  {50, 8},  {51, 9},
                                              {52, 10}, {53, 11}, {54, 12}, {55, 13}, {58, 14},
                                              {59, 15}, {60, 16}, {70, 17}, {80, 18}, {90, 19}};
    const std::vector<std::pair<int, int>> insideOtherRows = {{0, 0}, {3, 0},  {1, 1},  {2, 2},
                                                              {5, 2}, {20, 2}, {25, 2}, {200, 2},
                                                              {4, 4}, {6, 6},  {8, 14}, {9, 15}};
    cases.insert(cases.end(), insideOtherRows.begin(), insideOtherRows.end());
    auto fallBack = [&cases](int from, int to) {
        for (int type = from; type <= to; ++type) {
            if (type != 20 && type != 25 && type != 200) {
                cases.emplace_back(type, 7);
            }
        }
    };
    fallBack(10, 29);
    fallBack(38, 49);
    fallBack(56, 57);
    fallBack(61, 69);
    fallBack(71, 79);
    fallBack(81, 89);
    fallBack(91, 1000);
    fallBack(-100, -1);
    return cases;
}

TEST(ShipTypeRowFor, SelectsTheFirstRowHoldingTheNumber) {
    for (const auto& [type, row] : ListedLookups()) {
        SCOPED_TRACE(type);
        EXPECT_EQ(ShipTypeRowFor(ShipTypeRows, QString::number(type), DefaultShipTypeRow), row);
    }
}

TEST(ShipTypeRowFor, ReadsTheFieldAsANumberFirst) {
    EXPECT_EQ(ShipTypeRowFor(ShipTypeRows, QStringLiteral("059"), DefaultShipTypeRow), 15);
    EXPECT_EQ(ShipTypeRowFor(ShipTypeRows, QStringLiteral("070"), DefaultShipTypeRow), 17);
    EXPECT_EQ(ShipTypeRowFor(ShipTypeRows, QStringLiteral("+30"), DefaultShipTypeRow), 0);
}

TEST(ShipTypeRowFor, SearchesTheRowsItIsGivenAndFallsBackToTheRowItIsGiven) {
    const QStringList rows{QStringLiteral("70 : Cargo"), QStringLiteral("30 : Fishing")};
    EXPECT_EQ(ShipTypeRowFor(rows, QStringLiteral("30"), 5), 1);
    EXPECT_EQ(ShipTypeRowFor(rows, QStringLiteral("70"), 5), 0);
    EXPECT_EQ(ShipTypeRowFor(rows, QStringLiteral("40"), 5), 5);
}

TEST(ShipTypeRowFor, RaisesForAFieldThatDoesNotConvert) {
    for (const char* field : {"", "abc", "30.5", "$1E"}) {
        SCOPED_TRACE(field);
        EXPECT_THROW(ShipTypeRowFor(ShipTypeRows, QString::fromLatin1(field), DefaultShipTypeRow),
                     EConvertError);
    }
}

TEST(ShipTypeRows, HoldTheTwentyTypesWithTheDefaultAtRowSeven) {
    ASSERT_EQ(ShipTypeRows.size(), 20);
    EXPECT_EQ(ShipTypeRows[DefaultShipTypeRow], QStringLiteral("37 : Vessel- Pleasure craft"));
    EXPECT_EQ(ShipTypeRows[15],
              QStringLiteral("59 : Ships  of States not parties to an armed conflict"));
}

} // namespace

/*
 * Checks the port-list rules against tables of input and expected result. The tables cover how an
 * item's text yields its port name and trailing number, how a description and a port name join
 * into an item, which names count as COM or tty ports, how a friendly-name list is appended, and
 * how QuickSort orders items. Case names come from CaseName applied to the input, so the test list
 * shows what each case feeds in.
 */
#include "link/PortRules.h"

#include "tests/support/CaseName.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* item;
    const char* portName;
};

class PortNameOfItemTest : public ::testing::TestWithParam<NameCase> {};

// The name starts after the first '(' and stops before the last character, whatever it is. So "A
// (B) (COM3)" gives "B) (COM3", and "COM7", which has no '(', gives "COM" with its last character
// cut.
TEST_P(PortNameOfItemTest, TakesTheTextBetweenTheFirstParenthesisAndTheLastCharacter) {
    EXPECT_EQ(PortNameOfItem(QString::fromUtf8(GetParam().item)),
              QString::fromUtf8(GetParam().portName));
}

// "X", "" and "Port (" all leave nothing between the start and the cut last character, so each
// gives an empty name.
INSTANTIATE_TEST_SUITE_P(Items, PortNameOfItemTest,
                         ::testing::Values(NameCase{"USB Serial Device (COM12)", "COM12"},
                                           NameCase{"USB Serial Device (COM3)", "COM3"},
                                           NameCase{"A (B) (COM3)", "B) (COM3"},
                                           NameCase{"COM7", "COM"}, NameCase{"X", ""},
                                           NameCase{"", ""}, NameCase{"Port ()", ""},
                                           NameCase{"Port (", ""},
                                           NameCase{"Simulated AIS unit (ttySIM0)", "ttySIM0"}),
                         [](const auto& info) {
                             // Items that differ only in signs: the number tells them apart.
                             return CaseName({info.param.item, std::to_string(info.index)});
                         });

// An empty description is replaced by "Serial Port".
TEST(PortItemText, PutsThePortNameInParenthesesAfterTheDescription) {
    EXPECT_EQ(PortItemText(QStringLiteral("USB Serial Device"), QStringLiteral("COM3")),
              QStringLiteral("USB Serial Device (COM3)"));
    EXPECT_EQ(PortItemText(QString(), QStringLiteral("ttyS0")),
              QStringLiteral("Serial Port (ttyS0)"));
}

// Joining and splitting again recovers the port name "ttyUSB4" and its number 4.
TEST(PortItemText, GivesBackItsPortNameAndNumber) {
    const QString item = PortItemText(QStringLiteral("FT232R USB UART"), QStringLiteral("ttyUSB4"));
    EXPECT_EQ(PortNameOfItem(item), QStringLiteral("ttyUSB4"));
    EXPECT_EQ(TakeComNum(item), 4);
}

// com is the expected answer of IsComPortName, and tty is the expected answer of IsTtyPortName.
struct PortNameTest {
    const char* name;
    bool com;
    bool tty;
};

class PortNameFilterTest : public ::testing::TestWithParam<PortNameTest> {};

// In the table, every name accepted as COM is also accepted as tty, and tty also takes other
// letters followed by digits, such as LPT1 and ttySIM0. Both reject names with no digits, a blank,
// a sign, hex digits, a slash or no letters. Case is ignored for COM, as "CoM12" shows.
TEST_P(PortNameFilterTest, AcceptsLettersFollowedByADecimalNumber) {
    const QString name = QString::fromUtf8(GetParam().name);
    EXPECT_EQ(IsComPortName(name), GetParam().com) << GetParam().name;
    EXPECT_EQ(IsTtyPortName(name), GetParam().tty) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, PortNameFilterTest,
    ::testing::Values(PortNameTest{"COM1", true, true}, PortNameTest{"com5", true, true},
                      PortNameTest{"CoM12", true, true}, PortNameTest{"COM", false, false},
                      PortNameTest{"COMX", false, false}, PortNameTest{"COM 5", false, false},
                      PortNameTest{"COM+5", false, false}, PortNameTest{"COM0x1F", false, false},
                      PortNameTest{"LPT1", false, true}, PortNameTest{"ttyUSB0", false, true},
                      PortNameTest{"ttyACM10", false, true}, PortNameTest{"ttyS0", false, true},
                      PortNameTest{"ttySIM0", false, true}, PortNameTest{"tty", false, false},
                      PortNameTest{"0", false, false}, PortNameTest{"pts/3", false, false},
                      PortNameTest{"", false, false}),
    [](const auto& info) { return CaseName({info.param.name}); });

// The item already in the list stays first. COMX, which has no number, and the entry with no port
// name are dropped. COM10 stays before COM2 because the list keeps the given order and does not
// sort.
TEST(EnumSerialCommWithFriendlyName, AppendsListedPortsInTheGivenOrderAndSkipsTheOthers) {
    QStringList items{QStringLiteral("kept (COM9)")};
    EnumSerialCommWithFriendlyName({{QStringLiteral("USB Serial Device"), QStringLiteral("COM10")},
                                    {QStringLiteral("broken"), QStringLiteral("COMX")},
                                    {QString(), QStringLiteral("COM2")},
                                    {QStringLiteral("no number"), QString()}},
                                   items);
    EXPECT_EQ(items, QStringList({QStringLiteral("kept (COM9)"),
                                  QStringLiteral("USB Serial Device (COM10)"),
                                  QStringLiteral("Serial Port (COM2)")}));
}

// nullopt means the item yields no number.
struct NumberCase {
    const char* item;
    std::optional<int32_t> number;
};

class TakeComNumTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TakeComNumTest, ReadsTheDigitsThatEndThePortName) {
    EXPECT_EQ(TakeComNum(QString::fromUtf8(GetParam().item)), GetParam().number) << GetParam().item;
}

// Leading zeros are read as decimal, so COM007 gives 7. 2147483647 is the largest int32_t, and one
// more gives nullopt instead of wrapping. An item with no digits or no parentheses also gives
// nullopt.
INSTANTIATE_TEST_SUITE_P(
    Items, TakeComNumTest,
    ::testing::Values(NumberCase{"USB Serial Device (COM12)", 12}, NumberCase{"(com5)", 5},
                      NumberCase{"Serial Port (ttyUSB0)", 0}, NumberCase{"X (ttyACM10)", 10},
                      NumberCase{"COM port (COM007)", 7}, NumberCase{"(ttyUSB9)", 9},
                      NumberCase{"(ttyS19)", 19}, NumberCase{"(COM90)", 90},
                      NumberCase{"Simulated AIS unit (ttySIM0)", 0},
                      NumberCase{"(COM2147483647)", 2147483647},
                      NumberCase{"(COM2147483648)", std::nullopt},
                      NumberCase{"(COMX)", std::nullopt}, NumberCase{"(COM)", std::nullopt},
                      NumberCase{"no parentheses", std::nullopt}, NumberCase{"", std::nullopt}),
    [](const auto& info) { return CaseName({info.param.item}); });

struct SortCase {
    const char* name;
    QStringList given;
    QStringList sorted;
};

class QuickSortTest : public ::testing::TestWithParam<SortCase> {};

// Both bounds are inclusive, so the whole list is 0 to size - 1, which for the Empty case is 0 to
// -1.
TEST_P(QuickSortTest, OrdersByNumberThenByText) {
    QStringList items = GetParam().given;
    QuickSort(items, 0, items.size() - 1);
    EXPECT_EQ(items, GetParam().sorted);
}

// Every case also checks that the sort neither loses nor repeats an item.
INSTANTIATE_TEST_SUITE_P(
    Lists, QuickSortTest,
    ::testing::Values(SortCase{"NumberNotText",
                               {"Dev (COM10)", "Dev (COM2)", "Dev (COM1)"},
                               {"Dev (COM1)", "Dev (COM2)", "Dev (COM10)"}},
                      SortCase{"PivotMovedToTheFront",
                               {"(COM3)", "(COM1)", "(COM2)"},
                               {"(COM1)", "(COM2)", "(COM3)"}},
                      SortCase{"UnreadableNumbersLastInTextOrder",
                               {"Z (COMX)", "B (COM2)", "A (nothing)", "C (COM1)"},
                               {"C (COM1)", "B (COM2)", "A (nothing)", "Z (COMX)"}},
                      SortCase{"AllUnreadable", {"b", "a", "c"}, {"a", "b", "c"}},
                      SortCase{"LinuxNames",
                               {"Serial Port (ttyS10)", "FT232R (ttyUSB1)", "Serial Port (ttyS2)",
                                "Arduino (ttyACM0)"},
                               {"Arduino (ttyACM0)", "FT232R (ttyUSB1)", "Serial Port (ttyS2)",
                                "Serial Port (ttyS10)"}},
                      SortCase{"EqualNumbersByText",
                               {"Serial Port (ttyS0)", "Simulated AIS unit (ttySIM0)",
                                "FT232R (ttyUSB0)", "Arduino (ttyACM0)"},
                               {"Arduino (ttyACM0)", "FT232R (ttyUSB0)", "Serial Port (ttyS0)",
                                "Simulated AIS unit (ttySIM0)"}},
                      SortCase{"NineBeforeTen",
                               {"FT232R (ttyUSB10)", "FT232R (ttyUSB9)", "Serial Port (ttyS11)",
                                "FT232R (ttyUSB8)", "Serial Port (ttyS99)", "Serial Port (ttyS9)"},
                               {"FT232R (ttyUSB8)", "FT232R (ttyUSB9)", "Serial Port (ttyS9)",
                                "FT232R (ttyUSB10)", "Serial Port (ttyS11)",
                                "Serial Port (ttyS99)"}},
                      SortCase{"RepeatedTextsKept",
                               {"(COM2)", "(COM1)", "(COM2)", "(COM1)"},
                               {"(COM1)", "(COM1)", "(COM2)", "(COM2)"}},
                      SortCase{"Single", {"(COMX)"}, {"(COMX)"}}, SortCase{"Empty", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With bounds 1 and 2, only the middle two items swap, and COM9 and COM1 stay where they are.
TEST(QuickSort, SortsOnlyTheGivenRange) {
    QStringList items{"(COM9)", "(COM3)", "(COM2)", "(COM1)"};
    QuickSort(items, 1, 2);
    EXPECT_EQ(items, QStringList({"(COM9)", "(COM2)", "(COM3)", "(COM1)"}));
}

} // namespace

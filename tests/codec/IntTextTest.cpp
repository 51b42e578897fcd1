/*
 * Checks StrToInt and TryStrToInt on the same texts. Both accept optional leading spaces, one
 * optional sign and decimal digits within the 32-bit range. For anything else StrToInt raises
 * EConvertError and TryStrToInt returns false.
 */
#include "codec/IntText.h"

#include "codec/Exception.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct ReadCase {
    QString text;
    int32_t value;
};

// Prints the text in quotes so leading and trailing spaces show in a failing case.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << '"' << c.text.toStdString() << '"';
}

class ReadableText : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadableText, GivesItsValue) {
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().value);
    int32_t value = 0;
    // TryStrToInt reports success through its return value and writes the number into value.
    EXPECT_TRUE(TryStrToInt(GetParam().text, value));
    EXPECT_EQ(value, GetParam().value);
}

// The minimum is written -2147483647 - 1 because the literal 2147483648 does not fit in int.
// Leading zeros do not count toward overflow: twenty digits whose value is 2147483647 are read.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadableText,
    testing::Values(ReadCase{"0", 0}, ReadCase{"7", 7}, ReadCase{" 7", 7}, ReadCase{"   -12", -12},
                    ReadCase{"+5", 5}, ReadCase{"-3", -3}, ReadCase{"-0", 0}, ReadCase{"010", 10},
                    ReadCase{"2147483647", 2147483647}, ReadCase{"-2147483648", -2147483647 - 1},
                    ReadCase{"00000000002147483647", 2147483647}),
    [](const auto& info) { return CaseName({info.param.text.toStdString()}); });

struct Unreadable {
    QString text;
};

void PrintTo(const Unreadable& c, std::ostream* os) {
    *os << '"' << c.text.toStdString() << '"';
}

class UnreadableText : public testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableText, IsAConversionError) {
    // Failure is checked through both entry points; what TryStrToInt leaves in value is not
    // checked.
    int32_t value = 0;
    EXPECT_FALSE(TryStrToInt(GetParam().text, value));
    EXPECT_THROW(StrToInt(GetParam().text), EConvertError);
}

// Spaces are allowed only before the sign or digits, so a tab, a trailing space and a space after
// the sign are refused. Hex forms, non-ASCII digits, doubled signs and a decimal point are refused
// too. So are values one past either end of the range.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableText,
                         testing::ValuesIn(std::vector<Unreadable>{{""},
                                                                   {" "},
                                                                   {"+"},
                                                                   {"-"},
                                                                   {"1 "},
                                                                   {"1a"},
                                                                   {"- 1"},
                                                                   {"\t7"},
                                                                   {"2147483648"},
                                                                   {"-2147483649"},
                                                                   {"9999999999"},
                                                                   {"99999999999999999999999"},
                                                                   {"$1F"},
                                                                   {"0x1F"},
                                                                   {"x1F"},
                                                                   {"1F"},
                                                                   {QString::fromUtf8("١٢")},
                                                                   {QString::fromUtf8("１２")},
                                                                   {"++1"},
                                                                   {"+-1"},
                                                                   {"1.5"}}),
                         [](const auto& info) {
                             return CaseName({info.param.text.toStdString()});
                         });

TEST(StrToInt, ErrorMessageQuotesTheText) {
    try {
        StrToInt(QStringLiteral("1a"));
        FAIL() << "no error raised";
    } catch (const EConvertError& error) {
        // The exact wording, with the text in single quotes.
        EXPECT_EQ(error.Message(), QStringLiteral("'1a' is not a valid integer value"));
    }
}

} // namespace

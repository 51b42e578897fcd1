/*
 * Tests the MMSI rules. CheckMmsi first requires exactly nine characters, then converts them,
 * raising EConvertError if they are not all digits, then accepts only 200000000 through 799999999.
 * The file also checks the set_mmsi sentence that MmsiBody and Sentence build and the second
 * confirmation text.
 */
#include "shipdata/MmsiRules.h"

#include "codec/Exception.h"
#include "codec/Sentence.h"

#include <gtest/gtest.h>

namespace {

// Length is checked before conversion: ten full-width digits give WrongLength rather than an
// error. "000000000" and "020000000" are nine characters, but their values fall below 200000000.
TEST(CheckMmsi, AcceptsNineDigitsWithinTheRange) {
    const struct {
        const char* mmsi;
        MmsiCheck check;
    } cases[] = {
        {"20000000", MmsiCheck::WrongLength}, {"2000000000", MmsiCheck::WrongLength},
        {"", MmsiCheck::WrongLength},         {"１２３４５６７８９０", MmsiCheck::WrongLength},
        {"199999999", MmsiCheck::OutOfRange}, {"200000000", MmsiCheck::Acceptable},
        {"799999999", MmsiCheck::Acceptable}, {"800000000", MmsiCheck::OutOfRange},
        {"000000000", MmsiCheck::OutOfRange}, {"020000000", MmsiCheck::OutOfRange},
        {"999999999", MmsiCheck::OutOfRange}, {"431000001", MmsiCheck::Acceptable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mmsi);
        EXPECT_EQ(CheckMmsi(QString::fromUtf8(c.mmsi)), c.check);
    }
}

// Nine characters that are not all ASCII digits raise, including a leading blank or '+',
// hexadecimal forms and full-width digits. The message quotes the input exactly.
TEST(CheckMmsi, RaisesTheConversionErrorForNineCharactersThatAreNotAllDigits) {
    for (const char* mmsi : {" 20000000", "+20000000", "2000000 0", "$0BEBC200", "0x0BEBC20",
                             "20000000a", "１２３４５６７８９"}) {
        SCOPED_TRACE(mmsi);
        try {
            CheckMmsi(QString::fromUtf8(mmsi));
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& error) {
            EXPECT_EQ(
                error.Message(),
                QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(mmsi)));
        }
    }
}

// Sentence appends the checksum after '*' and a CR LF to the body MmsiBody builds.
TEST(MmsiSentence, CarriesTheTextAndAFixedZero) {
    EXPECT_EQ(Sentence(MmsiBody(QStringLiteral("200000000"))),
              QStringLiteral("$PSMT,0,0,0,0,set_mmsi 200000000,0*1F\r\n"));
}

TEST(MmsiSecondConfirmation, NamesTheMmsi) {
    EXPECT_EQ(MmsiSecondConfirmation(QStringLiteral("431000001")),
              QStringLiteral("MMSIを 431000001 で設定します。\r\n本当によろしいですか?"));
}

} // namespace

/*
 * Tests the rules for the ship data the user enters. FitsLength measures the raw text against a
 * rule's limit before escaping; HasSendableCharacters allows the blank through the tilde except
 * '@'; DistanceFits converts plain digits and compares them with a limit. SsdBody and VsdBody
 * build sentence bodies, to which Sentence adds the checksum.
 */
#include "shipdata/VesselRules.h"

#include "codec/Exception.h"
#include "codec/Sentence.h"

#include <gtest/gtest.h>

namespace {

TEST(FitsLength, CountsCharactersBeforeAnyEscape) {
    // Call signs fit up to seven characters and ship names up to twenty. Seven commas fit even
    // though each is escaped to three characters when sent.
    EXPECT_TRUE(FitsLength(QStringLiteral("ABC1234"), CallSignRule));
    EXPECT_FALSE(FitsLength(QStringLiteral("ABC12345"), CallSignRule));
    EXPECT_TRUE(FitsLength(QStringLiteral(",,,,,,,"), CallSignRule));
    EXPECT_TRUE(FitsLength(QString(20, u'^'), ShipNameRule));
    EXPECT_FALSE(FitsLength(QString(21, u'A'), ShipNameRule));
    EXPECT_TRUE(FitsLength(QString(), ShipNameRule));
}

TEST(HasSendableCharacters, TakesTheBlankToTheTildeButTheAtSign) {
    // An empty text passes. '@' is refused even though it lies within the allowed range, as are
    // control characters and non-ASCII ones.
    EXPECT_TRUE(HasSendableCharacters(QString()));
    EXPECT_TRUE(HasSendableCharacters(QStringLiteral(" !\"#$%&'()*+,-./09:;<=>?AZ[\\]^_`az{|}~")));
    for (const QString& text :
         {QStringLiteral("A\rB"), QStringLiteral("A\nB"), QStringLiteral("\t"), QString(QChar(0)),
          QString(QChar(127)), QStringLiteral("é"), QStringLiteral("Ａ"), QStringLiteral("船"),
          QStringLiteral("@"), QStringLiteral("SEA@STAR"), QStringLiteral("＠")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(HasSendableCharacters(text));
    }
}

TEST(DistanceFits, ComparesDigitsWithTheLimit) {
    const struct {
        const char* distance;
        int limit;
        bool fits;
    } cases[] = {{"511", 511, true},        {"512", 511, false}, {"63", 63, true},
                 {"64", 63, false},         {"0", 63, true},     {"0063", 63, true},
                 {"2147483647", 511, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(DistanceFits(QString::fromLatin1(c.distance), c.limit), c.fits);
    }
}

TEST(DistanceFits, RaisesForAnythingButDigits) {
    // Only plain digits convert: a sign, a blank on either side, hexadecimal, empty text and a
    // value past 2147483647 all raise.
    for (const char* distance : {"2147483648", "-1", "+5", " 5", "5 ", "x", "$1F", ""}) {
        SCOPED_TRACE(distance);
        EXPECT_THROW(DistanceFits(QString::fromLatin1(distance), 511), EConvertError);
    }
}

TEST(SsdBody, PutsTheEscapedTextsAndDistancesIntoTheirFields) {
    const VesselData data{
        QStringLiteral("JA1$"),
        QStringLiteral("A,B"),
        {QStringLiteral("010"), QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("3")},
        QString()};
    // '$' is escaped as ^24 and ',' as ^2C. Distances are copied as typed, "010" included, and the
    // empty ship type leaves its field blank.
    EXPECT_EQ(SsdBody(data), QStringLiteral("$U0SSD,JA1^24,A^2CB,010,5,2,3,,AI"));
}

TEST(StationAndVoyageSentences, MatchTheUnitsFormat) {
    const VesselData empty{
        QString(),
        QString(),
        {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")},
        QString()};
    VesselData pleasureCraft = empty;
    pleasureCraft.shipTypeRow = QStringLiteral("37 : Vessel- Pleasure craft");
    EXPECT_EQ(Sentence(SsdBody(empty)), QStringLiteral("$U0SSD,,,0,0,0,0,,AI*29\r\n"));
    // VSD carries the two-digit code at the start of the ship type row; an empty row leaves the
    // field empty.
    EXPECT_EQ(Sentence(VsdBody(pleasureCraft)), QStringLiteral("$U0VSD,37,,,,,,,,*0C\r\n"));
    EXPECT_EQ(Sentence(VsdBody(empty)), QStringLiteral("$U0VSD,,,,,,,,,*08\r\n"));
}

} // namespace

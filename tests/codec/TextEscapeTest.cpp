#include "codec/TextEscape.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapeReserved, WritesReservedCharactersAsHexCodes) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {{",", "^2C"},
                 {"*", "^2A"},
                 {"$", "^24"},
                 {"!", "^21"},
                 {"\\", "^5C"},
                 {"^", "^5E"},
                 {"~", "^7E"},
                 {"SEA, STAR*", "SEA^2C STAR^2A"},
                 {"ABC 1-2/3@+}", "ABC 1-2/3@+}"},
                 {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EscapeReserved(QString::fromLatin1(c.text)), QString::fromLatin1(c.escaped));
    }
}

// Either digit may come in either case, the high one as much as the low one.
TEST(UnescapeReserved, ReadsTheDigitsInEitherCase) {
    const struct {
        const char* escaped;
        QString text;
    } cases[] = {{"^2c^7e^5E^41", QStringLiteral(",~^A")},
                 {"^0D^00^FF", QString(QChar(13)) + QChar(0) + QChar(255)},
                 {"^a0", QString(QChar(0xA0))},
                 {"^A0", QString(QChar(0xA0))},
                 {"^fF^Ff^ff", QString(3, QChar(0xFF))},
                 {"^b1^Cd^e9", QString(QChar(0xB1)) + QChar(0xCD) + QChar(0xE9)},
                 {"X^d7Y", QStringLiteral("X") + QChar(0xD7) + QStringLiteral("Y")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(UnescapeReserved(QString::fromLatin1(c.escaped)), c.text);
    }
}

// A "^" followed by any two characters up to code 255: texts that look like
// escapes, such as "^41", come back as they were.
TEST(UnescapeReserved, UndoesEscapeReservedForEveryText) {
    for (char16_t first = 0; first < 256; ++first) {
        for (char16_t second = 0; second < 256; ++second) {
            const QString text = QStringLiteral("^") + QChar(first) + QChar(second);
            ASSERT_EQ(UnescapeReserved(EscapeReserved(text)), text)
                << int(first) << ' ' << int(second);
        }
    }
}

} // namespace

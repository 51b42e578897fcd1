/*
 * Sentence appends the body's checksum and CR LF; the checksums agree with those in the checksum
 * test.
 */
#include "codec/Sentence.h"

#include <gtest/gtest.h>

namespace {

TEST(Sentence, IsBodyChecksumAndCrLf) {
    EXPECT_EQ(Sentence(QStringLiteral("$U0AIQ,SMM")), QStringLiteral("$U0AIQ,SMM*43\r\n"));
    EXPECT_EQ(Sentence(QStringLiteral("$U0VSD,37,,,,,,,,")),
              QStringLiteral("$U0VSD,37,,,,,,,,*0C\r\n"));
}

} // namespace

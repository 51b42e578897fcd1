/*
 * A fresh LineState counts from zero; each IncSqId raises SqId by one, and SqidS keeps its decimal
 * text.
 */
#include "codec/LineState.h"

#include <gtest/gtest.h>

namespace {

TEST(SequenceCounter, CountsEverySentenceInDecimal) {
    LineState state;
    for (int i = 0; i < 5; ++i) {
        state.IncSqId();
    }
    EXPECT_EQ(state.SqId, 5);
    EXPECT_EQ(state.SqidS, QStringLiteral("5"));
    for (int i = 0; i < 7; ++i) {
        state.IncSqId();
    }
    EXPECT_EQ(state.SqidS, QStringLiteral("12"));
}

} // namespace

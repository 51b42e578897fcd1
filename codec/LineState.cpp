/*
 * Keeps the sentence counter and its decimal text in step.
 */
#include "codec/LineState.h"

void LineState::IncSqId() {
    ++SqId;
    SqidS = QString::number(SqId);
}

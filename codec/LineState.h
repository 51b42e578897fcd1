#pragma once

#include "codec/FieldSplitter.h"

#include <QString>
#include <cstdint>

// What the window keeps of its serial line between handlers: one is made with
// the window and lives as long as it does.
struct LineState {
    // Scratch text in which the start-up configuration, the queries and the MMSI
    // sentence are built before they are sent.
    QString SendData;
    // The characters of the line being received, without CR and LF.
    QString ReceiveData;
    // Sentences written since the window was created, and its decimal text.
    int32_t SqId = 0;
    QString SqidS = QStringLiteral("0");
    // The fields of the lines split so far; slot 0 holds the address field with its "$".
    TRxSlots RxCmdPrm;

    // Advances the counter by one after a sentence has been written and drained.
    void IncSqId();
};

/*
 * Cuts a received line into the slot table, writing each field through a bounds check so a line
 * with too many commas cannot run past the last slot.
 */
#include "codec/FieldSplitter.h"

namespace {

void SetSlot(TRxSlots& table, qsizetype index, const QString& text) {
    if (index < RxSlotCount) {
        table[index] = text;
    }
}

} // namespace

void DecCmdPrm(const QString& S, TRxSlots& table) {
    qsizetype slot = 0;
    qsizetype fieldStart = 0;
    for (qsizetype comma = S.indexOf(u','); comma >= 0; comma = S.indexOf(u',', fieldStart)) {
        SetSlot(table, slot++, S.mid(fieldStart, comma - fieldStart));
        fieldStart = comma + 1;
    }
    const QString lastField = S.mid(fieldStart);
    const qsizetype star = lastField.indexOf(u'*');
    // Without "*", e.g. "$A,B": slot 1 gets empty text and slot 2 gets "B"; "$A,B*7C" gives "B"
    // and "7C" instead.
    if (star < 0) {
        SetSlot(table, slot, QString());
        SetSlot(table, slot + 1, lastField);
        return;
    }
    SetSlot(table, slot, lastField.left(star));
    SetSlot(table, slot + 1, lastField.mid(star + 1));
}

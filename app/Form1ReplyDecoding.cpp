#include "app/Form1.h"
#include "codec/FieldSplitter.h"
#include "shipdata/ReadBackRules.h"
#include "shipdata/ReplyRules.h"
#include "shipdata/ShipTypeRows.h"

#include <QPushButton>

namespace {

// The MMSI box shows what the unit reports; a stored MMSI cannot be written
// again, so box and button are locked until the unit reports none.
void ApplyMmsiLock(TEdit& box, QPushButton& button, const QString& mmsi) {
    box.setText(mmsi);
    if (MmsiStored(mmsi)) {
        box.setEnabled(false);
        button.setEnabled(false);
        return;
    }
    box.setEnabled(true);
    button.setEnabled(true);
    box.clear();
}

} // namespace

void TForm1::DecodeRxData(const QString& S) {
    if (IsUnitSentence(S)) {
        ++Replies.sentences;
    }
    DecCmdPrm(S, Line.RxCmdPrm);
    const QString& address = Line.RxCmdPrm[0];
    if (address == QStringLiteral("$AISMM")) {
        ApplyMmsiLock(*Edit111, *Button111, Line.RxCmdPrm[3]);
    }
    if (address == QStringLiteral("$AISSD")) {
        GetVesselData();
    }
    if (address == QStringLiteral("$AIVSD")) {
        GetVesselType();
    }
    HearReply(Replies, Line.RxCmdPrm);
}

void TForm1::GetVesselData() {
    Edit121->setText(GetVesselStr(Line.RxCmdPrm[1]));
    Edit122->setText(GetVesselStr(Line.RxCmdPrm[2]));
    Edit131->setText(GetVesselSize(Line.RxCmdPrm[3]));
    Edit132->setText(GetVesselSize(Line.RxCmdPrm[4]));
    Edit133->setText(GetVesselSize(Line.RxCmdPrm[5]));
    Edit134->setText(GetVesselSize(Line.RxCmdPrm[6]));
}

// The list holds the ship type rows and nothing else, so the rows are searched
// where they are kept rather than copied out of the list for every reply.
void TForm1::GetVesselType() {
    ComboBox123->setCurrentIndex(
        ShipTypeRowFor(ShipTypeRows, Line.RxCmdPrm[1], ShipTypeRowOfCode(DefaultShipTypeCode)));
}

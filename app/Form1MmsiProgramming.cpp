#include "app/Form1.h"
#include "codec/Sentence.h"
#include "platform/MessageDlg.h"
#include "shipdata/MmsiRules.h"

#include <QPushButton>

namespace {

bool Confirmed(const QString& question) {
    return MessageDlg(question, TMsgDlgType::mtWarning, mbYes | mbNo, 0, mbNo) == mrYes;
}

} // namespace

void TForm1::Button111Click(QObject*) {
    // Replies are decoded while the dialogs are open and may rewrite the box;
    // what the operator confirms and what is sent is the text of the click.
    const QString mmsi = Edit111->text();
    switch (CheckMmsi(mmsi)) {
    case MmsiCheck::WrongLength:
        WarningDlg(MmsiLengthWarning);
        return;
    case MmsiCheck::OutOfRange:
        WarningDlg(MmsiRangeWarning);
        return;
    case MmsiCheck::Acceptable:
        break;
    }
    if (!Confirmed(MmsiFirstConfirmation) || !Confirmed(MmsiSecondConfirmation(mmsi))) {
        return;
    }
    Line.SendData = Sentence(MmsiBody(mmsi));
    SendString(Line.SendData);
    Edit111->setEnabled(false);
    Button111->setEnabled(false);
    MessageDlg(MmsiSetNotice, TMsgDlgType::mtInformation, mbOK, 0, mbOK);
    GetVesselInfo();
}

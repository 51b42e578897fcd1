#include "app/Form1.h"
#include "codec/Sentence.h"
#include "platform/MessageDlg.h"
#include "shipdata/MmsiRules.h"
#include "shipdata/ReadBackRules.h"
#include "shipdata/ReplyRules.h"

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
    const int repliesAtClick = Replies.mmsiReplies;
    if (!Confirmed(MmsiFirstConfirmation) || !Confirmed(MmsiSecondConfirmation(mmsi))) {
        return;
    }
    // The unit takes one MMSI only: once it has reported one, sending another is futile.
    if (Replies.mmsiReplies > repliesAtClick && MmsiStored(Replies.mmsi)) {
        WarningDlg(MmsiAlreadyHeldWarning(Replies.mmsi));
        return;
    }
    Line.SendData = Sentence(MmsiBody(mmsi));
    SendString(Line.SendData);
    Edit111->setEnabled(false);
    Button111->setEnabled(false);
    const std::optional<QString> reported = ReadBackMmsi();
    if (const auto warning = MmsiReadBackWarning(mmsi, reported)) {
        WarningDlg(*warning);
        return;
    }
    MessageDlg(MmsiSetNotice, TMsgDlgType::mtInformation, mbOK, 0, mbOK);
}

// The MMSI the unit reports to a new round of queries; none when it does not answer,
// and then the box is opened again, as for a unit that holds none.
std::optional<QString> TForm1::ReadBackMmsi() {
    const int repliesBefore = Replies.mmsiReplies;
    GetVesselInfo();
    if (!WaitReply([&] { return Replies.mmsiReplies > repliesBefore; })) {
        Edit111->setEnabled(true);
        Button111->setEnabled(true);
        Edit111->clear();
        return std::nullopt;
    }
    return Replies.mmsi;
}

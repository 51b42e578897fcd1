#include "app/Form1.h"
#include "platform/LineAccess.h"
#include "platform/MessageDlg.h"
#include "shipdata/ReadBackRules.h"

#include <QPushButton>

namespace {

constexpr int32_t SetupBaudRate = 1200;
constexpr int32_t LineBaudRate = 38400;

void Connect(TForm1& form) {
    const SharedLineScan scan; // one look at the other processes for the three opens
    form.ComPortSetup(SetupBaudRate);
    form.WaitSlp(50);
    // The baud-rate list has no effect: the unit is always spoken to at 38400 baud.
    form.ComPortSetup(LineBaudRate);
    form.WaitSlp(50);
    form.ComPort1->Open();
    form.ComPort1->SetDTR(true);
    form.ComPort1->SetRTS(true);
    form.WaitSlp(50);
    form.Button1->setText(QStringLiteral("Disconnect"));
    const int heardBefore = form.Replies.sentences;
    form.SetDefautConfig();
    form.GetVesselInfo();
    form.GetVesselInfo();
    form.Button111->setEnabled(true);
    form.Button121->setEnabled(true);
    form.Button123->setEnabled(true);
    // The window stays connected, so that Read Data can be tried once the unit is on.
    const bool answered = form.WaitReply([&] { return form.Replies.sentences > heardBefore; });
    if (!answered && form.ComPort1->Connected()) {
        WarningDlg(NoAnswerWarning);
    }
}

void Disconnect(TForm1& form) {
    form.ComPort1->Close();
    form.Button1->setText(ConnectCaption);
    form.DataClearSub();
    form.Edit111->setEnabled(true);
    form.Edit111->setText(QString());
    form.Button111->setEnabled(false);
    form.Button121->setEnabled(false);
    form.Button123->setEnabled(false);
}

} // namespace

void TForm1::Button1Click(QObject*) {
    if (Button1->text() == ConnectCaption)
        Connect(*this);
    else
        Disconnect(*this);
}

#include "app/Form1.h"
#include "codec/LineAssembler.h"
#include "link/PortRules.h"
#include "link/WaitRules.h"
#include "platform/Clock.h"

namespace {

// The read time-out the line settings carry, in milliseconds.
constexpr int ComTot = 1000;

// How long the unit may take to answer, in milliseconds. At 38400 baud (10 bits
// a character) the longest sentence, 82 characters, takes 21 ms on the line, so
// the three replies to one round of queries take at most 64 ms; a unit answers a
// query within a few tens of milliseconds. 500 ms holds both several times over
// and is still too short for the operator to wait on.
constexpr uint32_t ReplyTime = 500;

} // namespace

void TForm1::ComPortSetup(int32_t BaudRate) {
    TComPortSettings settings = ComPort1->Settings();
    settings.Port = PortNameOfItem(ComboBox1->currentText());
    settings.BaudRate = BaudRate;
    settings.DataBits = 8;
    settings.Parity = TParityBits::prNone;
    settings.StopBits = TStopBits::sbOneStopBit;
    settings.XonXoffOut = false;
    settings.ReadTotalConstant = ComTot;
    ComPort1->SetSettings(settings);
    ComPort1->Open();
    ComPort1->Close();
}

uint32_t TForm1::Timeout_Set(uint32_t time) {
    return DeadlineAfter(GetTickCount(), time);
}

bool TForm1::Timeout_Chk(uint32_t time) {
    return DeadlinePassed(time, GetTickCount());
}

void TForm1::WaitSlp(uint32_t time) {
    const uint32_t wtime = Timeout_Set(time);
    while (!Timeout_Chk(wtime)) {
        Sleep(1);
        ProcessMessages();
    }
}

bool TForm1::WaitReply(const std::function<bool()>& arrived) {
    const uint32_t wtime = Timeout_Set(ReplyTime);
    while (!arrived() && !Timeout_Chk(wtime)) {
        WaitSlp(0);
    }
    return arrived();
}

bool TForm1::SendString(const QString& S) {
    ComPort1->WriteStr(S);
    while (ComPort1->OutputCount() != 0)
        WaitSlp(0);
    Line.IncSqId();
    return true;
}

// The one failure policy for received characters: nothing is shown and nothing
// escapes into the port's event delivery. A failed read ends its delivery (later
// deliveries still come), as does any other failure outside a line's decoding; a
// line that fails to decode ends only itself, and the lines after it are decoded.
void TForm1::ComPort1RxChar(QObject*, int Count) noexcept {
    try {
        QString RxS;
        ComPort1->ReadStr(RxS, Count);
        for (QChar c : RxS) {
            QString line;
            switch (AssembleChar(c, Line.ReceiveData, line)) {
            case RxCharKind::LineFeed:
                Sleep(1);
                break;
            case RxCharKind::LineEnd:
                try {
                    DecodeRxData(line);
                } catch (const std::exception&) {
                }
                break;
            case RxCharKind::Appended:
                break;
            }
        }
    } catch (...) {
    }
}

#include "tests/faults/FaultWindow.h"

#include "codec/LineState.h"
#include "link/SimulatedUnits.h"
#include "platform/Clock.h"
#include "platform/SerialComPort.h"
#include "tests/faults/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

int DescriptorsOf(const QString& device) {
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd :
         fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget();
        if (target == device || target == device + QStringLiteral(" (deleted)"))
            ++count;
    }
    return count;
}

SlowDrainPort::SlowDrainPort(std::unique_ptr<TComPort> real) : real_(std::move(real)) {
    real_->OnRxChar = [this](int count) {
        ++deliveries;
        if (OnRxChar)
            OnRxChar(count);
    };
}

void SlowDrainPort::SetSettings(const TComPortSettings& settings) {
    real_->SetSettings(settings);
}
const TComPortSettings& SlowDrainPort::Settings() const {
    return real_->Settings();
}
void SlowDrainPort::Open() {
    real_->Open();
}
void SlowDrainPort::Close() {
    real_->Close();
}
bool SlowDrainPort::Connected() const {
    return real_->Connected();
}
void SlowDrainPort::SetDTR(bool on) {
    real_->SetDTR(on);
}
void SlowDrainPort::SetRTS(bool on) {
    real_->SetRTS(on);
}
int SlowDrainPort::WriteStr(const QString& S) {
    const int written = real_->WriteStr(S);
    pending_ = drainPolls;
    return written;
}
int SlowDrainPort::OutputCount() {
    const int queued = real_->OutputCount();
    if (pending_ == 0)
        return queued;
    --pending_;
    ++polls_;
    if (onPendingPoll)
        onPendingPoll(polls_);
    return queued + 1;
}
int SlowDrainPort::ReadStr(QString& RxS, int Count) {
    return real_->ReadStr(RxS, Count);
}

FaultWindow::FaultWindow()
    : peer(std::make_unique<PtyPeer>()), device(peer->DevicePath()),
      port(new SlowDrainPort(CreateSerialComPort(SimulatedUnitDevice))),
      owner(std::make_unique<TForm1>(std::unique_ptr<TComPort>(port))), form(*owner) {
    units.Publish(*peer, QStringLiteral("ttySIM0"));
    form.GetSerialPort();
    form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(UnitItem));
}

FaultWindow::~FaultWindow() {
    owner.reset();
    SetWaitHooks({});
}

void FaultWindow::PullCable() {
    peer->Received(); // what has reached the unit so far stays recorded
    peer->HangUp();
    QFile::remove(SimulatedUnitFolder() + QStringLiteral("/ttySIM0"));
}

void FaultWindow::Replug() {
    peer = std::make_unique<PtyPeer>();
    device = peer->DevicePath();
    units.Publish(*peer, QStringLiteral("ttySIM0"));
}

bool FaultWindow::Connect() {
    const qsizetype before = peer->Received().size();
    const int first = form.Line.SqId;
    const qsizetype shownBefore = dialogs.size();
    form.Button1->click();
    if (dialogs.mid(shownBefore) == QStringList{Warning(NoAnswerText)})
        dialogs.removeLast();
    return dialogs.size() == shownBefore &&
           peer->WaitForReceived(before + ConnectTraffic(first).size());
}

bool FaultWindow::PortHoldsLine() const {
    return DescriptorsOf(device) > 0;
}

void FaultWindow::Destroy() {
    form.close();
    owner.reset();
}

QStringList FaultWindow::SetAndReadEnabled() const {
    QStringList enabled;
    if (form.Button111->isEnabled())
        enabled << QStringLiteral("Button111");
    if (form.Button121->isEnabled())
        enabled << QStringLiteral("Button121");
    if (form.Button123->isEnabled())
        enabled << QStringLiteral("Button123");
    return enabled;
}

void FaultWindow::ClickSoon(QPushButton* button) {
    QMetaObject::invokeMethod(
        button, [button] { button->click(); }, Qt::QueuedConnection);
}

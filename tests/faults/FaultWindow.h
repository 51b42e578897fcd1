#pragma once

#include "app/Form1.h"
#include "platform/MessageDlg.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/Pump.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Recorders.h"
#include "tests/support/SimulatedUnitFolderScope.h"
#include "tests/support/Traffic.h"
#include "tests/support/VirtualClock.h"

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

inline const QString UnitItem = QStringLiteral("Simulated AIS unit (ttySIM0)");
inline const QByteArray Queries = "$U0AIQ,SMM*43\r\n$U0AIQ,SSD*54\r\n$U0AIQ,VSD*51\r\n";
inline const QByteArray StaticData = "$AISSD,ABC1234,TEST SHIP@@@@@@@@@@@,010,5,2,3,0,AI*41\r\n";

// This process's open descriptors of a device node (also once the node is gone).
int DescriptorsOf(const QString& device);

// The real component, with an output queue that the driver empties slowly: after
// each write it reports bytes pending for `drainPolls` polls (after asking the
// real component, whose failures come first). Counts the deliveries of received
// characters.
class SlowDrainPort : public TComPort {
public:
    explicit SlowDrainPort(std::unique_ptr<TComPort> real);
    void SetSettings(const TComPortSettings& settings) override;
    const TComPortSettings& Settings() const override;
    void Open() override;
    void Close() override;
    bool Connected() const override;
    void SetDTR(bool on) override;
    void SetRTS(bool on) override;
    int WriteStr(const QString& S) override;
    int OutputCount() override;
    int ReadStr(QString& RxS, int Count) override;

    int drainPolls = 0;
    std::function<void(int poll)> onPendingPoll; // poll: counted from 1 over all writes
    int deliveries = 0;

private:
    std::unique_ptr<TComPort> real_;
    int pending_ = 0;
    int polls_ = 0;
};

// The window on its real serial port component; a pseudo-terminal plays the unit,
// chosen in the port list as the simulated unit ttySIM0. Dialogs are answered by
// `answer` (Yes to questions, OK otherwise) and recorded; error boxes are recorded.
class FaultWindow : public WindowRecorders {
public:
    FaultWindow();
    ~FaultWindow();

    // The cable is pulled: the unit's end hangs up and its device is no longer
    // listed, so that a pseudo-terminal that later gets the same number is not it.
    void PullCable();
    // A fresh pseudo-terminal takes the place of the simulated unit.
    void Replug();
    // Clicks Connect and waits until the whole connect traffic has reached the unit.
    // The pseudo-terminal answers nothing unless a test makes it, so the connect may
    // end with the no-answer warning: it is taken off the recorded dialogs, and any
    // other dialog of the connect fails it.
    bool Connect();
    // The port component holds the line's device open.
    bool PortHoldsLine() const;
    // Closes and destroys the window, as the program does when its loop ends.
    void Destroy();

    QStringList SetAndReadEnabled() const;
    static void ClickSoon(QPushButton* button);

    SimulatedUnitFolderScope units;
    std::unique_ptr<PtyPeer> peer;
    QString device;
    SlowDrainPort* port;
    std::unique_ptr<TForm1> owner;
    TForm1& form;
};

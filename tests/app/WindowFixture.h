#pragma once

#include "app/Form1.h"
#include "platform/MessageDlg.h"
#include "tests/support/AnsweringUnit.h"
#include "tests/support/FakeComPort.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Recorders.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

inline const QByteArray Queries = "$U0AIQ,SMM*43\r\n$U0AIQ,SSD*54\r\n$U0AIQ,VSD*51\r\n";

// The window on a connected stand-in port with its Set and Read buttons enabled.
// Dialogs and error boxes are recorded; each dialog is answered by `answer`. No
// unit answers on the line until AnswerAsUnit puts one there.
class ShipDataWindow : public testing::Test, protected WindowRecorders {
protected:
    ShipDataWindow();
    ~ShipDataWindow() override;

    // Answers the dialogs in turn from `results`; OK for any beyond them.
    void AnswerInTurn(std::vector<int> results);
    // Delivers the bytes of one line, CR LF added, as the line would.
    void Receive(const QByteArray& line);
    // Puts a fresh simulated unit on the line in place of any before it.
    void AnswerAsUnit(const UnitData& data = {}, const UnitFaults& faults = {});

    FakeComPort* port;
    TForm1 form;
    std::optional<AnsweringUnit> unit;
};

/*
 * Checks that Return on a focused button does what a click does, for five buttons. Each case opens
 * or closes the port as its action needs and starts from empty records of writes, dialogs and
 * errors.
 */
#include "tests/app/MainWindowFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// Read Data is expected to write these three queries twice.
const QByteArray ReadBack = "$U0AIQ,SMM*43\r\n$U0AIQ,SSD*54\r\n$U0AIQ,VSD*51\r\n";

// Enter on a button that has the focus presses it, as on Windows: what the
// operator then meets is what a click brings.
TEST_F(MainWindowTest, EnterPressesTheFocusedButton) {
    TComPortSettings settings;
    settings.Port = QStringLiteral("ttyS0");
    const struct {
        const char* button;
        bool portOpen;
        std::function<void()> expectPressed;
    } cases[] = {
        {"Button122", false, [&] { EXPECT_EQ(form.Edit121->text(), QString()); }},
        {"Button123", true, [&] { EXPECT_EQ(port->written, ReadBack + ReadBack); }},
        {"Button121", true, [&] { EXPECT_TRUE(port->written.startsWith("$U0SSD,JA1,")); }},
        {"Button111", false,
         [&] {
             EXPECT_EQ(dialogs, QStringList{Warning(QStringLiteral(
                                    "MMSIの桁数が間違っています。\r\nMMSIの桁数は９桁です。"))});
         }},
        {"Button1", false,
         [&] {
             EXPECT_EQ(errors, QStringList{QStringLiteral("Unable to open com port (Error: 2)")});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        port->SetSettings(settings);
        if (c.portOpen)
            port->Open();
        else
            port->Close();
        port->written.clear();
        dialogs.clear();
        errors.clear();
        // The set and read buttons are enabled here directly, since no connect takes place.
        EnableSetAndReadButtons();
        form.Edit121->setText(QStringLiteral("JA1"));
        // A one-digit MMSI, so the MMSI set stops at the length warning; "JA1" is the call sign
        // the vessel set sends.
        form.Edit111->setText(QStringLiteral("1"));
        Control(QString::fromLatin1(c.button))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        c.expectPressed();
    }
}
} // namespace

#include "app/Form1.h"
#include "tests/support/FakeComPort.h"
#include "tests/support/QStringPrinter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// What the operator reads in the real dialogs and the real error box.
namespace {

class MessageTextTest : public testing::Test {
protected:
    MessageTextTest() : port(new FakeComPort), form(std::unique_ptr<TComPort>(port)) {
        TComPortSettings settings;
        settings.Port = QStringLiteral("ttyS0");
        port->SetSettings(settings);
        port->Open();
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        QObject::connect(&reader, &QTimer::timeout, [this] { readAndCloseOpenBox(); });
        reader.start(10);
    }

    // The text the open box shows, read from its label; OK or No closes it.
    void readAndCloseOpenBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        shown << (label ? label->text() : QString());
        QAbstractButton* no = box->button(QMessageBox::No);
        (no ? no : box->buttons().front())->click();
    }

    // Set of either group, clickable as at the end of a connect.
    void clickSet(QPushButton* set) {
        set->setEnabled(true);
        QTest::mouseClick(set, Qt::LeftButton);
    }

    FakeComPort* port;
    TForm1 form;
    QTimer reader;
    QStringList shown;
};

// The unit reports an MMSI of nine characters with a zero byte among them;
// Set reaches the conversion error, which names the whole text.
TEST_F(MessageTextTest, ErrorBoxShowsAMessageHoldingANulWhole) {
    port->Receive(QByteArray("$AISMM,,,4310") + '\0' + QByteArray("0001,,*00\r\n"));
    ASSERT_EQ(form.Edit111->text().size(), 9);
    clickSet(form.Button111);
    const QString expected =
        QStringLiteral("'4310") + QChar(0) + QStringLiteral("0001' is not a valid integer value.");
    EXPECT_EQ(shown, QStringList{expected});
}

TEST_F(MessageTextTest, CharacterWarningNamesEachInvisibleCharacterByPlaceAndCode) {
    const struct {
        const char* name;
        QByteArray reply; // fills the boxes as the unit's data
        QStringList warnings;
    } cases[] = {
        {"DEL in the call sign",
         "$AISSD,JA1\x7f,SEA,1,2,3,4,0,AI*00\r\n",
         {QStringLiteral("Callsignに使用できない文字が含まれています。\n"
                         "4文字目に見えない文字があります（文字コード 127、16進 7F）。")}},
        {"a control code escaped in the ship name",
         "$AISSD,JA1,SEA^9BSTAR,1,2,3,4,0,AI*00\r\n",
         {QStringLiteral("船名に使用できない文字が含まれています。\n"
                         "4文字目に見えない文字があります（文字コード 155、16進 9B）。")}},
        {"a no-break space escaped in the ship name, beside a visible refusal",
         "$AISSD,JA1,^E9T^A0E,1,2,3,4,0,AI*00\r\n",
         {QStringLiteral("船名に使用できない文字が含まれています。\n"
                         "3文字目に見えない文字があります（文字コード 160、16進 A0）。")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        port->Receive(c.reply);
        clickSet(form.Button121);
        EXPECT_EQ(shown, c.warnings);
        EXPECT_FALSE(port->written.contains("$U0SSD"));
    }
}
} // namespace

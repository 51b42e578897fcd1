// The port list on Windows, filled for real through the Setup API from device nodes
// this test creates in the system's device registry (under Wine: in the run's own
// prefix, which is thrown away after the run).
#include "app/Form1.h"
#include "platform/SerialPortList.h"
#include "tests/support/FakeComPort.h"
#include "tests/support/OpenedList.h"
#include "tests/support/QStringPrinter.h"
#include "tests/windows/PortNodes.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

constexpr unsigned long RegDword = 4;

// In the order the Setup API enumerates them (the order of creation): the readable
// ones by COM number 10, 2, 5 and 1; between them nodes a broken or foreign driver
// leaves, which the list must skip.
const PortNode Nodes[] = {
    {L"USB Serial Device (COM10)", L"COM10"},
    {std::nullopt, L"COM4"},
    {L"Prolific USB-to-Serial Comm Port (COM2)", L"COM2"},
    {L"No port name (COM6)", std::nullopt},
    {L"Number as port name (COM7)", L"COM7", RegDword},
    {L"Lower-case port name (com5)", L"com5"},
    {L"Printer Port (LPT1)", L"LPT1"},
    {L"Letters (COMX)", L"COMX"},
    {L"Prefix alone (COM)", L"COM"},
    {L"Communications Port (COM1)", L"COM1"},
};

class WindowsPortList : public testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const PortNode& node : Nodes)
            ASSERT_EQ(CreatePortNode(node), std::wstring());
    }

    WindowsPortList() : form(std::make_unique<FakeComPort>()) {
        form.show();
        QApplication::processEvents();
    }

    QStringList OpenPortList() {
        form.ComboBox1->showPopup();
        QApplication::processEvents();
        QStringList rows;
        for (int row = 0; row < form.ComboBox1->count(); ++row)
            rows << form.ComboBox1->itemText(row);
        return rows;
    }

    TForm1 form;
};

TEST_F(WindowsPortList, TheSystemGivesEveryNodeWithAFriendlyNameAndATextPortName) {
    QStringList seen;
    for (const SerialPortEntry& port : SystemSerialPorts())
        seen << port.description + u'=' + port.portName;
    EXPECT_EQ(seen, QStringList({"USB Serial Device (COM10)=COM10",
                                 "Prolific USB-to-Serial Comm Port (COM2)=COM2",
                                 "Lower-case port name (com5)=com5", "Printer Port (LPT1)=LPT1",
                                 "Letters (COMX)=COMX", "Prefix alone (COM)=COM",
                                 "Communications Port (COM1)=COM1"}));
}

TEST_F(WindowsPortList, ShowsTheComPortsByFriendlyNameInTheOrderOfTheirNumbers) {
    EXPECT_EQ(OpenPortList(),
              QStringList({"Communications Port (COM1)", "Prolific USB-to-Serial Comm Port (COM2)",
                           "Lower-case port name (com5)", "USB Serial Device (COM10)"}));
    EXPECT_EQ(form.ComboBox1->currentText(), QString());
}

TEST_F(WindowsPortList, OpensTwiceAsWideAsTheBox) {
    OpenPortList();
    EXPECT_EQ(form.ComboBox1->width(), 214);
    EXPECT_EQ(OpenedList::Geometry(*form.ComboBox1).width(), 428);
}

TEST_F(WindowsPortList, OpeningAgainClearsTheChoice) {
    OpenPortList();
    form.ComboBox1->setCurrentIndex(1);
    form.ComboBox1->hidePopup();
    ASSERT_EQ(form.ComboBox1->currentText(),
              QStringLiteral("Prolific USB-to-Serial Comm Port (COM2)"));
    EXPECT_EQ(OpenPortList().size(), 4);
    EXPECT_EQ(form.ComboBox1->currentText(), QString());
}

} // namespace

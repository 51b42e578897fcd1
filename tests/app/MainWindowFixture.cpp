/*
 * Builds the main window for each test. It registers the window fonts once per process and hands
 * the form a FakeComPort that the fixture keeps a raw pointer to. It then lists the controls by
 * their layout names and shows and activates the window. Dialogs are answered No through the
 * inherited dialog recorder. Control, ControlNames and FocusName all read the same ordered name
 * list, so a control left out of it is unknown to all three.
 */
#include "tests/app/MainWindowFixture.h"

#include "app/Form1Fonts.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// The program makes its faces available before it builds the window.
bool registerWindowFontsOnce() {
    // The comma expression runs RegisterWindowFonts only on the first call; the function-local
    // static is initialised once, and later fixtures just get the stored true.
    static const bool registered = (RegisterWindowFonts(), true);
    return registered;
}
} // namespace

// Members are built in declaration order, so fontsRegistered_ comes before form and the fonts
// exist before the window is built. The WindowRecorders base is built before form and destroyed
// after it. The form owns the FakeComPort through the unique_ptr, while port is a non-owning
// pointer that stays valid only while form lives. controls_ is declared last, so it copies widget
// pointers from a form that is already constructed.
MainWindowTest::MainWindowTest()
    : fontsRegistered_(registerWindowFontsOnce()), port(new FakeComPort),
      form(std::unique_ptr<TComPort>(port)), controls_{
                                                 {QStringLiteral("Image1"), form.Image1},
                                                 {QStringLiteral("Panel1"), form.Panel1},
                                                 {QStringLiteral("GroupBox11"), form.GroupBox11},
                                                 {QStringLiteral("Label111"), form.Label111},
                                                 {QStringLiteral("Edit111"), form.Edit111},
                                                 {QStringLiteral("Button111"), form.Button111},
                                                 {QStringLiteral("GroupBox12"), form.GroupBox12},
                                                 {QStringLiteral("Label121"), form.Label121},
                                                 {QStringLiteral("Edit121"), form.Edit121},
                                                 {QStringLiteral("Label122"), form.Label122},
                                                 {QStringLiteral("Edit122"), form.Edit122},
                                                 {QStringLiteral("Label123"), form.Label123},
                                                 {QStringLiteral("ComboBox123"), form.ComboBox123},
                                                 {QStringLiteral("Label131"), form.Label131},
                                                 {QStringLiteral("Edit131"), form.Edit131},
                                                 {QStringLiteral("Label132"), form.Label132},
                                                 {QStringLiteral("Edit132"), form.Edit132},
                                                 {QStringLiteral("Label133"), form.Label133},
                                                 {QStringLiteral("Edit133"), form.Edit133},
                                                 {QStringLiteral("Label134"), form.Label134},
                                                 {QStringLiteral("Edit134"), form.Edit134},
                                                 {QStringLiteral("Image13"), form.Image13},
                                                 {QStringLiteral("Label135"), form.Label135},
                                                 {QStringLiteral("Button122"), form.Button122},
                                                 {QStringLiteral("Button123"), form.Button123},
                                                 {QStringLiteral("Button121"), form.Button121},
                                                 {QStringLiteral("Panel2"), form.Panel2},
                                                 {QStringLiteral("Label1"), form.Label1},
                                                 {QStringLiteral("ComboBox1"), form.ComboBox1},
                                                 {QStringLiteral("Label2"), form.Label2},
                                                 {QStringLiteral("ComboBox2"), form.ComboBox2},
                                                 {QStringLiteral("Button1"), form.Button1}} {
    // Set after the form exists but before it is shown, so every dialog opened from here on is
    // answered mrNo.
    dialogRecorder.answer = [](const MessageDlgRequest&) { return int(mrNo); };
    form.show();
    form.activateWindow();
    // EXPECT rather than ASSERT, since a fatal assertion cannot return from a constructor; a
    // window that never becomes active fails the test but lets it run on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
}

MainWindowTest::~MainWindowTest() = default;

// Linear search with exact name comparison, where the first match wins. An unknown name records a
// non-fatal failure and yields nullptr, so a caller that dereferences the result must handle that.
QWidget* MainWindowTest::Control(const QString& name) const {
    for (const auto& [controlName, widget] : controls_) {
        if (controlName == name)
            return widget;
    }
    ADD_FAILURE() << "no control " << name.toStdString();
    return nullptr;
}

// Names come back in initializer-list order, which follows the layout: Image1 first, then Panel1,
// down to Button1.
QStringList MainWindowTest::ControlNames() const {
    QStringList names;
    for (const auto& control : controls_)
        names << control.first;
    return names;
}

// Compares each listed widget with the application's focus widget; a focused widget outside the
// list gives "none", as does no focus at all.
QString MainWindowTest::FocusName() const {
    for (const auto& [name, widget] : controls_) {
        if (widget == QApplication::focusWidget())
            return name;
    }
    return QStringLiteral("none");
}

// Only Button111, Button121 and Button123 are enabled; Button122 keeps whatever state it had.
void MainWindowTest::EnableSetAndReadButtons() {
    for (QPushButton* button : {form.Button111, form.Button121, form.Button123})
        button->setEnabled(true);
}

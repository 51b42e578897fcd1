/*
 * Checks MessageDlg in two ways: through the responder seam, which receives the request and
 * answers without a window, and by showing the real QMessageBox and acting on it from a zero-delay
 * timer. The three rows of dialogForms drive both parameterised suites. Each row pairs the request
 * arguments with the title, icon, captions and default caption the shown box must have. Further
 * tests cover the Yes answer, buttons drawn without stock icons under a style that offers them,
 * and text split by CR LF.
 */
#include "platform/MessageDlg.h"

#include "tests/support/QStringPrinter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {
// The first four fields after name are the arguments passed to MessageDlg. The rest describe what
// the shown box must look like, with captions in order from left to right.
struct DialogForm {
    const char* name;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    TMsgDlgBtn defaultButton;
    QString title;
    QMessageBox::Icon icon;
    QStringList captions;
    QString defaultCaption;
};

// The three forms the program shows.
const DialogForm dialogForms[] = {
    {"WarningOk",
     TMsgDlgType::mtWarning,
     mbOK,
     mbOK,
     QStringLiteral("Warning"),
     QMessageBox::Warning,
     {QStringLiteral("OK")},
     QStringLiteral("OK")},
    {"WarningYesNo",
     TMsgDlgType::mtWarning,
     mbYes | mbNo,
     mbNo,
     QStringLiteral("Warning"),
     QMessageBox::Warning,
     {QStringLiteral("&Yes"), QStringLiteral("&No")},
     QStringLiteral("&No")},
    {"InformationOk",
     TMsgDlgType::mtInformation,
     mbOK,
     mbOK,
     QStringLiteral("Information"),
     QMessageBox::Information,
     {QStringLiteral("OK")},
     QStringLiteral("OK")},
};

std::string formName(const testing::TestParamInfo<DialogForm>& info) {
    return info.param.name;
}

class MessageDlgSeamTest : public testing::TestWithParam<DialogForm> {
protected:
    // Clearing the responder keeps later tests, which need the real dialog, from being answered by
    // it.
    void TearDown() override { SetMessageDlgResponder({}); }
};

// The responder answers mrNo for every form, so MessageDlg must return whatever the responder
// gives, even for the OK-only forms.
TEST_P(MessageDlgSeamTest, ResponderReceivesTheRequestAndAnswersIt) {
    std::optional<MessageDlgRequest> asked;
    SetMessageDlgResponder([&](const MessageDlgRequest& request) {
        asked = request;
        return int(mrNo);
    });
    const DialogForm& form = GetParam();
    EXPECT_EQ(MessageDlg(QStringLiteral("text"), form.type, form.buttons, 0, form.defaultButton),
              mrNo);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->text, QStringLiteral("text"));
    EXPECT_EQ(asked->type, form.type);
    EXPECT_EQ(asked->buttons, form.buttons);
    EXPECT_EQ(asked->defaultButton, form.defaultButton);
}

INSTANTIATE_TEST_SUITE_P(Forms, MessageDlgSeamTest, testing::ValuesIn(dialogForms), formName);

TEST(WarningDlg, IsAWarningWithOkAlone) {
    std::optional<MessageDlgRequest> asked;
    SetMessageDlgResponder([&](const MessageDlgRequest& request) {
        asked = request;
        return int(mrOk);
    });
    WarningDlg(QStringLiteral("text"));
    SetMessageDlgResponder({});
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->text, QStringLiteral("text"));
    EXPECT_EQ(asked->type, TMsgDlgType::mtWarning);
    EXPECT_EQ(asked->buttons, int(mbOK));
    EXPECT_EQ(asked->defaultButton, mbOK);
}

// Returns the first visible top-level QMessageBox, or null when none is open.
QMessageBox* openMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Shows the real dialog and hands it to act once it is open; act must close it.
int showDialog(const DialogForm& form, const std::function<void(QMessageBox&)>& act,
               const QString& text = QStringLiteral("text")) {
    // Registered before MessageDlg blocks, so it fires inside the dialog's event loop. The box
    // must already be the active modal widget when act runs.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = openMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), box);
        act(*box);
    });
    return MessageDlg(text, form.type, form.buttons, 0, form.defaultButton);
}

// Sorting by x gives the order the user sees, which buttons() need not follow.
QStringList captionsLeftToRight(QMessageBox& box) {
    QList<QAbstractButton*> buttons = box.buttons();
    std::sort(buttons.begin(), buttons.end(),
              [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    QStringList captions;
    for (QAbstractButton* button : buttons)
        captions << button->text();
    return captions;
}

class MessageDlgShownTest : public testing::TestWithParam<DialogForm> {};

// The default button must hold the keyboard focus, not just carry the default mark.
TEST_P(MessageDlgShownTest, ShowsKindTitleIconButtonsAndFocusedDefault) {
    const DialogForm& form = GetParam();
    showDialog(form, [&](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), form.title);
        EXPECT_EQ(box.icon(), form.icon);
        EXPECT_TRUE(box.isModal());
        EXPECT_EQ(captionsLeftToRight(box), form.captions);
        ASSERT_NE(box.defaultButton(), nullptr);
        EXPECT_EQ(box.defaultButton()->text(), form.defaultCaption);
        EXPECT_EQ(box.focusWidget(), static_cast<QWidget*>(box.defaultButton()));
        box.defaultButton()->click();
    });
}

// Escape presses No where there is one, else OK; closing the dialog from the
// window manager's title bar presses nothing and answers Cancel.
TEST_P(MessageDlgShownTest, EscapeAnswersNoWhereThereIsNoElseOk) {
    const DialogForm& form = GetParam();
    const int result =
        showDialog(form, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    // Only WarningYesNo has No, so it expects mrNo, and the two OK-only forms expect mrOk.
    EXPECT_EQ(result, (form.buttons & mbNo) ? mrNo : mrOk);
}

// close() stands in for the title bar's close, which presses no button.
TEST_P(MessageDlgShownTest, ClosingFromTheTitleBarAnswersCancel) {
    const int result = showDialog(GetParam(), [](QMessageBox& box) { box.close(); });
    EXPECT_EQ(result, mrCancel);
}

TEST_P(MessageDlgShownTest, EnterPressesTheDefaultButton) {
    const DialogForm& form = GetParam();
    // Return goes to the focused widget, which the previous test requires to be the default
    // button.
    const int result = showDialog(
        form, [](QMessageBox& box) { QTest::keyClick(box.focusWidget(), Qt::Key_Return); });
    // The default is No only in WarningYesNo, so it expects mrNo, and the others expect mrOk.
    EXPECT_EQ(result, form.defaultButton == mbNo ? mrNo : mrOk);
}

INSTANTIATE_TEST_SUITE_P(Forms, MessageDlgShownTest, testing::ValuesIn(dialogForms), formName);

TEST(MessageDlgShown, YesReturnsYes) {
    // dialogForms[1] is the Warning form with Yes and No.
    const int result =
        showDialog(dialogForms[1], [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    EXPECT_EQ(result, mrYes);
}

// The style a bare X desktop gives Qt draws stock icons on standard buttons
// (coloured dots on Yes and No).
class StockIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Forcing this hint to 1 makes the style ask for icons on dialog buttons.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Where a button's caption and any icon are drawn: its dark pixels inside its frame.
QRect darkInk(QWidget& button) {
    // Skips a 4-pixel border so the frame is not counted, and grows a rectangle over every pixel
    // with lightness below 128. For example, caption pixels from x 10 to 30 give a rectangle 21
    // pixels wide.
    const QImage drawn = button.grab().toImage();
    QRect ink;
    for (int y = 4; y < drawn.height() - 4; ++y)
        for (int x = 4; x < drawn.width() - 4; ++x)
            if (drawn.pixelColor(x, y).lightness() < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Each button shows what a button of its size shows with its caption alone.
TEST(MessageDlgShown, ButtonsShowTheirCaptionsAloneWhereTheStyleOffersStockIcons) {
    // The current style is wrapped by name and put back by name afterwards, so the tests that
    // follow see the usual style.
    const QString styleName = QApplication::style()->name();
    QApplication::setStyle(new StockIconStyle(styleName));
    QStringList differing;
    showDialog(dialogForms[1], [&](QMessageBox& box) {
        for (QAbstractButton* shown : box.buttons()) {
            // A plain button with the same caption, font and size is the reference. An added icon
            // would widen the shown button's dark area and make the two rectangles differ.
            QPushButton captionAlone(shown->text());
            captionAlone.setFont(shown->font());
            captionAlone.resize(shown->size());
            if (darkInk(*shown) != darkInk(captionAlone))
                differing << shown->text();
        }
        box.button(QMessageBox::No)->click();
    });
    QApplication::setStyle(styleName);
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u' ').toStdString();
}

TEST(MessageDlgShown, TextLinesJoinedByCrLfAreShownAsLines) {
    showDialog(
        dialogForms[0],
        [](QMessageBox& box) {
            // CR LF arrives as a single line break in the box's text.
            EXPECT_EQ(box.text(), QStringLiteral("first\nsecond"));
            box.defaultButton()->click();
        },
        QStringLiteral("first\r\nsecond"));
}
} // namespace

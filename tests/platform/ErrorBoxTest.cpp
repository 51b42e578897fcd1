/*
 * Checks the error box in three ways: the rule that adds a full stop to its text, RunGuarded
 * turning anything thrown from a handler into one error box text, and the real box shown from a
 * button click. The RunGuarded tests divert the box into a list through SetErrorBoxSink and clear
 * the sink in TearDown. The last test shows the real box and reads and closes it from a zero-delay
 * timer that fires once the box is open.
 */
#include "platform/ErrorBox.h"

#include "codec/Exception.h"
#include "platform/TComPort.h"
#include "tests/support/CaseName.h"
#include "tests/support/QStringPrinter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
struct FullStopCase {
    QString message;
    QString shown;
};

class ErrorBoxTextTest : public testing::TestWithParam<FullStopCase> {};

// A full stop is added only when the last character's code is above '.', which is 0x2E. So ' '
// (0x20), ')' (0x29) and '-' (0x2D) get none, while '/' (0x2F) and 値 get one. An empty message
// stays empty.
TEST_P(ErrorBoxTextTest, FullStopFollowsALastCharacterAboveTheFullStop) {
    EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxTextTest,
    testing::Values(FullStopCase{QStringLiteral("abc"), QStringLiteral("abc.")},
                    FullStopCase{QStringLiteral("abc."), QStringLiteral("abc.")},
                    FullStopCase{QStringLiteral("abc "), QStringLiteral("abc ")},
                    FullStopCase{QStringLiteral("a)"), QStringLiteral("a)")},
                    FullStopCase{QStringLiteral("a-"), QStringLiteral("a-")},
                    FullStopCase{QStringLiteral("a/"), QStringLiteral("a/.")},
                    FullStopCase{QStringLiteral("値"), QStringLiteral("値.")},
                    FullStopCase{QString(), QString()}),
    [](const auto& info) {
        // Messages that differ only in their last sign: the number tells them apart.
        return CaseName({info.param.message.toStdString(), std::to_string(info.index)});
    });

// Collects what the error box would show.
class RunGuardedTest : public testing::Test {
protected:
    void SetUp() override {
        SetErrorBoxSink([this](const QString& text) { shown << text; });
    }
    // An empty sink keeps later tests from writing into this fixture's list after it is gone.
    void TearDown() override { SetErrorBoxSink({}); }

    QStringList shown;
};

TEST_F(RunGuardedTest, ShowsTheMessageOfAnException) {
    RunGuarded([] { throw EConvertError(QStringLiteral("'x' is not a valid integer value")); });
    EXPECT_EQ(shown, QStringList{QStringLiteral("'x' is not a valid integer value.")});
}

TEST_F(RunGuardedTest, ShowsTheMessageOfAStandardException) {
    RunGuarded([] { throw std::runtime_error("Unable to open com port"); });
    EXPECT_EQ(shown, QStringList{QStringLiteral("Unable to open com port.")});
}

// Only the count and non-emptiness are checked, because the text for a throw of a non-exception is
// not fixed here.
TEST_F(RunGuardedTest, ShowsAMessageForAnUnknownThrow) {
    RunGuarded([] { throw 42; });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_FALSE(shown.front().isEmpty());
}

TEST_F(RunGuardedTest, ShowsNothingWhenTheHandlerEndsNormally) {
    bool ran = false;
    RunGuarded([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(shown.isEmpty());
}

// Returns the first visible top-level QMessageBox, or null when none is open.
QMessageBox* openMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// A button whose click handler fails the first time, shown through the real box.
TEST(ErrorBoxShown, ShowsTheErrorAndTheNextClickIsHandled) {
    QPushButton button(QStringLiteral("Go"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        RunGuarded([&] {
            if (++clicks == 1)
                throw EComPort(QStringLiteral("Unable to open com port"));
        });
    });
    button.show();

    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList captions;
    // Queued before the click, so it fires while the click handler is still blocked in the open
    // box. It records the box's title, text, icon and captions and closes the box with its first
    // button, which lets the click return.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = openMessageBox();
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            captions << b->text();
        box->buttons().front()->click();
    });
    button.click();
    EXPECT_EQ(title, QCoreApplication::applicationName());
    EXPECT_EQ(text, QStringLiteral("Unable to open com port."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(captions, QStringList{QStringLiteral("OK")});

    // The second click no longer throws, so no box opens and the handler runs normally.
    button.click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(openMessageBox(), nullptr);
}
} // namespace

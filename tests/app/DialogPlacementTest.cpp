#include "app/Form1.h"
#include "tests/support/FakeComPort.h"
#include "tests/support/QStringPrinter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// Runs on a 1600 x 1000 screen, so that a window moved away from the middle
// shows whether a dialog follows it or opens in the middle of the screen.
namespace {

struct SeenDialog {
    QString title;
    QPoint centre;
    bool modal;
    bool ownedByTheWindow; // what the window system is told: transient for it
};

class DialogPlacementTest : public testing::Test {
protected:
    DialogPlacementTest() : port(new FakeComPort), form(std::unique_ptr<TComPort>(port)) {
        form.show();
        form.move(900, 560);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Every dialog that opens is recorded and answered as the operator
        // would: Yes where it asks, OK otherwise.
        QObject::connect(&answerer, &QTimer::timeout, [this] { answerOpenDialog(); });
        answerer.start(10);
    }

    void answerOpenDialog() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        const QWindow* shown = box->windowHandle();
        seen.push_back({box->windowTitle(), box->frameGeometry().center(), box->isModal(),
                        shown && shown->transientParent() == form.windowHandle()});
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        (yes ? yes : box->buttons().front())->click();
    }

    void typeMmsiAndClickSet(const QString& mmsi) {
        form.Edit111->setText(mmsi);
        form.Button111->setEnabled(true);
        QTest::mouseClick(form.Button111, Qt::LeftButton);
    }

    void expectAllOverTheWindow(const QStringList& titles) {
        const QRect window = form.frameGeometry();
        ASSERT_FALSE(window.contains(form.screen()->geometry().center()));
        QStringList seenTitles;
        for (const SeenDialog& dialog : seen) {
            SCOPED_TRACE(dialog.title.toStdString());
            seenTitles << dialog.title;
            EXPECT_TRUE(window.contains(dialog.centre))
                << "centre " << dialog.centre.x() << "," << dialog.centre.y();
            EXPECT_TRUE(dialog.modal);
            EXPECT_TRUE(dialog.ownedByTheWindow);
        }
        EXPECT_EQ(seenTitles, titles);
    }

    FakeComPort* port;
    TForm1 form;
    QTimer answerer;
    std::vector<SeenDialog> seen;
};

// Both confirmations, three warnings of a Set clicked while the MMSI drains
// (a handler inside another handler's wait), and the information dialog.
TEST_F(DialogPlacementTest, DialogsOfNestedHandlersOpenOverTheMovedWindow) {
    TComPortSettings settings;
    settings.Port = QStringLiteral("ttyS0");
    port->SetSettings(settings);
    port->Open();
    port->drainPolls = 1;
    bool clickedInsideTheWait = false;
    port->onDrainPoll = [&] {
        if (std::exchange(clickedInsideTheWait, true))
            return;
        form.Edit121->setText(QStringLiteral("JA1XYZAB"));
        form.Edit122->setText(QString(21, u'S'));
        form.Edit131->setText(QStringLiteral("600"));
        form.Button121->setEnabled(true);
        form.Button121->click();
    };
    typeMmsiAndClickSet(QStringLiteral("412345678"));
    // The last is the MMSI's read-back warning: nothing answers on the stand-in port.
    expectAllOverTheWindow({"Warning", "Warning", "Warning", "Warning", "Warning", "Warning"});
}

// The error box of a write that fails right after the second confirmation closed.
TEST_F(DialogPlacementTest, ErrorBoxAfterTheConfirmationsOpensOverTheMovedWindow) {
    typeMmsiAndClickSet(QStringLiteral("412345678"));
    ASSERT_EQ(seen.size(), 3u);
    expectAllOverTheWindow({"Warning", "Warning", QCoreApplication::applicationName()});
}
} // namespace

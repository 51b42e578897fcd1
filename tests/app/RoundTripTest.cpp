// The call sign and ship name make the whole trip: typed or pasted, set, read
// back from the simulated unit over a pseudo-terminal, and set again unchanged.
#include "app/Form1.h"
#include "platform/MessageDlg.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Recorders.h"
#include "tests/unitsim/SimProcess.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <random>

namespace {

const QString SetNotice = QStringLiteral("船舶情報を設定しました。");

// Printable 7-bit characters but "@", the one the boxes cannot send: "~" takes
// its place in the range drawn from.
QString RandomText(std::mt19937& random, int maxLength) {
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<int> code(32, 125);
    QString text;
    for (int i = length(random); i > 0; --i) {
        const int c = code(random);
        text += QChar(c == '@' ? 126 : c);
    }
    return text;
}

struct Texts {
    QString callSign;
    QString shipName;
};

// Each reserved character between its neighbours in the code table, "^" in the
// forms of an escape, the neighbours of "@", and random texts from a fixed seed.
std::vector<Texts> TripTexts() {
    std::vector<Texts> texts = {{"JA1", "SEA,STAR*1"},
                                {"+,-", "+,-"},
                                {")*+", ")*+"},
                                {"#$%", "#$%"},
                                {" !\"", " !\""},
                                {"[\\]", "[\\]"},
                                {"]^_", "]^_"},
                                {"}~", "}~"},
                                {"^", "^"},
                                {"^^", "^^"},
                                {"^5E", "^5E"},
                                {"^2C", "^2c^2C^"},
                                {"?A", "?A"},
                                {"A^", "$U0SSD*00"},
                                {"", ""},
                                {",*$!\\^~", "^2C,*$!\\^~ ~!$*,^5E"}};
    std::mt19937 random(13);
    for (int i = 0; i < 8; ++i) {
        const QString callSign = RandomText(random, 7);
        texts.push_back({callSign, RandomText(random, 20)});
    }
    return texts;
}

class RoundTrip : public testing::Test {
protected:
    RoundTrip()
        : sim({"--folder", dir.filePath("sim"), "--transcript", dir.filePath("received"), "--state",
               dir.filePath("state")}) {
        TComPortSettings settings = form.ComPort1->Settings();
        settings.Port = sim.device();
        settings.BaudRate = 38400;
        form.ComPort1->SetSettings(settings);
        form.ComPort1->Open();
        form.Button121->setEnabled(true);
        const std::array<QString, 4> distances = {"10", "5", "2", "3"};
        const std::array<TEdit*, 4> boxes = {form.Edit131, form.Edit132, form.Edit133,
                                             form.Edit134};
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i]->setText(distances[i]);
        }
        form.ComboBox123->setCurrentIndex(7);
    }

    // Types the text, or pastes it where the box's key filter refuses a character.
    static void Enter(TEdit* box, const QString& text) {
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, text);
        if (box->text() != text) {
            QApplication::clipboard()->setText(text);
            box->clear();
            box->paste();
        }
        ASSERT_EQ(box->text(), text);
    }

    QByteArray Received() const {
        QFile file(dir.filePath("received"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The unit's stored value of a key, from its state file.
    QString Stored(const QString& key) const {
        QFile file(dir.filePath("state"));
        if (!file.open(QIODevice::ReadOnly)) {
            return QStringLiteral("<no state>");
        }
        for (const QString& line : QString::fromLatin1(file.readAll()).split(u'\n')) {
            if (line.startsWith(key + u'=')) {
                return line.mid(key.size() + 1);
            }
        }
        return QStringLiteral("<no %1>").arg(key);
    }

    // Clicks Set, which returns once the read-back has come in; returns the bytes the
    // unit received.
    QByteArray ClickSetAndReadBack() {
        const qsizetype before = Received().size();
        form.Button121->click();
        return Received().mid(before);
    }

    QTemporaryDir dir;
    SimProcess sim;
    DialogRecorder recorder; // outlives the window
    TForm1 form;
    QStringList& dialogs = recorder.shown;
};

TEST_F(RoundTrip, TextsComeBackAsTypedAndGoOutAgainUnchanged) {
    for (const auto& [callSign, shipName] : TripTexts()) {
        SCOPED_TRACE(
            ("call sign \"" + callSign + "\", ship name \"" + shipName + '"').toStdString());
        Enter(form.Edit121, callSign);
        Enter(form.Edit122, shipName);
        dialogs.clear();

        const QByteArray first = ClickSetAndReadBack();
        EXPECT_EQ(Stored("callsign"), callSign);
        EXPECT_EQ(Stored("name"), shipName);
        EXPECT_EQ(form.Edit121->text(), callSign);
        EXPECT_EQ(form.Edit122->text(), shipName);
        EXPECT_EQ(form.Edit131->text(), QStringLiteral("10"));

        const QByteArray second = ClickSetAndReadBack();
        EXPECT_EQ(second, first);
        EXPECT_EQ(Stored("callsign"), callSign);
        EXPECT_EQ(Stored("name"), shipName);
        EXPECT_EQ(dialogs, QStringList({Information(SetNotice), Information(SetNotice)}));
    }
}

} // namespace

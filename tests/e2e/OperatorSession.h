#pragma once

#include "tests/e2e/Desktop.h"
#include "tests/e2e/Processes.h"
#include "tests/e2e/Sentences.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// The operator at the real program beside the simulated unit: where the
// window's controls are and the steps every session takes.

inline const QString mainTitle = QStringLiteral("Quorvane Ver 1.00");
inline const QString warningTitle = QStringLiteral("Warning");
inline const QString informationTitle = QStringLiteral("Information");

// Client-area points at the middle of a control: the origin of its container
// plus the control's left, top and half its size.
constexpr Point centre(Point origin, int left, int top, int width, int height) {
    return {origin.x + left + width / 2, origin.y + top + height / 2};
}

constexpr Point panel1{0, 59};
constexpr Point panel2{0, 354};
constexpr Point groupBox11{panel1.x + 5, panel1.y + 3};
constexpr Point groupBox12{panel1.x + 5, panel1.y + 71};

constexpr Point portList = centre(panel2, 83, 5, 214, 26);           // ComboBox1
constexpr Point connectButton = centre(panel2, 481, 5, 115, 26);     // Button1
constexpr Point mmsiBox = centre(groupBox11, 94, 24, 121, 26);       // Edit111
constexpr Point mmsiSet = centre(groupBox11, 259, 20, 109, 30);      // Button111
constexpr Point callSignBox = centre(groupBox12, 94, 36, 121, 26);   // Edit121
constexpr Point shipNameBox = centre(groupBox12, 94, 76, 270, 26);   // Edit122
constexpr Point shipTypeList = centre(groupBox12, 94, 116, 274, 26); // ComboBox123
constexpr Point distanceA = centre(groupBox12, 412, 36, 41, 26);     // Edit131
constexpr Point distanceB = centre(groupBox12, 412, 76, 41, 26);     // Edit132
constexpr Point distanceC = centre(groupBox12, 412, 116, 41, 26);    // Edit133
constexpr Point distanceD = centre(groupBox12, 412, 156, 41, 26);    // Edit134
constexpr Point clearButton = centre(groupBox12, 3, 180, 109, 30);   // Button122
constexpr Point readButton = centre(groupBox12, 118, 180, 109, 30);  // Button123
constexpr Point shipSet = centre(groupBox12, 259, 180, 109, 30);     // Button121

inline std::string text(const QByteArray& bytes) {
    return bytes.toStdString();
}

inline std::string windowManagerName(const testing::TestParamInfo<WindowManager>& info) {
    return info.param == WindowManager::Openbox ? "Openbox" : "BareX";
}

class OperatorSession : public testing::Test {
protected:
    explicit OperatorSession(WindowManager manager) : desktop(manager) {}

    // The unit with the given stored data, then the program, and its window found.
    void start(const QStringList& storedData = {}, const QStringList& arguments = {}) {
        unit = std::make_unique<SimulatedUnit>(runtime, storedData);
        program = std::make_unique<Program>(runtime, desktop.display(), arguments);
        const auto found = desktop.waitForWindow(mainTitle);
        ASSERT_TRUE(found) << "no window \"" << mainTitle.toStdString() << "\"";
        window = *found;
        const Geometry area = desktop.geometry(window);
        ASSERT_EQ(area.width, 599);
        ASSERT_EQ(area.height, 394);
        desktop.focus(window);
    }

    // Opening the port list fills it; the simulated unit is picked by typing
    // the start of its name in the opened list.
    void choosePort() {
        desktop.click(window, portList);
        desktop.type("Simulated");
        desktop.keys({"Return"});
    }

    // The transcript grows to `expected` and holds exactly that.
    void expectTranscript(const QByteArray& expected) {
        EXPECT_EQ(text(unit->waitForTranscript(expected)), text(expected));
    }

    // Alt+Y in a confirmation other than `previous`; returns its window.
    QString answerYes(const QString& previous = {}) {
        const auto dialog = desktop.waitForWindow(warningTitle, previous);
        if (!dialog) {
            ADD_FAILURE() << "no confirmation \"" << warningTitle.toStdString() << "\"";
            return {};
        }
        desktop.focus(*dialog);
        desktop.keys({"alt+y"});
        return *dialog;
    }

    void acknowledgeInformation() {
        const auto dialog = desktop.waitForWindow(informationTitle);
        ASSERT_TRUE(dialog) << "no dialog \"" << informationTitle.toStdString() << "\"";
        desktop.focus(*dialog);
        desktop.keys({"Return"});
        ASSERT_TRUE(desktop.waitUntilGone(informationTitle));
    }

    void closeAndExpectCleanExit() {
        desktop.closeWindow(window);
        ASSERT_TRUE(program->waitForExit()) << "the program still runs after its window closed";
        EXPECT_EQ(program->exitStatus(), QProcess::NormalExit) << program->output().toStdString();
        EXPECT_EQ(program->exitCode(), 0) << program->output().toStdString();
    }

    RuntimeFolder runtime;
    Desktop desktop;
    std::unique_ptr<SimulatedUnit> unit;
    std::unique_ptr<Program> program;
    QString window;
};

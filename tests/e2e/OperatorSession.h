#pragma once

#include "tests/e2e/Desktop.h"
#include "tests/e2e/Processes.h"
#include "tests/e2e/Sentences.h"
#include "tests/e2e/WindowPoints.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// The operator at the real program beside the simulated unit: the steps every
// session takes.

inline const QString mainTitle = QStringLiteral("Quorvane Ver 1.00");
inline const QString warningTitle = QStringLiteral("Warning");
inline const QString informationTitle = QStringLiteral("Information");

inline std::string text(const QByteArray& bytes) {
    return bytes.toStdString();
}

inline std::string windowManagerName(const testing::TestParamInfo<WindowManager>& info) {
    switch (info.param) {
    case WindowManager::Openbox:
        return "Openbox";
    case WindowManager::IceWM:
        return "IceWM";
    case WindowManager::None:
        break;
    }
    return "BareX";
}

class OperatorSession : public testing::Test {
protected:
    explicit OperatorSession(WindowManager manager) : desktop(manager) {}

    // The unit with the given stored data, then the program, and its window found.
    void start(const QStringList& storedData = {}, const QStringList& arguments = {},
               const QStringList& variables = {}) {
        unit = std::make_unique<SimulatedUnit>(runtime, storedData);
        program = std::make_unique<Program>(runtime, desktop.display(), arguments, variables);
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

    // The operator clicks into a box and types.
    void typeInto(Point box, const QString& typed) {
        desktop.click(window, box);
        desktop.type(typed);
    }

    // Connect clicked with the simulated unit chosen: the start-up configuration, then
    // the data read twice, as the unit received them.
    QByteArray connectToUnit() {
        choosePort();
        desktop.click(window, connectButton);
        const QByteArray expected = connectSequence(0);
        EXPECT_EQ(text(unit->waitForTranscript(expected)), text(expected));
        return expected;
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

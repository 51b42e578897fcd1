/*
 * Builds the ship data fixture: the window owns a fake port opened as ttyFAKE0 at 38400, the Set
 * and Read buttons are enabled, and every dialog is answered OK.
 */
#include "tests/app/WindowFixture.h"

#include <QPushButton>

ShipDataWindow::ShipDataWindow() : port(new FakeComPort), form(std::unique_ptr<TComPort>(port)) {
    TComPortSettings settings = port->Settings();
    settings.Port = QStringLiteral("ttyFAKE0");
    settings.BaudRate = 38400;
    port->SetSettings(settings);
    port->Open();
    for (QPushButton* button : {form.Button111, form.Button121, form.Button123}) {
        button->setEnabled(true);
    }
    answer = [](const MessageDlgRequest&) { return int{mrOk}; };
}

ShipDataWindow::~ShipDataWindow() = default;

void ShipDataWindow::AnswerInTurn(std::vector<int> results) {
    answer = [results = std::move(results), next = size_t{0}](const MessageDlgRequest&) mutable {
        // Answers in the given order, then OK for each later dialog.
        return next < results.size() ? results[next++] : int{mrOk};
    };
}

void ShipDataWindow::Receive(const QByteArray& line) {
    port->Receive(line + "\r\n");
}

void ShipDataWindow::AnswerAsUnit(const UnitData& data, const UnitFaults& faults) {
    // Destroys any previous unit before a new one attaches to the same port.
    unit.reset();
    unit.emplace(*port, data, faults);
}

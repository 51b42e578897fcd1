/*
 * Measures resident memory over many connect and disconnect cycles of the window on a FakeComPort,
 * with a clock hook that only advances a counter, so no cycle waits in real time. The port answers
 * the unit's query as soon as it is written, and each cycle then clears what the port has kept.
 * Memory is read after the window is shown, after the first cycle and after the last.
 */
#include "bench/MemoryBench.h"

#include "app/Form1.h"
#include "bench/Figures.h"
#include "bench/Replies.h"
#include "platform/Clock.h"
#include "tests/support/FakeComPort.h"

#include <QCoreApplication>
#include <QPushButton>
#include <string>

namespace {

// The time hook returns `now` and the sleep hook adds the requested milliseconds to it without
// sleeping, so a 50 ms wait passes instantly and moves `now` by 50. The destructor restores the
// hooks, so it must outlive every use of the window.
struct InstantClock {
    InstantClock() {
        SetWaitHooks({[this] { return now; }, [this](uint32_t ms) { now += ms; }});
    }
    ~InstantClock() { SetWaitHooks({}); }
    uint32_t now = 1000;
};

// The stand-in answers each round of queries as the unit does, while the connect
// still waits for its first word.
void Cycle(TForm1& form, FakeComPort& port) {
    port.onWrite = [&port](const QByteArray& bytes) {
        // Only a write starting with this query gets the typical replies; every other write goes
        // unanswered.
        if (bytes.startsWith("$U0AIQ,VSD"))
            port.Receive(TypicalReplies());
    };
    form.Button1Click(form.Button1);
    // One pass of the event loop lets the window handle the replies before the second click
    // disconnects.
    QCoreApplication::processEvents();
    form.Button1Click(form.Button1);
    port.written.clear(); // the stand-in keeps every byte; the window does not
    port.log.clear();
}

} // namespace

int MeasureFakeCycles(int cycles) {
    // Declared first so the hooks stay set until the window and port are gone.
    const InstantClock clock;
    auto* port = new FakeComPort;
    TForm1 form{std::unique_ptr<TComPort>(port)};
    form.show();
    QCoreApplication::processEvents();
    form.ComboBox1->addItem(QStringLiteral("Stand-in port (COM1)"));
    form.ComboBox1->setCurrentIndex(0);
    const long created = ResidentKiB();
    PrintFigure("VmRSS after creating the window (stand-in port)", created, "KiB");
    Cycle(form, *port);
    // Measured after one cycle, so growth that only the first cycle causes is kept apart from
    // growth per cycle.
    const long first = ResidentKiB();
    for (int i = 1; i < cycles; ++i)
        Cycle(form, *port);
    const long last = ResidentKiB();
    const std::string label = std::to_string(cycles) + " cycles, stand-in port, instant clock";
    PrintFigure("VmRSS growth, window to after " + label, last - created, "KiB", 1024, "goal");
    PrintFigure("VmRSS growth, first cycle to last, " + label, last - first, "KiB", 1024, "goal");
    return 0;
}

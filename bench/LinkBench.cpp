// The window on its real serial port component, with quorvane-unitsim as the unit:
// connect latency, processor time while idle, and memory.
#include "app/Form1.h"
#include "bench/CountingComPort.h"
#include "bench/Crowd.h"
#include "bench/Figures.h"
#include "bench/MemoryBench.h"
#include "bench/PublishedUnit.h"
#include "link/SimulatedUnits.h"
#include "platform/Clock.h"
#include "platform/LineAccess.h"
#include "platform/LineUsers.h"
#include "platform/SerialComPort.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

namespace {

// The floor of any connect: its three 50 ms waits.
constexpr double FixedWaitsMs = 3 * 50;
// A connect counts as done only after at least this many lines have been read from the port.
constexpr int RepliesPerConnect = 6;
constexpr int ConnectRuns = 15;
// Start bit, 8 data bits and stop bit per character on the wire.
constexpr double BitsPerCharacter = 10;

// The window with the real component, counted, and the simulated unit chosen.
struct LinkedWindow {
    // The window takes ownership of the counting port; `port` keeps a non-owning pointer to it
    // that stays valid while `form` lives.
    LinkedWindow()
        : port(new CountingComPort(CreateSerialComPort(SimulatedUnitDevice))),
          form(std::unique_ptr<TComPort>(port)) {
        form.show();
        form.GetSerialPort();
        // Selects the simulated unit's row, so a Connect click goes to it.
        form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(PublishedUnit::PortItem()));
    }
    // Declared before `form` because members are built in declaration order and `form` is built
    // from `port`.
    CountingComPort* port;
    TForm1 form;
};

// Done means the line count is reached and three boxes show the unit's known values, so a partial
// read never ends the wait.
bool HoldsTheUnitsData(const LinkedWindow& window) {
    const TForm1& form = window.form;
    return window.port->linesRead >= RepliesPerConnect &&
           form.Edit121->text() == QLatin1String("SIM1234") &&
           form.Edit122->text() == QLatin1String("SIMULATED UNIT") &&
           form.Edit134->text() == QLatin1String("3");
}

// From the click on Connect to the last reply decoded, in milliseconds; -1 on a hang.
double ConnectOnce(LinkedWindow& window) {
    // Counts are reset before the clock starts, so the port's figures cover this connect alone.
    window.port->ResetCounts();
    const double start = NowMs();
    window.form.Button1Click(window.form.Button1);
    const bool done = PumpUntil([&] { return HoldsTheUnitsData(window); });
    const double elapsed = NowMs() - start;
    return done ? elapsed : -1;
}

void Disconnect(LinkedWindow& window) {
    // The same button disconnects when connected; the 20 ms of event loop lets the window handle
    // what the disconnect left before the next connect.
    window.form.Button1Click(window.form.Button1);
    RunEventLoopFor(20);
}

// Adds the time asleep in the waits' Sleep to `sleptMs` until the hooks are reset.
void CountSleep(double& sleptMs) {
    // Only the sleep hook is given: it really sleeps and adds the measured time. `sleptMs` is
    // captured by reference, so the hooks are reset with SetWaitHooks({}) before the variable goes
    // out of scope.
    SetWaitHooks({{}, [&sleptMs](uint32_t ms) {
                      const double start = NowMs();
                      QThread::msleep(ms);
                      sleptMs += NowMs() - start;
                  }});
}

// Takes a copy to sort; `values` must not be empty. With an even count the upper middle is taken;
// 15 runs give index 7, the 8th fastest.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Connect latency; at a paced line the floor adds every byte's time on the wire.
int MeasureConnect(unsigned baud) {
    // Baud 0 leaves the unit unpaced; 38400 passes "--baud 38400".
    const PublishedUnit unit(baud ? QStringList{"--baud", QString::number(baud)} : QStringList{});
    LinkedWindow window;
    double sleptMs = 0; // in Sleep, over all runs: the waits' 1 ms steps and the LF pauses
    CountSleep(sleptMs);
    std::vector<double> runs, open, close, write, queue;
    double wireMs = 0;
    for (int i = 0; i < ConnectRuns; ++i) {
        const double ms = ConnectOnce(window);
        if (ms < 0) {
            std::fprintf(stderr, "connect %d: the replies did not all come\n", i);
            return 1;
        }
        runs.push_back(ms);
        open.push_back(window.port->msInOpen);
        close.push_back(window.port->msInClose);
        write.push_back(window.port->msInWrite);
        queue.push_back(window.port->msInOutputCount);
        const double bytes = double(window.port->bytesWritten + window.port->bytesRead);
        // Taken from the last run's bytes: 200 bytes at 38400 baud give 200 × 10 × 1000 / 38400 ≈
        // 52.1 ms.
        wireMs = baud ? bytes * BitsPerCharacter * 1000 / baud : 0;
        Disconnect(window);
    }
    const std::string line = baud ? "at " + std::to_string(baud) + " baud" : "answered at once";
    PrintFigure("connect latency, " + line + " (median of " + std::to_string(ConnectRuns) + ")",
                Median(runs), "ms", FixedWaitsMs + wireMs, "floor");
    PrintFigure("connect latency, " + line + " (fastest)",
                *std::min_element(runs.begin(), runs.end()), "ms", FixedWaitsMs + wireMs, "floor");
    PrintFigure("  of which in the port's Open (3 calls, median)", Median(open), "ms");
    PrintFigure("  of which in the port's Close (2 calls, median)", Median(close), "ms");
    PrintFigure("  of which in WriteStr (11 calls, median)", Median(write), "ms");
    PrintFigure("  of which in OutputCount (median)", Median(queue), "ms");
    // `sleptMs` is summed over all runs, so dividing by the run count gives the mean per connect.
    PrintFigure("  of which asleep in Sleep (mean)", sleptMs / ConnectRuns, "ms");
    SetWaitHooks({});
    return 0;
}

// Processor time over wall time: 50 ms of processor time over 5000 ms is 1 %. Other threads count
// too, so it can pass 100.
double CpuPercentDuring(const std::function<void()>& run) {
    const double cpu = ProcessCpuMs();
    const double start = NowMs();
    run();
    return 100 * (ProcessCpuMs() - cpu) / (NowMs() - start);
}

int MeasureIdle() {
    const PublishedUnit unit;
    LinkedWindow window;
    if (ConnectOnce(window) < 0)
        return 1;
    RunEventLoopFor(200); // what the connect left to settle
    PrintFigure("CPU while connected and idle, 5 s of event loop",
                CpuPercentDuring([] { RunEventLoopFor(5000); }), "% of a core", 1, "goal");
    PrintFigure("CPU during WaitSlp(2000)", CpuPercentDuring([&] { window.form.WaitSlp(2000); }),
                "% of a core", 5, "goal");
    return 0;
}

// Resident memory with the real component: after the window, then over some cycles.
int MeasureRealCycles(int cycles) {
    const PublishedUnit unit;
    LinkedWindow window;
    RunEventLoopFor(200); // shown and painted once, as the stand-in's figure is
    const long created = ResidentKiB();
    PrintFigure("VmRSS after creating the window", created, "KiB");
    if (ConnectOnce(window) < 0)
        return 1;
    Disconnect(window);
    // Measured after the first cycle, so growth that only the first connect causes is kept apart
    // from growth per cycle.
    const long first = ResidentKiB();
    // Starting at 1 makes `cycles` the total, the first cycle included.
    for (int i = 1; i < cycles; ++i) {
        if (ConnectOnce(window) < 0)
            return 1;
        Disconnect(window);
    }
    const long last = ResidentKiB();
    const std::string label = std::to_string(cycles) + " cycles against the simulated unit";
    // Both growth figures share a goal of 1024 KiB.
    PrintFigure("VmRSS growth, window to after " + label, last - created, "KiB", 1024, "goal");
    PrintFigure("VmRSS growth, first cycle to last, " + label, last - first, "KiB", 1024, "goal");
    return 0;
}

constexpr int CrowdProcesses = 1000;
constexpr int CrowdDescriptors = 50000;
// The text states the two counts above literally; it must be edited whenever they change.
const std::string InTheCrowd = " among 1000 other processes with 50000 descriptors";

// The costliest of the three claims a connect makes, and a claim that looks at the
// other processes itself, on the device of a simulated unit.
void MeasureClaims(const QString& device) {
    std::vector<double> connects, alone, looks, lookCpu;
    const auto timed = [](const std::function<void()>& run) {
        const double start = NowMs();
        run();
        return NowMs() - start;
    };
    for (int i = 0; i < ConnectRuns; ++i) {
        // One claim object is reused by all claims of a run, each followed by Release before the
        // next.
        LineClaim claim;
        double costliest = 0;
        {
            // The scan lives only around the three claims, as during a connect; the claim after
            // this block runs without it.
            const SharedLineScan scan;
            for (int opening = 0; opening < 3; ++opening) {
                if (opening > 0)
                    QThread::msleep(50); // the connect's WaitSlp(50) between its opens
                // Only the slowest of the three openings is kept per run.
                costliest = std::max(costliest, timed([&] { claim.Claim(device); }));
                claim.Release();
            }
        }
        connects.push_back(costliest);
        alone.push_back(timed([&] { claim.Claim(device); }));
        claim.Release();
        struct stat info {};
        ::stat(QFile::encodeName(device).constData(), &info);
        const double cpu = ProcessCpuMs();
        looks.push_back(timed([&] { FindLineUsers(QFile::encodeName(device), info); }));
        // Whole-process processor time, so work on other threads during the look is counted too.
        lookCpu.push_back(ProcessCpuMs() - cpu);
    }
    PrintFigure("claim" + InTheCrowd + ": costliest of a connect's three (median of 15)",
                Median(connects), "ms", 2, "goal");
    PrintFigure("  the look at the other processes, in the background (median)", Median(looks),
                "ms");
    PrintFigure("  the look's processor time, all its threads (median)", Median(lookCpu), "ms");
    PrintFigure("  a claim outside a connect, looking itself (median)", Median(alone), "ms");
}

// The connect's time when it is not asleep in its waits, among other processes.
int MeasureConnectInACrowd() {
    // Built first so it stays up through the unit and the window, and is destroyed last.
    const Crowd crowd(CrowdProcesses, CrowdDescriptors);
    const PublishedUnit unit;
    LinkedWindow window;
    double sleptMs = 0;
    CountSleep(sleptMs);
    std::vector<double> awake;
    for (int i = 0; i < ConnectRuns; ++i) {
        // Reset per run so that `awake` is per connect: a 180 ms connect with 153 ms asleep gives
        // 27 ms.
        sleptMs = 0;
        const double ms = ConnectOnce(window);
        if (ms < 0) {
            std::fprintf(stderr, "connect %d in the crowd: the replies did not all come\n", i);
            return 1;
        }
        awake.push_back(ms - sleptMs);
        Disconnect(window);
    }
    // The hooks are reset before the claims are measured, which sleep with QThread::msleep of
    // their own.
    SetWaitHooks({});
    PrintFigure("connect time not asleep" + InTheCrowd + " (median of 15)", Median(awake), "ms", 5,
                "goal");
    // "ttySIM0" is the name PublishedUnit requires the unit to announce.
    MeasureClaims(SimulatedUnitDevice(QStringLiteral("ttySIM0")));
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: quorvane-bench-link connect [baud] | idle | memory [cycles] | "
                         "memory-real [cycles] | crowd\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Without a display the window is drawn offscreen; a platform already set in the environment
    // is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    // A missing or non-numeric second argument gives 0: an unpaced connect, or the default cycle
    // counts of the memory modes.
    const int number = args.value(1).toInt();
    try {
        if (mode == QLatin1String("connect"))
            return MeasureConnect(unsigned(number));
        if (mode == QLatin1String("idle"))
            return MeasureIdle();
        if (mode == QLatin1String("memory"))
            return MeasureFakeCycles(number > 0 ? number : 1000);
        if (mode == QLatin1String("crowd"))
            return MeasureConnectInACrowd();
        if (mode == QLatin1String("memory-real"))
            return MeasureRealCycles(number > 0 ? number : 50);
    } catch (const std::exception& error) {
        // A unit that fails to start throws from PublishedUnit's constructor and ends up here.
        std::fprintf(stderr, "quorvane-bench-link: %s\n", error.what());
        return 1;
    }
    // An empty or unknown mode prints the usage and returns 2.
    return Usage();
}

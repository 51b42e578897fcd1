// The soak at line speed: the real program in Xvfb against the simulated unit
// carrying bytes at 38400 baud both ways, cycle after cycle of Connect, Read Data,
// Set of the ship data and Disconnect, clicked through the window as an operator
// does: each step waits until the unit or the program shows it was taken, and a
// click or key that was not is given again, a few times at most, and counted.
// Prints figures only; a slow machine fails nothing, a program that stops
// answering stops the soak with the cycle and what was waited for.
//   quorvane-bench-soak [cycles [pixmap cache KiB]]     (default 1000, Qt's own limit)
// With a pixmap cache limit the program runs with Qt's pixmap cache held to it.
#include "tests/e2e/Desktop.h"
#include "tests/e2e/Processes.h"
#include "tests/e2e/Sentences.h"
#include "tests/e2e/WindowPoints.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

const QString mainTitle = QStringLiteral("Quorvane Ver 1.00");
const QString informationTitle = QStringLiteral("Information");
constexpr int lineBaud = 38400;
constexpr int bitsPerByte = 10; // start bit, 8 data bits, stop bit
// The three waits of the connect sequence, each ending only after its 50th millisecond.
constexpr double connectWaitsMs = 3 * 51.0;
// After the queries of a read-back have reached the unit, time for its replies to
// come back and be decoded before the next click reads the boxes.
constexpr unsigned long replySettleMs = 100;

// The resident set, split as the kernel counts it: anonymous pages (the heap and
// other private memory) and pages of mapped files (libraries, fonts), which only
// grow as code and glyphs are first touched.
struct Usage {
    long rssKiB = 0;
    long anonKiB = 0;
    long fileKiB = 0;
    int threads = 0;
    int fds = 0;
};

long KiBField(const QByteArray& line) {
    return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toLong();
}

Usage UsageOf(qint64 pid) {
    Usage usage;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                usage.rssKiB = KiBField(line);
            if (line.startsWith("RssAnon:"))
                usage.anonKiB = KiBField(line);
            if (line.startsWith("RssFile:"))
                usage.fileKiB = KiBField(line);
            if (line.startsWith("Threads:"))
                usage.threads = line.mid(8).trimmed().toInt();
        }
    }
    usage.fds = int(QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                        .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)
                        .size());
    return usage;
}

QList<QByteArray> SentencesOf(const QByteArray& bytes) {
    QList<QByteArray> sentences = bytes.split('\n');
    if (!sentences.isEmpty() && sentences.last().isEmpty())
        sentences.removeLast();
    return sentences;
}

// Sentences the unit received that differ from the expected one at their place,
// with the missing or extra ones at the end.
qsizetype WrongSentences(const QByteArray& received, const QByteArray& expected) {
    const QList<QByteArray> got = SentencesOf(received);
    const QList<QByteArray> want = SentencesOf(expected);
    qsizetype wrong = std::abs(got.size() - want.size());
    for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
        wrong += got[i] != want[i];
    return wrong;
}

// An operator's click or key that the window did not take: no byte reached the
// unit, or the dialog is still there. Each is given again, a few times at most.
struct Retry {
    int cycle;
    QString what;
};

// How long the harness waits for a click or key to show before it gives it again,
// and how often it gives it again before it calls the program stuck.
constexpr std::chrono::milliseconds takeGuard{5000};
constexpr int retriesAllowed = 3;

// Whether the process holds a pseudo-terminal open: the program's only one is the
// unit's port, held from Connect to Disconnect.
bool HoldsPseudoTerminal(qint64 pid) {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    const QStringList entries = fds.entryList(QDir::NoDotAndDotDot | QDir::System);
    return std::ranges::any_of(entries, [&](const QString& fd) {
        return QFile::symLinkTarget(fds.filePath(fd)).startsWith(QStringLiteral("/dev/pts/"));
    });
}

template <typename Condition> bool PollUntil(std::chrono::milliseconds limit, Condition condition) {
    const QDeadlineTimer deadline(limit);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

class Soak {
public:
    explicit Soak(const QByteArray& pixmapCacheKiB) : unit_(runtime_, {"--pace"}) {
        if (!pixmapCacheKiB.isEmpty()) {
            qputenv("LD_PRELOAD", QUORVANE_SMALL_PIXMAP_CACHE);
            qputenv("QUORVANE_PIXMAP_CACHE_KIB", pixmapCacheKiB);
        }
        program_ = std::make_unique<Program>(runtime_, desktop_.display());
        qunsetenv("LD_PRELOAD");
        const auto found = desktop_.waitForWindow(mainTitle);
        if (!found)
            throw std::runtime_error("no program window");
        window_ = *found;
        desktop_.focus(window_);
        desktop_.click(window_, portList);
        desktop_.type("Simulated");
        desktop_.keys({"Return"});
    }

    // One cycle; the bytes the program wrote in it. Each step waits until the unit or
    // the window shows that the program took it before the next one.
    QByteArray cycle() {
        ++cycle_;
        QByteArray traffic = connectSequence(counter_);
        counter_ += 11;
        clickUntilSent(connectButton, "Connect", traffic);
        if (!PollUntil(hangGuard, [&] { return holdsPort(); }))
            stuck("the program holding the unit's port after Connect");
        traffic += readBack() + readBack();
        counter_ += 6;
        clickUntilSent(readButton, "Read Data", traffic);
        QThread::msleep(replySettleMs);
        const QByteArray setSentences = withChecksum("$U0SSD,SIM1234,SIMULATED UNIT,10,5,2,3,,AI") +
                                        withChecksum("$U0VSD,37,,,,,,,,");
        traffic += setSentences;
        clickUntilSent(shipSet, "Set", traffic);
        acknowledgeInformation();
        traffic += readBack();
        counter_ += 5;
        awaitTranscript(traffic, "the read-back after the Information dialog");
        expected_ += traffic;
        disconnect();
        return traffic;
    }

    Usage usage() const { return UsageOf(program_->processId()); }
    QByteArray received() const { return unit_.transcript(); }
    const QByteArray& expected() const { return expected_; }
    const std::vector<Retry>& retries() const { return retries_; }

private:
    // Clicks the control until the unit receives a byte of what it sends, then waits
    // for all of it.
    void clickUntilSent(Point control, const QString& what, const QByteArray& cycleTraffic) {
        const qsizetype before = unit_.transcript().size();
        retryUntil(what, [&] {
            desktop_.click(window_, control);
            return PollUntil(takeGuard, [&] { return unit_.transcript().size() > before; });
        });
        awaitTranscript(cycleTraffic, "all the bytes of " + what);
    }

    void awaitTranscript(const QByteArray& cycleTraffic, const QString& what) {
        const qsizetype wanted = expected_.size() + cycleTraffic.size();
        if (!PollUntil(hangGuard, [&] { return unit_.transcript().size() >= wanted; }))
            stuck(QStringLiteral("%1 (the unit received %2 of the %3 bytes of the cycle)")
                      .arg(what)
                      .arg(unit_.transcript().size() - expected_.size())
                      .arg(cycleTraffic.size()));
    }

    void acknowledgeInformation() {
        const auto dialog = desktop_.waitForWindow(informationTitle);
        if (!dialog)
            stuck("the Information dialog after the unit received the Set's sentences");
        retryUntil("Return on the Information dialog", [&] {
            desktop_.focus(*dialog);
            desktop_.keys({"Return"});
            return desktop_.waitUntilGone(informationTitle, takeGuard);
        });
    }

    void disconnect() {
        retryUntil("Disconnect", [&] {
            desktop_.click(window_, connectButton);
            return PollUntil(takeGuard, [&] { return !holdsPort(); });
        });
    }

    // Gives the operator's action again while the window shows it was not taken;
    // after the allowed retries the program is stuck.
    template <typename Action> void retryUntil(const QString& what, Action taken) {
        for (int retry = 0; !taken(); ++retry) {
            if (retry == retriesAllowed)
                stuck(QStringLiteral("%1 to be taken, given %2 times").arg(what).arg(retry + 1));
            retries_.push_back({cycle_, what});
            std::fprintf(stderr, "cycle %d: %s not taken within %lld ms, given again\n", cycle_,
                         qPrintable(what), static_cast<long long>(takeGuard.count()));
        }
    }

    bool holdsPort() const { return HoldsPseudoTerminal(program_->processId()); }

    // Stops the soak, naming what the program shows: an error box it waits on
    // tells another story than a window that answers nothing.
    [[noreturn]] void stuck(const QString& waitedFor) {
        QStringList titles;
        for (const QString& window : desktop_.windowsOf(program_->processId()))
            titles << u'"' + desktop_.title(window) + u'"';
        throw std::runtime_error(
            QStringLiteral("cycle %1: waited in vain for %2; the program shows %3")
                .arg(cycle_)
                .arg(waitedFor, titles.isEmpty() ? QStringLiteral("no window") : titles.join(", "))
                .toStdString());
    }

    RuntimeFolder runtime_;
    Desktop desktop_;
    SimulatedUnit unit_;
    std::unique_ptr<Program> program_;
    QString window_;
    QByteArray expected_;
    int counter_ = 0;
    int cycle_ = 0;
    std::vector<Retry> retries_;
};

void PrintUsage(const char* when, const Usage& usage) {
    std::printf("%-28s RSS %7ld KiB (anonymous %6ld, files %6ld)   open fds %3d   threads %2d\n",
                when, usage.rssKiB, usage.anonKiB, usage.fileKiB, usage.fds, usage.threads);
}

const char* Met(bool goal) {
    return goal ? "met" : "MISSED";
}

// The resident set at every tenth of the run, so that a warm-up that levels off
// can be told from a steady climb.
void PrintCurve(const std::vector<std::pair<int, Usage>>& samples) {
    std::printf("resident set along the run (KiB):\n  cycle      RSS  anonymous    files\n");
    for (const auto& [cycle, usage] : samples)
        std::printf("  %5d  %7ld    %7ld  %7ld\n", cycle, usage.rssKiB, usage.anonKiB,
                    usage.fileKiB);
}

void PrintRetries(const std::vector<Retry>& retries) {
    std::printf("clicks and keys the window did not take within %lld ms, given again: %zu\n",
                static_cast<long long>(takeGuard.count()), retries.size());
    for (const Retry& retry : retries)
        std::printf("  cycle %d: %s\n", retry.cycle, qPrintable(retry.what));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const int cycles = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    const QByteArray pixmapCacheKiB = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    if (cycles < 1) {
        std::fprintf(stderr, "usage: %s [cycles, at least 1 [pixmap cache KiB]]\n", argv[0]);
        return 2;
    }
    try {
        Soak soak(pixmapCacheKiB);
        QElapsedTimer clock;
        clock.start();
        const QByteArray firstTraffic = soak.cycle();
        const Usage first = soak.usage();
        std::vector<std::pair<int, Usage>> samples = {{1, first}};
        const int step = std::max(1, cycles / 10);
        for (int i = 2; i <= cycles; ++i) {
            soak.cycle();
            if (i % step == 0 || i == cycles)
                samples.emplace_back(i, soak.usage());
        }
        const Usage last = samples.back().second;
        const double msPerCycle = double(clock.elapsed()) / cycles;

        const QByteArray received = soak.received();
        const double wireMs = 1000.0 * bitsPerByte * double(firstTraffic.size()) / lineBaud;
        std::printf("cycles: %d (Connect, Read Data, Set of the ship data, Disconnect), the unit "
                    "paced at %d baud both ways, Qt's pixmap cache limit: %s\n",
                    cycles, lineBaud,
                    pixmapCacheKiB.isEmpty() ? "its default"
                                             : (pixmapCacheKiB + " KiB").constData());
        PrintUsage("after the first cycle:", first);
        PrintUsage("after the last cycle:", last);
        std::printf("growth, first to last:       RSS %+ld KiB (anonymous %+ld, files %+ld), open "
                    "fds %+d, threads %+d\n",
                    last.rssKiB - first.rssKiB, last.anonKiB - first.anonKiB,
                    last.fileKiB - first.fileKiB, last.fds - first.fds,
                    last.threads - first.threads);
        PrintCurve(samples);
        const qsizetype wrong = WrongSentences(received, soak.expected());
        std::printf("sentences received by the unit: %lld, wrong: %lld\n",
                    static_cast<long long>(SentencesOf(received).size()),
                    static_cast<long long>(wrong));
        std::printf("time per cycle: %.0f ms; the connect waits %.0f ms + wire time of the "
                    "%lld bytes sent %.1f ms = %.0f ms\n",
                    msPerCycle, connectWaitsMs, static_cast<long long>(firstTraffic.size()), wireMs,
                    connectWaitsMs + wireMs);
        std::printf("  the rest: the operator's clicks through xdotool, the harness polling the "
                    "unit's transcript every 50 ms, and %lu ms for the replies after Read Data\n",
                    replySettleMs);
        PrintRetries(soak.retries());
        // A descriptor or thread that ends with its work (Qt's helpers) is no leak.
        std::printf("against the goals: RSS within 1 MiB %s, open fds not grown %s, threads not "
                    "grown %s, no wrong sentence %s\n",
                    Met(std::abs(last.rssKiB - first.rssKiB) <= 1024), Met(last.fds <= first.fds),
                    Met(last.threads <= first.threads), Met(wrong == 0));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "soak stopped: %s\n", error.what());
        return 1;
    }
    return 0;
}

/*
 * Helpers shared by the benchmarks: one machine-readable result line on stdout, a steady clock and
 * the process's processor time in milliseconds, its resident memory read from procfs, and a way to
 * let the Qt event loop run for a fixed time.
 */
#include "bench/Figures.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

void PrintFigure(const std::string& label, double value, const std::string& unit, double reference,
                 const std::string& kind) {
    std::printf("figure|%s|%.6g|%s|%.6g|%s\n", label.c_str(), value, unit.c_str(), reference,
                kind.c_str());
    // Flushed at once, because stdout to a pipe is fully buffered and a reader would otherwise see
    // nothing until exit.
    std::fflush(stdout);
}

double NowMs() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(since).count();
}

double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // A timeval of 2 s and 500000 µs gives 2000 + 500 = 2500 ms.
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long ResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void RunEventLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/*
 * Starts and stops the two processes a session needs, the simulated unit and the program under
 * test, both given the same private runtime folder as XDG_RUNTIME_DIR. The unit's constructor
 * blocks until the unit prints the name of its published port, and the program's until its process
 * has started; either throws std::runtime_error otherwise. The unit writes what it received to a
 * transcript file and its stored values to a state file, and the wait methods re-read these every
 * 50 ms until they match or the hang guard runs out. Each destructor ends its process, first
 * asking, then killing.
 */
#include "tests/e2e/Processes.h"

#include "tests/e2e/Desktop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>
#include <stdexcept>

namespace {

constexpr unsigned long pollPauseMs = 50;
const int hangGuardMs = int(hangGuard.count());

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Terminate sends SIGTERM so the process can exit on its own; kill follows only after the hang
// guard. A process that already ended is left alone.
void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(hangGuardMs)) {
        process.kill();
        process.waitForFinished(hangGuardMs);
    }
}

} // namespace

RuntimeFolder::RuntimeFolder() {
    // QTemporaryDir makes the folder private (0700), as a runtime folder must be.
    if (!folder_.isValid())
        fail("no temporary folder");
}

SimulatedUnit::SimulatedUnit(const RuntimeFolder& runtime, const QStringList& storedData)
    : transcriptPath_(runtime.file("transcript")), statePath_(runtime.file("state")) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    process_.setProcessEnvironment(environment);
    process_.start(QStringLiteral(QUORVANE_UNITSIM),
                   QStringList{"--transcript", transcriptPath_, "--state", statePath_} +
                       storedData);
    // The unit names its port once the link is published.
    const QDeadlineTimer deadline(hangGuard);
    QByteArray output;
    // Output is gathered across reads because the line may arrive in pieces; the unit exiting or
    // the deadline passing first throws with its error output.
    while (!output.contains('\n')) {
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
            fail("the simulated unit does not start: " +
                 QString::fromLocal8Bit(process_.readAllStandardError()));
        process_.waitForReadyRead(100);
        output += process_.readAllStandardOutput();
    }
    // The port must be named ttySIM0, the name the tests look up in the runtime folder.
    if (!output.startsWith("ttySIM0 "))
        fail("the simulated unit publishes another port: " + QString::fromLocal8Bit(output));
}

SimulatedUnit::~SimulatedUnit() {
    stop(process_);
}

void SimulatedUnit::signal(int number) {
    ::kill(pid_t(process_.processId()), number);
}

QByteArray SimulatedUnit::transcript() const {
    return readFile(transcriptPath_);
}

// Each line splits at its first '=', so a value may hold further '='; lines with no key are
// skipped and a repeated key keeps its last value. A missing file gives an empty map.
QMap<QString, QString> SimulatedUnit::state() const {
    QMap<QString, QString> result;
    for (const QByteArray& line : readFile(statePath_).split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            result.insert(QString::fromUtf8(line.left(equals)),
                          QString::fromUtf8(line.mid(equals + 1)));
    }
    return result;
}

// Waits only for the length; the content is left for the caller to compare. On timeout the shorter
// bytes come back, so the comparison shows what arrived.
QByteArray SimulatedUnit::waitForTranscript(const QByteArray& expected) const {
    const QDeadlineTimer deadline(hangGuard);
    QByteArray bytes = transcript();
    while (bytes.size() < expected.size() && !deadline.hasExpired()) {
        QThread::msleep(pollPauseMs);
        bytes = transcript();
    }
    return bytes;
}

// Returns the last map read even when the deadline passed without a match.
QMap<QString, QString> SimulatedUnit::waitForState(const QString& key, const QString& value) const {
    const QDeadlineTimer deadline(hangGuard);
    QMap<QString, QString> stored = state();
    while (stored.value(key) != value && !deadline.hasExpired()) {
        QThread::msleep(pollPauseMs);
        stored = state();
    }
    return stored;
}

Program::Program(const RuntimeFolder& runtime, const QString& display, const QStringList& arguments,
                 const QStringList& variables) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("DISPLAY", display);
    // Forces the X backend and drops WAYLAND_DISPLAY, so the window opens on this test's X server.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("WAYLAND_DISPLAY");
    // Each entry splits at its first '=': "A=b=c" sets A to "b=c", and an entry with no '=' sets
    // an empty value.
    for (const QString& variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    process_.setProcessEnvironment(environment);
    // Merged channels let output() return standard output and errors together.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral(QUORVANE_PROGRAM), arguments);
    if (!process_.waitForStarted(hangGuardMs))
        fail("the program does not start");
}

Program::~Program() {
    stop(process_);
}

bool Program::waitForExit() {
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(hangGuardMs);
}

// Returns only what has been buffered since the previous read.
QString Program::output() {
    return QString::fromLocal8Bit(process_.readAll());
}

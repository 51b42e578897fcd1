/*
 * Runs the simulator binary under QProcess and opens its announced link as a raw serial port,
 * giving tests a process handle and a byte-level line. The constructor blocks until the first line
 * of standard output arrives and parses it as name, path, an arrow and device. SerialEnd keeps
 * bytes that have been read but not yet returned in pending_. readLine and readAtLeast share that
 * buffer, so nothing read ahead is lost between calls.
 */
#include "tests/unitsim/SimProcess.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>
#include <utility>

SimProcess::SimProcess(const QStringList& arguments, const QProcessEnvironment& environment) {
    process_.setProcessEnvironment(environment);
    process_.start(QStringLiteral(UNITSIM_PATH), arguments);
    if (!process_.waitForStarted(hangGuardMs))
        throw std::runtime_error("simulator did not start");
    // Waits until a whole line is buffered. It gives up if nothing more arrives within the guard,
    // and the parse below then throws.
    while (!process_.canReadLine() && process_.waitForReadyRead(hangGuardMs)) {
    }
    // The announcement must be exactly four space-separated words with -> third; anything else
    // throws with the simulator's standard error attached.
    const QStringList words = QString::fromUtf8(process_.readLine()).trimmed().split(' ');
    if (words.size() != 4 || words[2] != "->")
        throw std::runtime_error("simulator announced no link: " +
                                 process_.readAllStandardError().toStdString());
    linkName_ = words[0];
    linkPath_ = words[1];
    device_ = words[3];
}

SimProcess::~SimProcess() {
    if (process_.state() != QProcess::NotRunning) {
        // terminate sends SIGTERM, so a simulator still running when the test ends gets to remove
        // its link and lock.
        process_.terminate();
        process_.waitForFinished(hangGuardMs);
    }
}

// The signal goes straight through kill, so any signal number can be sent, SIGKILL included.
void SimProcess::sendSignal(int signal) {
    ::kill(pid_t(process_.processId()), signal);
}

long SimProcess::cpuTicks() const {
    QFile stat(QString("/proc/%1/stat").arg(process_.processId()));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(stat.readAll());
    // Fields after the parenthesised name, counted from the state field: utime is 12th, stime 13th.
    const QStringList fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // value() gives an empty string for a missing index, which converts to 0.
    return fields.value(11).toLong() + fields.value(12).toLong();
}

bool SimProcess::exitsCleanly() {
    return process_.waitForFinished(hangGuardMs) && process_.exitStatus() == QProcess::NormalExit &&
           process_.exitCode() == 0;
}

QByteArray SimProcess::standardError() {
    return process_.readAllStandardError();
}

SerialEnd::SerialEnd(const QString& path, speed_t speed, tcflag_t controlFlags) {
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal.
    fd_ = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (fd_ < 0)
        throw std::runtime_error("cannot open " + path.toStdString());
    termios settings{};
    tcgetattr(fd_, &settings);
    // Raw mode turns off echo and line processing so bytes pass both ways unchanged. The given
    // speed and extra control flags are applied on top.
    cfmakeraw(&settings);
    cfsetspeed(&settings, speed);
    settings.c_cflag |= controlFlags;
    tcsetattr(fd_, TCSANOW, &settings);
}

SerialEnd::~SerialEnd() {
    ::close(fd_);
}

void SerialEnd::send(std::string_view bytes) {
    while (!bytes.empty()) {
        // write may accept only part of the bytes, so the loop moves past what was written until
        // all are sent.
        const auto written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0)
            throw std::runtime_error("write failed");
        bytes.remove_prefix(std::size_t(written));
    }
}

std::string SerialEnd::readLine() {
    auto end = pending_.find("\r\n");
    while (end == std::string::npos && waitReadable())
        end = pending_.find("\r\n");
    // On a guard timeout the partial bytes are returned and the buffer emptied, so a failed
    // expectation shows what did arrive.
    if (end == std::string::npos)
        return std::exchange(pending_, {});
    // The returned line keeps its CR LF; anything after it stays in pending_ for the next call.
    std::string line = pending_.substr(0, end + 2);
    pending_.erase(0, end + 2);
    return line;
}

std::string SerialEnd::readAtLeast(std::size_t count, int guardMs) {
    while (pending_.size() < count && waitReadable(guardMs)) {
    }
    return std::exchange(pending_, {});
}

bool SerialEnd::seesHangUp() {
    pollfd fd{fd_, POLLIN, 0};
    // Drains readable bytes until the hang-up shows as POLLHUP, a zero-byte read or an error. It
    // returns false if nothing happens within the guard.
    while (::poll(&fd, 1, hangGuardMs) > 0) {
        char byte;
        if ((fd.revents & POLLHUP) || ::read(fd_, &byte, 1) <= 0)
            return true;
    }
    return false;
}

bool SerialEnd::waitReadable(int guardMs) {
    pollfd fd{fd_, POLLIN, 0};
    if (::poll(&fd, 1, guardMs) <= 0)
        return false;
    char buffer[256];
    const auto count = ::read(fd_, buffer, sizeof buffer);
    // An error or end of file counts as nothing more to read, which ends the callers' loops.
    if (count <= 0)
        return false;
    pending_.append(buffer, std::size_t(count));
    return true;
}

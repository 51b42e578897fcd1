/*
 * Runs the simulated unit. run() polls the signal descriptor and the pseudo-terminal master,
 * passes incoming bytes through the line assembler to the UnitModel, and writes its replies
 * through the OutputQueue as they come due. Input and output are both paced by the clock, so each
 * pass takes one clock reading for the events it asks for and for the poll time-out. apply()
 * reports, saves and queues each Outcome, whether it comes from a sentence or from SIGUSR1.
 */
#include "tools/unitsim/Simulator.h"

#include "tools/unitsim/LineSettings.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <system_error>
#include <unistd.h>

namespace {

using Clock = OutputQueue::Clock;

constexpr std::size_t splitPieceSize = 5;
constexpr auto splitPause = std::chrono::milliseconds(10);
constexpr int garbageMinLength = 8;
constexpr int garbageMaxLength = 40;
constexpr int closedLinePauseMs = 20;

[[noreturn]] void throwSystemError(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// The termination signals, and SIGUSR1 for the MMSI entered at the unit itself.
int blockHandledSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGUSR1})
        sigaddset(&signals, signal);
    if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0)
        throwSystemError("sigprocmask");
    // The signals are blocked first, so they stay pending for signalfd instead of taking their
    // default action, which for all four ends the process.
    const int fd = signalfd(-1, &signals, SFD_CLOEXEC);
    if (fd < 0)
        throwSystemError("signalfd");
    return fd;
}

// It is called in the member initializer list so that the folder exists before link_ is made in
// it.
const std::string& privateFolder(const std::string& folder) {
    ensurePrivateFolder(folder);
    return folder;
}

int openTranscript(const std::string& path) {
    if (path.empty())
        return -1;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throwSystemError("open " + path);
    return fd;
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            throwSystemError("write");
        bytes.remove_prefix(written < 0 ? 0 : std::size_t(written));
    }
}

// Readers of the state file see the old or the new content, never a half-written one.
void replaceFile(const std::string& path, const std::string& content) {
    const std::string temporary = path + ".tmp";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the rename swaps the name over in one step.
    std::ofstream(temporary, std::ios::binary | std::ios::trunc) << content;
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        throwSystemError("rename " + temporary);
}

bool BytesWaiting(int fd) {
    int waiting = 0;
    return ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0;
}

int roundUpToMs(Clock::duration wait) {
    // Rounding up keeps poll from waking before the deadline: 0.3 ms gives 1, not 0, which would
    // spin.
    return int(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
}

} // namespace

// Members are built in declaration order. Signals are blocked first, and pty_ exists before link_
// takes its slave path. With options.pace set, both directions use unitBaud; without it, output
// uses options.baud and input gets 0.
Simulator::Simulator(const SimOptions& options)
    : options_(options), signalFd_(blockHandledSignals()),
      link_(privateFolder(options.folder), pty_.slavePath()),
      transcriptFd_(openTranscript(options.transcriptPath)),
      model_(options.initial, options.faults), output_(options.pace ? unitBaud : options.baud),
      input_(options.pace ? unitBaud : 0) {}

Simulator::~Simulator() {
    if (transcriptFd_ >= 0)
        close(transcriptFd_);
    close(signalFd_);
}

int Simulator::run() {
    saveState();
    for (;;) {
        // While no one has the port open the master reports a hang-up without pause:
        // it is left out of the poll for a moment.
        const int masterFd = lineClosed_ ? -1 : pty_.masterFd();
        // One reading of the clock for the events and the time-out: read twice, a byte
        // could come due between them, leaving a poll for nothing without an end.
        const auto now = Clock::now();
        const short input = inputArrived(now) ? POLLIN : 0;
        // POLLOUT is asked for only after a write hit EAGAIN; if it were always asked for, a
        // writable master would end every poll at once.
        const short masterEvents = outputBlocked_ ? input | POLLOUT : input;
        // poll ignores a negative descriptor, so while the line is closed fds[1].revents stays 0
        // and receive() is not called.
        std::array<pollfd, 2> fds{{{signalFd_, POLLIN, 0}, {masterFd, masterEvents, 0}}};
        if (poll(fds.data(), fds.size(), pollTimeoutMs(now)) < 0 && errno != EINTR)
            throwSystemError("poll");
        if ((fds[0].revents & POLLIN) && receiveSignal() == Progress::stop)
            return 0;
        // Cleared on each pass; receive() sets it again when its read fails with EIO.
        lineClosed_ = false;
        // The clock is read again because the poll may have slept until input came due. POLLHUP
        // also leads to receive(), where a read failing with EIO marks the line closed.
        if (inputArrived(Clock::now()) && (fds[1].revents & (POLLIN | POLLHUP)) &&
            receive() == Progress::stop) {
            pty_.hangUp();
            return 0;
        }
        writeReady();
    }
}

Simulator::Progress Simulator::receiveSignal() {
    signalfd_siginfo info{};
    if (read(signalFd_, &info, sizeof info) != sizeof info)
        throwSystemError("read signal");
    // SIGINT, SIGTERM and SIGHUP end run(); SIGUSR1 does nothing when the options hold no MMSI.
    if (info.ssi_signo != SIGUSR1)
        return Progress::stop;
    if (!options_.ownMmsi.empty())
        apply(model_.storeOwnMmsi(options_.ownMmsi));
    return Progress::goOn;
}

Simulator::Progress Simulator::receive() {
    std::array<char, 4096> buffer{};
    const auto now = Clock::now();
    // The read takes no more than the pace says has arrived by now, and at most 4096 bytes.
    const std::size_t size = std::min(buffer.size(), input_.arrived(now));
    const auto count = read(pty_.masterFd(), buffer.data(), size);
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return Progress::goOn;
    lineClosed_ = count < 0 && errno == EIO;
    if (lineClosed_)
        return Progress::goOn;
    if (count < 0)
        throwSystemError("read");
    input_.took(std::size_t(count), now, BytesWaiting(pty_.masterFd()));
    const std::string_view bytes(buffer.data(), std::size_t(count));
    // At wrong line settings the whole read is dropped, neither recorded nor assembled.
    if (const std::string fault = lineFault(); !fault.empty()) {
        std::cerr << "garbled: " << count << " bytes received at " << fault << std::endl;
        return Progress::goOn;
    }
    record(bytes);
    // One read may complete several lines or none; a stop from any of them leaves the rest
    // unhandled.
    for (const auto& line : assembler_.feed(bytes)) {
        if (handleLine(line) == Progress::stop)
            return Progress::stop;
    }
    return Progress::goOn;
}

// The planned hang-up comes on receipt of the last sentence: its reply is not sent.
Simulator::Progress Simulator::handleLine(const std::string& line) {
    const Outcome outcome = model_.handleLine(line);
    // Every assembled line counts, including one with a bad checksum or an unknown sentence, so a
    // faultCount of 3 hangs up on the third line received.
    ++sentencesReceived_;
    if (options_.fault == Fault::hangUp && sentencesReceived_ == options_.faultCount) {
        // The reply is dropped, but the diagnostic and any change still apply, so the state file
        // records what the unit took in.
        apply({{}, outcome.diagnostic, outcome.changed});
        return Progress::stop;
    }
    apply(outcome);
    return Progress::goOn;
}

void Simulator::apply(const Outcome& outcome) {
    if (!outcome.diagnostic.empty())
        std::cerr << outcome.diagnostic << std::endl;
    if (outcome.changed)
        saveState();
    if (!outcome.reply.empty())
        queueReply(options_.fault == Fault::garbage ? garbage() : outcome.reply);
}

void Simulator::queueReply(const std::string& reply) {
    // Starting no earlier than the last piece already queued keeps a new reply behind a split one
    // still going out: if that reply's last piece is due at T, this one starts at T even when now
    // plus replyDelay is earlier.
    auto at = std::max(Clock::now() + options_.replyDelay, lastScheduled_);
    const std::size_t pieceSize = options_.splitReplies ? splitPieceSize : reply.size();
    // Split, a 12-byte reply goes out as 5, 5 and 2 bytes, at at, at+10 ms and at+20 ms; unsplit,
    // it is one piece.
    for (std::size_t start = 0; start < reply.size(); start += pieceSize) {
        output_.push(reply.substr(start, pieceSize), at);
        lastScheduled_ = at;
        at += splitPause;
    }
}

std::string Simulator::garbage() {
    std::uniform_int_distribution<int> length(garbageMinLength, garbageMaxLength);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(std::size_t(length(random_)), '\0');
    for (auto& c : bytes)
        c = char(byte(random_));
    // Every burst holds the bytes a reader most likely mishandles: NUL and one above 127.
    bytes[0] = '\0';
    bytes[1] = char(0x80 | byte(random_));
    return bytes;
}

void Simulator::writeReady() {
    outputBlocked_ = false;
    // Each pass calls ready() again, because consume() may have taken only part of a piece, or a
    // further piece may have come due.
    for (auto bytes = output_.ready(Clock::now()); !bytes.empty();
         bytes = output_.ready(Clock::now())) {
        const auto written = write(pty_.masterFd(), bytes.data(), bytes.size());
        // When the pseudo-terminal buffer is full, the rest stays queued and run() polls for
        // POLLOUT.
        if (written < 0 && errno == EAGAIN) {
            outputBlocked_ = true;
            return;
        }
        if (written < 0 && errno != EINTR)
            throwSystemError("write");
        // An interrupted write consumes nothing, and the loop tries the same bytes again.
        output_.consume(written < 0 ? 0 : std::size_t(written));
    }
}

// A unit understands only what comes at its own line settings; those the tool set on
// the pseudo-terminal are read from the master side.
std::string Simulator::lineFault() const {
    termios line{};
    if (tcgetattr(pty_.masterFd(), &line) != 0)
        return "unreadable line settings";
    return lineSettingFault(line);
}

// Paced, the program's bytes are read only as the line would have carried them.
bool Simulator::inputArrived(Clock::time_point now) const {
    return input_.waitBefore(now) == Clock::duration::zero();
}

int Simulator::pollTimeoutMs(Clock::time_point now) const {
    // While output is blocked it waits for POLLOUT rather than for a time, so its due time is left
    // out.
    auto wait = outputBlocked_ ? std::nullopt : output_.waitBefore(now);
    // Only a positive input wait counts, since input already due is served by POLLIN. The shorter
    // wait wins: output due in 3.4 ms and input in 7 ms give 4 ms.
    if (const auto inputWait = input_.waitBefore(now); inputWait > Clock::duration::zero())
        wait = std::min(inputWait, wait.value_or(inputWait));
    const int timeout = wait ? roundUpToMs(*wait) : -1;
    // With the line closed the master is out of the poll, so the wait is cut to 20 ms to look for
    // a new reader; no wait at all (-1) also becomes 20.
    if (lineClosed_ && (timeout < 0 || timeout > closedLinePauseMs))
        return closedLinePauseMs;
    return timeout;
}

void Simulator::saveState() const {
    if (!options_.statePath.empty())
        replaceFile(options_.statePath, formatState(model_.data()));
}

void Simulator::record(std::string_view bytes) const {
    if (transcriptFd_ >= 0)
        writeAll(transcriptFd_, bytes);
}

/*
 * Owns the master side of a pseudo-terminal: a socket notifier calls Drain whenever the master is
 * readable, and Drain appends each chunk to received_ and runs OnReceive on it. While the slave
 * side is not open, reads fail with EIO, so Drain disables the notifier and the 5 ms timer turns
 * it back on. SetReading gates both the notifier and Drain, and HangUp closes the descriptor.
 */
#include "tests/support/PtyPeer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

PtyPeer::PtyPeer() {
    // O_NONBLOCK lets Drain read until the master is empty, and it makes Send retry instead of
    // blocking.
    masterFd_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (masterFd_ < 0 || ::grantpt(masterFd_) != 0 || ::unlockpt(masterFd_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    devicePath_ = QString::fromLocal8Bit(::ptsname(masterFd_));
    notifier_ = std::make_unique<QSocketNotifier>(masterFd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Drain(); });
    // While no one has the line open the master reports a hang-up without pause:
    // look again a little later.
    lineClosedPause_ = std::make_unique<QTimer>();
    lineClosedPause_->setSingleShot(true);
    lineClosedPause_->setInterval(5);
    QObject::connect(lineClosedPause_.get(), &QTimer::timeout, [this] {
        if (notifier_)
            notifier_->setEnabled(reading_);
    });
}

void PtyPeer::SetReading(bool reading) {
    reading_ = reading;
    if (notifier_)
        notifier_->setEnabled(reading);
}

PtyPeer::~PtyPeer() {
    HangUp();
}

const QByteArray& PtyPeer::Received() {
    Drain();
    return received_;
}

bool PtyPeer::WaitForReceived(qsizetype count) {
    const QDeadlineTimer guard(10000);
    // Each round calls Received, which drains directly, so bytes are gathered even while the
    // notifier is paused.
    while (Received().size() < count && !guard.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return received_.size() >= count;
}

void PtyPeer::Send(const QByteArray& bytes) {
    qsizetype sent = 0;
    // EAGAIN and EINTR are retried at once, so a full kernel buffer keeps this loop spinning until
    // room appears.
    while (masterFd_ >= 0 && sent < bytes.size()) {
        const ssize_t n = ::write(masterFd_, bytes.constData() + sent, bytes.size() - sent);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            throw std::runtime_error("pseudo-terminal write failed");
    }
}

void PtyPeer::HangUp() {
    // The script may hang up from inside the notifier's own signal.
    if (notifier_) {
        notifier_->setEnabled(false);
        // Releasing the notifier and deleting it later lets it finish a signal it may be emitting;
        // notifier_ is null afterwards, which the timer and Drain both check.
        notifier_.release()->deleteLater();
    }
    lineClosedPause_->stop();
    if (masterFd_ >= 0)
        ::close(masterFd_);
    masterFd_ = -1;
}

int PtyPeer::BaudRate() const {
    termios line{};
    // On the master Linux reports the settings of the line, the slave side.
    if (masterFd_ < 0 || ::tcgetattr(masterFd_, &line) != 0)
        return 0;
    switch (::cfgetospeed(&line)) {
    case B1200:
        return 1200;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B115200:
        return 115200;
    default:
        return 0;
    }
}

void PtyPeer::Drain() {
    char chunk[4096];
    ssize_t n = 0;
    while (reading_ && masterFd_ >= 0 && (n = ::read(masterFd_, chunk, sizeof chunk)) > 0) {
        const QByteArray bytes(chunk, n);
        received_ += bytes;
        if (OnReceive)
            OnReceive(bytes);
    }
    if (n < 0 && errno == EIO && notifier_) {
        notifier_->setEnabled(false);
        lineClosedPause_->start();
    }
}

/*
 * Claims the first free link number by taking an exclusive flock on its lock file, then points a
 * symbolic link of that number at the target; remove() undoes both. takeLock retries when the file
 * it locked was unlinked in the meantime, so two units never hold locks on different files of one
 * name. remove() unlinks the lock file while it still holds the lock, and that is what sends a
 * waiting taker back round its loop.
 */
#include "tools/unitsim/PortLink.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

[[noreturn]] void throwSystemError(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

std::string linkTarget(const std::string& path) {
    std::array<char, 4096> buffer{};
    const auto length = readlink(path.c_str(), buffer.data(), buffer.size());
    return length < 0 ? std::string() : std::string(buffer.data(), std::size_t(length));
}

// True only when the path still names the very file the descriptor holds, compared by device and
// inode; a removed or recreated lock file gives false.
bool isStillNamed(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// An exclusive flock on the lock file, or -1 when another unit holds it. A lock
// file that its last holder removed while this one waited is taken anew.
int takeLock(const std::string& path) {
    for (;;) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            throwSystemError("open " + path);
        // EWOULDBLOCK means another unit holds this number; any other failure is thrown.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(fd);
            if (error != EWOULDBLOCK)
                throw std::system_error(error, std::generic_category(), "flock " + path);
            return -1;
        }
        if (isStillNamed(fd, path))
            return fd;
        close(fd);
    }
}

} // namespace

PortLink::PortLink(const std::string& folder, const std::string& target) : target_(target) {
    for (unsigned number = 0;; ++number) {
        name_ = "ttySIM" + std::to_string(number);
        path_ = folder + "/" + name_;
        // A result of -1 means the number is held, so the loop tries the next one: with ttySIM0
        // and ttySIM1 held, this unit gets ttySIM2.
        lockFd_ = takeLock(lockPath());
        if (lockFd_ < 0)
            continue;
        // The number is ours: a link left by a unit that ended without removing it goes.
        unlink(path_.c_str());
        if (symlink(target_.c_str(), path_.c_str()) != 0)
            throwSystemError("symlink " + path_);
        return;
    }
}

PortLink::~PortLink() {
    remove();
}

void PortLink::remove() {
    if (path_.empty())
        return;
    // A link that now points elsewhere belongs to another unit and is left alone.
    if (linkTarget(path_) == target_)
        unlink(path_.c_str());
    unlink(lockPath().c_str());
    close(lockFd_);
    lockFd_ = -1;
    path_.clear();
}

std::string PortLink::lockPath() const {
    return path_ + ".lock";
}

void ensurePrivateFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::system_error(errno, std::generic_category(), "mkdir " + folder);
}

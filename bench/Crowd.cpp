/*
 * Forks child processes that each hold open a share of a given descriptor count, duplicating a
 * /dev/null descriptor, a pipe's read end and an unlinked temporary file in turn. The destructor
 * kills and then reaps every child.
 */
#include "bench/Crowd.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In the child of a fork: only calls that are safe there.
[[noreturn]] void HoldDescriptors(int count, int null, int pipeEnd, int file) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // i % 3 cycles through the three kinds, so a count of 5 gives null, pipe, file, null, pipe.
    const int kinds[] = {null, pipeEnd, file};
    for (int i = 0; i < count; ++i) {
        if (::dup(kinds[i % 3]) < 0)
            ::_exit(1);
    }
    // pause keeps the child idle until SIGKILL arrives, either from the destructor or from the
    // parent-death signal set above.
    for (;;)
        ::pause();
}

} // namespace

Crowd::Crowd(int processes, int descriptors) {
    char path[] = "/tmp/quorvane-crowd-XXXXXX";
    // The name is unlinked at once; the open descriptor keeps the file alive without leaving it on
    // disk.
    const int file = ::mkstemp(path);
    ::unlink(path);
    int pipeEnds[2];
    const int null = ::open("/dev/null", O_RDONLY);
    if (file < 0 || null < 0 || ::pipe(pipeEnds) != 0) {
        std::perror("crowd");
        std::exit(1);
    }
    // Integer division drops the remainder: 10 descriptors over 3 processes gives 3 each, so 9 in
    // total.
    const int each = descriptors / processes;
    for (int i = 0; i < processes; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0)
            HoldDescriptors(each, null, pipeEnds[0], file);
        // A failed fork returns a negative pid, which is not recorded.
        if (pid > 0)
            members_.push_back(pid);
    }
    // The parent closes its own copies; each child keeps the ones it inherited through fork.
    for (const int fd : {file, null, pipeEnds[0], pipeEnds[1]})
        ::close(fd);
}

Crowd::~Crowd() {
    for (const pid_t pid : members_)
        ::kill(pid, SIGKILL);
    // All children are killed first and then each is reaped, so no zombie processes remain.
    for (const pid_t pid : members_)
        ::waitpid(pid, nullptr, 0);
}

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <unistd.h>

// Another program on a serial device, as cat, picocom, screen or gpsd hold one:
// opens the device and holds it in the way named, says "held" and keeps it until its
// input ends. "exclusive-left" makes the device exclusive and ends at once, as
// screen leaves a pseudo-terminal; "hidden" holds nothing of it and hides its
// descriptors. NAME is the name the process goes by.
//   line_holder open|flock|shared-flock|exclusive|exclusive-left|hidden DEVICE [NAME]
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4)
        return 2;
    if (argc == 4)
        ::prctl(PR_SET_NAME, argv[3]);
    const std::string way = argv[1];
    if (way == "hidden") // as ssh-agent: its descriptors hidden even from its own user
        ::prctl(PR_SET_DUMPABLE, 0);
    const int fd = way == "hidden" ? ::open("/dev/null", O_RDONLY)
                                   : ::open(argv[2], O_RDWR | O_NOCTTY | O_NONBLOCK);
    const bool exclusive = way == "exclusive" || way == "exclusive-left";
    if (fd < 0 || (way == "flock" && ::flock(fd, LOCK_EX | LOCK_NB) != 0) ||
        (way == "shared-flock" && ::flock(fd, LOCK_SH | LOCK_NB) != 0) ||
        (exclusive && ::ioctl(fd, TIOCEXCL) != 0)) {
        std::perror(argv[2]);
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    if (way == "exclusive-left")
        return 0;
    while (std::getchar() != EOF) {
    }
    if (way == "exclusive")
        ::ioctl(fd, TIOCNXCL);
    return 0;
}

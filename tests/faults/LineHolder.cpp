#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Another program on a serial device, as cat, picocom or screen hold one: opens the
// device and holds it in the way named, says "held" and keeps it until its input ends.
//   line_holder open|flock|exclusive DEVICE
int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const std::string way = argv[1];
    const int fd = ::open(argv[2], O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0 || (way == "flock" && ::flock(fd, LOCK_EX | LOCK_NB) != 0) ||
        (way == "exclusive" && ::ioctl(fd, TIOCEXCL) != 0)) {
        std::perror(argv[2]);
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    if (way == "exclusive")
        ::ioctl(fd, TIOCNXCL);
    return 0;
}

// Preloaded into Wine (its server and its programs) so that a pseudo-terminal stands in
// for a COM port the way Windows gives one:
// - the modem-line ioctls, which a pseudo-terminal refuses, are answered, so that Wine's
//   serial events and DTR/RTS work; with QUORVANE_MODEM_LINES naming a file, the lines
//   are appended to it as "DTR=d RTS=r" each time Wine sets them;
// - a pseudo-terminal is opened for one handle at a time: a second open fails with
//   EACCES, which Wine reports as Windows does for a COM port in use (error 5);
// - every /dev/ttyS* (the machine's own serial lines and console) is out of reach: Wine's
//   scan does not see it and opening it fails as if it were absent.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

static int lines = TIOCM_DSR | TIOCM_CTS | TIOCM_CAR; // the far end is there

static void record_lines(void) {
    const char* path = getenv("QUORVANE_MODEM_LINES");
    FILE* log = path ? fopen(path, "a") : NULL;
    if (log) {
        fprintf(log, "DTR=%d RTS=%d\n", !!(lines & TIOCM_DTR), !!(lines & TIOCM_RTS));
        fclose(log);
    }
}

static int answer_modem_request(unsigned long request, int* bits) {
    switch (request) {
    case TIOCMGET:
        *bits = lines;
        return 0;
    case TIOCMSET:
        lines = *bits;
        break;
    case TIOCMBIS:
        lines |= *bits;
        break;
    case TIOCMBIC:
        lines &= ~*bits;
        break;
    default:
        errno = ENOTTY;
        return -1;
    }
    record_lines();
    return 0;
}

int ioctl(int fd, unsigned long request, ...) {
    static int (*real)(int, unsigned long, void*);
    if (!real)
        real = (int (*)(int, unsigned long, void*))dlsym(RTLD_NEXT, "ioctl");
    va_list args;
    va_start(args, request);
    void* argument = va_arg(args, void*);
    va_end(args);
    const int result = real(fd, request, argument);
    if (result == 0 || (errno != ENOTTY && errno != EINVAL) || !isatty(fd))
        return result;
    return answer_modem_request(request, argument);
}

// Wine reaches a COM port through the prefix's dosdevices links: the target counts.
static int machine_serial_line(const char* path) {
    char target[PATH_MAX];
    const char* resolved = path && realpath(path, target) ? target : path;
    return resolved && strncmp(resolved, "/dev/ttyS", 9) == 0;
}

static int pseudo_terminal(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 &&
           major(st.st_rdev) <= 143;
}

static int refuse(int error) {
    errno = error;
    return -1;
}

// The open file, or -1 with EACCES when another open already has the pseudo-terminal.
static int one_at_a_time(int fd) {
    if (fd < 0 || !pseudo_terminal(fd) || flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    close(fd);
    return refuse(EACCES);
}

int access(const char* path, int mode) {
    static int (*real)(const char*, int);
    if (!real)
        real = (int (*)(const char*, int))dlsym(RTLD_NEXT, "access");
    return machine_serial_line(path) ? refuse(ENOENT) : real(path, mode);
}

static mode_t mode_argument(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
}

#define GUARDED_OPEN(name)                                                                         \
    int name(const char* path, int flags, ...) {                                                   \
        static int (*real)(const char*, int, mode_t);                                              \
        if (!real)                                                                                 \
            real = (int (*)(const char*, int, mode_t))dlsym(RTLD_NEXT, #name);                     \
        va_list args;                                                                              \
        va_start(args, flags);                                                                     \
        const mode_t mode = mode_argument(flags, args);                                            \
        va_end(args);                                                                              \
        if (machine_serial_line(path))                                                             \
            return refuse(ENOENT);                                                                 \
        return one_at_a_time(real(path, flags, mode));                                             \
    }
#define GUARDED_OPENAT(name)                                                                       \
    int name(int dir, const char* path, int flags, ...) {                                          \
        static int (*real)(int, const char*, int, mode_t);                                         \
        if (!real)                                                                                 \
            real = (int (*)(int, const char*, int, mode_t))dlsym(RTLD_NEXT, #name);                \
        va_list args;                                                                              \
        va_start(args, flags);                                                                     \
        const mode_t mode = mode_argument(flags, args);                                            \
        va_end(args);                                                                              \
        if (machine_serial_line(path))                                                             \
            return refuse(ENOENT);                                                                 \
        return one_at_a_time(real(dir, path, flags, mode));                                        \
    }
GUARDED_OPEN(open)
GUARDED_OPEN(open64)
GUARDED_OPENAT(openat)
GUARDED_OPENAT(openat64)

#pragma once

#include <sys/types.h>
#include <vector>

// Other processes holding descriptors, as the programs of a busy desktop do: each
// holds /dev/null, a pipe and a file in /tmp, a third of its descriptors on each.
// They end with this object, and with this process when it is killed.
class Crowd {
public:
    Crowd(int processes, int descriptors);
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

private:
    std::vector<pid_t> members_;
};

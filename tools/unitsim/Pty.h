#pragma once

#include <string>

// A pseudo-terminal whose slave side stands in for the unit's serial port. Like a unit at the
// end of a cable, it holds only the master side: whoever opens the port finds no one else on
// it. While no one has the port open, the master reports a hang-up.
class Pty {
public:
    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    int masterFd() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }
    // Closes the master, so that whoever has the port open sees it hang up.
    void hangUp();

private:
    int master_ = -1;
    std::string slavePath_;
};

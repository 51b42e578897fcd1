#pragma once

#include <string>

// The symbolic link "ttySIM<n>" in a folder that names the pseudo-terminal to the programming
// tool, and beside it the lock file "ttySIM<n>.lock", on which the unit holds an exclusive
// flock for as long as it runs: the kernel releases it however the unit ends, so the tool
// lists a link only while its lock is held. The first number whose lock is free is taken;
// a link left there by a unit that ended is replaced.
class PortLink {
public:
    PortLink(const std::string& folder, const std::string& target);
    ~PortLink();
    PortLink(const PortLink&) = delete;
    PortLink& operator=(const PortLink&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // Removes the link unless someone else has replaced it meanwhile, and the lock.
    void remove();

private:
    std::string lockPath() const;

    std::string target_;
    int lockFd_ = -1;
    std::string name_;
    std::string path_;
};

// Creates the folder, readable by its owner alone, unless it exists.
void ensurePrivateFolder(const std::string& folder);

#include "tools/unitsim/Options.h"
#include "tools/unitsim/Simulator.h"

#include <QCoreApplication>
#include <csignal>
#include <exception>
#include <iostream>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// A unit whose starter is gone, killed outright included, is asked to end like any other
// (SIGTERM), so that it takes its link with it.
void endWithParent() {
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        raise(SIGTERM);
}

} // namespace

int main(int argc, char* argv[]) {
    endWithParent();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quorvane-unitsim");
    QCoreApplication::setApplicationVersion(QUORVANE_VERSION);
    try {
        Simulator simulator(parseOptions(app));
        std::cout << simulator.link().name() << ' ' << simulator.link().path() << " -> "
                  << simulator.pty().slavePath() << std::endl;
        return simulator.run();
    } catch (const std::exception& error) {
        std::cerr << "quorvane-unitsim: " << error.what() << std::endl;
        return 1;
    }
}

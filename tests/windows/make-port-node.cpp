// make-port-node FRIENDLY-NAME PORT-NAME
// Creates a device node of the class "Ports" with that friendly name and "PortName",
// so that the Setup API lists it as it lists a serial adapter on Windows. Under Wine
// the node stays in the prefix; map the COM port to a device separately.
#include "tests/windows/PortNodes.h"

#include <cstdio>

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 3) {
        std::fputws(L"usage: make-port-node FRIENDLY-NAME PORT-NAME\n", stderr);
        return 2;
    }
    const std::wstring failure = CreatePortNode({argv[1], argv[2]});
    if (!failure.empty())
        std::fwprintf(stderr, L"make-port-node: %ls\n", failure.c_str());
    return failure.empty() ? 0 : 1;
}

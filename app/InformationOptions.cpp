/*
 * Answers the help and version options before any window is made; the first such option found
 * decides the output, and the exit code returned is 0.
 */
#include "app/InformationOptions.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr const char* helpText =
    "Usage: quorvane [--help | --version]\n"
    "Programs the MMSI, call sign, ship name, ship type and antenna position of a\n"
    "marine AIS unit over a serial port at 38400 baud, in one window.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Show this help and exit.\n"
    "  -v, --version  Show the version and exit.\n"
    "\n"
    "The window takes no other options. To practise without a unit, start the\n"
    "desktop action \"Quorvane with a simulated unit\", or quorvane-unitsim(1) first.\n";

} // namespace

std::optional<int> AnswerInformationOptions(int argc, char* argv[]) {
    // Starting at 1 skips the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "-h" || argument == "--help") {
            // fputs adds no newline; the text already ends with one.
            std::fputs(helpText, stdout);
            return 0;
        }
        if (argument == "-v" || argument == "--version") {
            // QUORVANE_VERSION is joined to the literal at compile time; puts adds the trailing
            // newline.
            std::puts("quorvane " QUORVANE_VERSION);
            return 0;
        }
    }
    // No answer tells the caller to go on and start the window.
    return std::nullopt;
}

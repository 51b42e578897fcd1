#pragma once

#include <optional>

// `--help` and `--version` anywhere on the command line are answered on standard
// output; the exit code is returned then. Every other argument is left alone, as the
// window takes no options.
std::optional<int> AnswerInformationOptions(int argc, char* argv[]);

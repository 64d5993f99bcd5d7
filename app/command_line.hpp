#pragma once
// What the command line asks for, parsed once in main.

#include <cstdint>
#include <optional>
#include <string>

namespace rf::app {

enum class Command { Play, Sim };

struct Options {
    Command command = Command::Play;
    std::uint64_t seed = 1;
    double fps = 60.0;
    double seconds = 10.0;
    std::string dataDir;  // preference store folder; empty: the user's data folder
};

struct ParseResult {
    std::optional<Options> options;  // set when the program should run
    int exitCode = 0;                // otherwise exit with this code (0 for --help and --version)
};

ParseResult parseCommandLine(int argc, char** argv);

}  // namespace rf::app

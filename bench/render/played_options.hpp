#pragma once
// The game played headless for the render tools: an input script (play_zone1.jsonl by default)
// for some seconds (5 by default), from a data folder of its own, so that a tool never writes the
// player's own preferences and analytics log.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/command_line.hpp"

namespace rf::bench {

// argv[1]: the input script, argv[2]: the seconds to play.
inline app::Options playedOptions(int argc, char** argv) {
    app::Options options;
    options.command = app::Command::Sim;
    options.input = argc >= 2 ? argv[1] : RINGFENCE_SOURCE_DIR "/docs/screenshots/play_zone1.jsonl";
    options.seconds = argc >= 3 ? std::atof(argv[2]) : 5.0;
    options.secondsGiven = true;
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("ringfence-bench-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    options.dataDir = data.string();
    return options;
}

}  // namespace rf::bench

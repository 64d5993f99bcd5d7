#pragma once
// `ringfence autoplay`: the bot plays each level of a range with each seed of a range, headless,
// one fresh game per run, and prints a row per run and a summary.

#include <cstdint>
#include <string>

#include "app/command_line.hpp"
#include "app/run_outcome.hpp"

namespace rf::app {

// One run: the game from launch, the bot tapping to play level `level`, until its outcome (or
// `giveUpAfter` seconds of game time). `tracePath` and `recordPath` may be empty.
[[nodiscard]] RunOutcome autoplayLevel(const Options& options, int level, std::uint64_t seed,
                                       const std::string& tracePath, const std::string& recordPath);

// Exit code 0 once every run has been played (whatever their outcomes).
int runAutoplay(const Options& options);

}  // namespace rf::app

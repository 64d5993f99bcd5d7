// The whole game is a function of its input and seed: the same script and seed, from an empty data
// folder, give the same trace line for line and the same scene at the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/game_e2e/drag_off_the_side.hpp"
#include "tests/game_e2e/game_session.hpp"

namespace rf::e2e {
namespace {

constexpr std::uint64_t kSeed = 7;
// Past the fall, the failed level and its panel.
constexpr double kRunSeconds = 8.0;

struct Outcome {
    std::vector<std::string> trace;
    std::string dump;
};

// Both runs use the same folder, so that the paths in the log lines agree too.
Outcome playOnce(TempFolder& folder) {
    folder.clear();
    GameSession session(kDragOffTheSide, folder.path(), kSeed);
    session.runUntil(kRunSeconds);
    return {session.traceLines(), json::write(session.dump())};
}

TEST(Determinism, TheSameInputAndSeedGiveTheSameTraceAndScene) {
    TempFolder folder;
    const Outcome first = playOnce(folder);
    const Outcome second = playOnce(folder);
    // The run gets as far as a walk, a fall and a failed level.
    const auto failed = [](const std::string& line) {
        return line.find(R"("type":"level_failed")") != std::string::npos;
    };
    ASSERT_TRUE(std::any_of(first.trace.begin(), first.trace.end(), failed));
    ASSERT_EQ(first.trace.size(), second.trace.size());
    for (std::size_t i = 0; i < first.trace.size(); ++i) {
        ASSERT_EQ(first.trace[i], second.trace[i]) << "line " << i;
    }
    EXPECT_EQ(first.dump, second.dump);
}

}  // namespace
}  // namespace rf::e2e

#pragma once
// What became of a level, read from its trace: cleared or failed (or neither), and why, when,
// with how much fence collected and laid and how much money.

#include <string>
#include <vector>

namespace rf::app {

struct RunOutcome {
    std::string outcome = "unfinished";  // "cleared", "failed" or "unfinished"
    // "ringed"; a failure's `cause` as the game traced it ("fall", "kill floor", "hammer", "mower",
    // "saw", "kick", "no fence at zone 2", "last fence section"); or "" for a run without an outcome.
    std::string cause;
    double seconds = 0.0;  // game time of the outcome (or of the last line)
    int fenceCollected = 0;
    int fenceUsed = 0;
    int money = 0;
};

// Reads the trace lines of one level: from its play_started on.
[[nodiscard]] RunOutcome readOutcome(const std::vector<std::string>& traceLines);

}  // namespace rf::app

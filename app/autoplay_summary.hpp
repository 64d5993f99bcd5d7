#pragma once
// `ringfence autoplay --summary`: per level, how many runs cleared, what ended the others (each
// cause as a share of the level's runs) and the median game time to a clear.

#include <map>
#include <string>
#include <vector>

#include "app/run_outcome.hpp"

namespace rf::app {

class AutoplaySummary {
public:
    void add(int level, const RunOutcome& run);
    // The table, one row per level played.
    [[nodiscard]] std::string table() const;

private:
    struct Level {
        int runs = 0;
        std::vector<double> clearSeconds;
        std::map<std::string, int> causes;  // of the runs that did not clear
    };
    std::map<int, Level> levels_;
};

}  // namespace rf::app

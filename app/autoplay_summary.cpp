/*
 * Gathers the outcomes of runs under their levels and lays them out as a text table. Adding a run
 * stores only raw clear times and counts; shares and medians are worked out when the table is
 * made, which leaves the tallies unchanged.
 */
#include "app/autoplay_summary.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace rf::app {
namespace {

double percent(int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

// Takes a copy because it sorts. The list must not be empty, since the even case reads the element
// before the middle: 1, 2, 4, 8 gives 3.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
}

// One call yields at most 159 characters; anything longer is cut.
std::string format(const char* pattern, auto... values) {
    char line[160];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

}  // namespace

void AutoplaySummary::add(int level, const RunOutcome& run) {
    Level& row = levels_[level];
    ++row.runs;
    if (run.outcome == "cleared") {
        row.clearSeconds.push_back(run.seconds);
    } else {
        // Only a failed run is filed by its cause; one with another outcome is filed under the
        // outcome itself.
        ++row.causes[run.outcome == "failed" ? run.cause : run.outcome];
    }
}

std::string AutoplaySummary::table() const {
    std::string out = format("%-6s %5s %8s %14s  %s\n", "level", "runs", "cleared", "median clear s",
                             "failures (share of the runs)");
    for (const auto& [level, row] : levels_) {
        const auto cleared = static_cast<int>(row.clearSeconds.size());
        out += format("%-6d %5d %7.0f%% %14s  ", level, row.runs, percent(cleared, row.runs),
                      cleared > 0 ? format("%.1f", median(row.clearSeconds)).c_str() : "-");
        // The commonest cause first.
        std::vector<std::pair<std::string, int>> causes(row.causes.begin(), row.causes.end());
        // Causes with equal counts keep the map's alphabetical order.
        std::stable_sort(causes.begin(), causes.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        std::string said;
        for (const auto& [cause, count] : causes) {
            if (!said.empty()) said += ", ";
            said += format("%s %.0f%%", cause.c_str(), percent(count, row.runs));
        }
        out += (said.empty() ? "-" : said) + "\n";
    }
    return out;
}

}  // namespace rf::app

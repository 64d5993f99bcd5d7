/*
 * Folds a level's trace lines into one result. Each line is parsed as JSON and sorted by its type;
 * counting starts at play_started and stops at the first cleared or failed line. The small readers
 * return an empty string or zero for a field that is missing or of another type.
 */
#include "app/run_outcome.hpp"

#include <cstdint>
#include <string_view>

#include "engine/scene_file/json_value.hpp"

namespace rf::app {
namespace {

std::string text(const json::Value& line, std::string_view field) {
    const json::Value* value = line.find(field);
    return value != nullptr && value->isString() ? value->asString() : std::string();
}

std::int64_t integer(const json::Value& line, std::string_view field) {
    const json::Value* value = line.find(field);
    return value != nullptr && value->isInteger() ? value->asInteger() : 0;
}

double number(const json::Value& line, std::string_view field) {
    const json::Value* value = line.find(field);
    return value != nullptr && value->isNumber() ? value->asNumber() : 0.0;
}

}  // namespace

RunOutcome readOutcome(const std::vector<std::string>& traceLines) {
    RunOutcome run;
    bool playing = false;
    for (const std::string& raw : traceLines) {
        const json::Value line = json::parse(raw);
        const std::string type = text(line, "type");
        // Set before the playing check, so it follows each line read and ends as the time of the
        // last one.
        run.seconds = number(line, "t");
        if (type == "play_started") playing = true;
        if (!playing) continue;
        if (type == "pickup" && text(line, "kind") == "PickupFence") {
            // Pickup amounts add up, while a money line carries the running total and replaces the
            // old one: amounts 3 and 2 give 5, totals 10 and 15 give 15.
            run.fenceCollected += static_cast<int>(integer(line, "amount"));
        } else if (type == "panel_laid") {
            ++run.fenceUsed;
        } else if (type == "money") {
            run.money = static_cast<int>(integer(line, "total"));
        } else if (type == "level_cleared") {
            run.outcome = "cleared";
            run.cause = "ringed";
            return run;
        } else if (type == "level_failed") {
            run.outcome = "failed";
            // The game names the cause where it decides the failure.
            run.cause = text(line, "cause");
            if (run.cause.empty()) run.cause = "unknown";
            return run;
        }
    }
    return run;
}

}  // namespace rf::app

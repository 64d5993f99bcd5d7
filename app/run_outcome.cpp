/*
 * Folds a level's trace into one RunOutcome in a single walk, front to back. Each line is parsed
 * as JSON and its type decides what it changes: a tally, a hint at why the level might fail, or
 * the outcome itself, which ends the walk. Until play_started is seen, lines set the time and
 * nothing else in the result.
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

// A kind not named here still gives a cause, so a hit by it outranks an earlier kick or fall.
std::string hazardCause(const std::string& kind) {
    if (kind == "HammerRotate") return "hammer";
    if (kind == "MowerSpin") return "mower";
    if (kind == "SawSidetoSide") return "saw";
    return "hazard";
}

}  // namespace

RunOutcome readOutcome(const std::vector<std::string>& traceLines) {
    RunOutcome run;
    bool playing = false;
    bool kicked = false;
    bool fell = false;
    std::int64_t frame = -1;
    std::string sameFrameCause;
    for (const std::string& raw : traceLines) {
        const json::Value line = json::parse(raw);
        const std::string type = text(line, "type");
        const std::int64_t lineFrame = integer(line, "frame");
        // A cause holds for the frame it was traced in: a hit in frame 10 explains a level_failed
        // in frame 10, but by frame 11 it is cleared.
        if (lineFrame != frame) {
            frame = lineFrame;
            sameFrameCause.clear();
        }
        run.seconds = number(line, "t");
        if (type == "play_started") playing = true;
        if (!playing) continue;
        if (type == "pickup" && text(line, "kind") == "PickupFence") {
            run.fenceCollected += static_cast<int>(integer(line, "amount"));
        } else if (type == "panel_laid") {
            ++run.fenceUsed;
            if (integer(line, "sections") == 0) sameFrameCause = "last fence section";
        } else if (type == "money") {
            // The event carries the new total, so the last one stands and nothing is summed.
            run.money = static_cast<int>(integer(line, "total"));
        } else if (type == "hazard_hit") {
            sameFrameCause = hazardCause(text(line, "kind"));
        } else if (type == "kicked") {
            kicked = true;
        } else if (type == "slide_stop") {
            sameFrameCause = "no fence at zone 2";
        } else if (type == "log") {
            const std::string message = text(line, "message");
            if (message == "FLOOR DETECTED so falling") fell = true;
            if (message == "FellToDeath") sameFrameCause = "kill floor";
        } else if (type == "level_cleared") {
            run.outcome = "cleared";
            run.cause = "ringed";
            return run;
        } else if (type == "level_failed") {
            run.outcome = "failed";
            // The same frame's cause comes first, then what happened at any time since play
            // started: with a kick in frame 40, a fall in frame 50 and a failure in frame 60, the
            // cause is "kick".
            run.cause = !sameFrameCause.empty() ? sameFrameCause : kicked ? "kick" : fell ? "fall" : "unknown";
            return run;
        }
    }
    return run;
}

}  // namespace rf::app

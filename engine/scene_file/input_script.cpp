/*
 * Turns the text of a scripted input session, one JSON object per line, into a list of events in
 * time order, and then hands those events out frame by frame. parseInputScript cuts the text into
 * lines and parseLine makes an event of each, trying parseRecordLine first for frame and screen
 * lines. A record line without "t" comes back with a negative time, which parseInputScript fills
 * in before it checks the order. InputScript::due relies on that order, since it stops at the
 * first event that lies in the future. A bad line ends the parse with an InputScriptError, so no
 * partial list is returned.
 */
#include "engine/scene_file/input_script.hpp"

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

#include "engine/scene_file/json_value.hpp"
#include "engine/scene_file/scene_file_error.hpp"
#include "engine/scene_file/text_file.hpp"

namespace rf {
namespace {

// The order here is the order in which parseLine lists the names in its error message. "frame" and
// "screen" are absent because parseRecordLine takes those lines before this table is searched.
constexpr std::array<std::pair<std::string_view, ScriptedPointer>, 9> kTypes{{
    {"down", ScriptedPointer::MouseDown},
    {"move", ScriptedPointer::MouseMove},
    {"up", ScriptedPointer::MouseUp},
    {"tap", ScriptedPointer::Tap},
    {"touch_began", ScriptedPointer::TouchBegan},
    {"touch_moved", ScriptedPointer::TouchMoved},
    {"touch_stationary", ScriptedPointer::TouchStationary},
    {"touch_ended", ScriptedPointer::TouchEnded},
    {"touch_cancelled", ScriptedPointer::TouchCancelled},
}};

// Frame times are sums of frame durations: allow their rounding error.
constexpr double kTimeEpsilon = 1e-9;

// The whole message goes through escapedForMessage, because it can quote keys and values taken
// from the script itself.
[[noreturn]] void fail(const std::string& file, std::size_t line, const std::string& message) {
    throw InputScriptError(escapedForMessage(file + ":" + std::to_string(line) + ": " + message));
}

// Integers and fractions both count as numbers. Because fail does not return, a caller can rely on
// the key being present and its value finite once this returns.
double number(const json::Value& object, std::string_view key, const std::string& file, std::size_t line) {
    const json::Value* v = object.find(key);
    if (v == nullptr) fail(file, line, "missing \"" + std::string(key) + "\"");
    if (!v->isNumber() || !std::isfinite(v->asNumber())) {
        fail(file, line, "expected \"" + std::string(key) + "\" to be a number, got " + v->brief());
    }
    return v->asNumber();
}

// Screen coordinates and densities are floats: a double beyond them would turn into infinity.
float floatNumber(const json::Value& object, std::string_view key, const std::string& file, std::size_t line) {
    const double d = number(object, key, file, line);
    if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        // The lookup cannot give null here: number() has already found the key.
        fail(file, line,
             "expected \"" + std::string(key) + "\" to be a number in float range, got " +
                 object.find(key)->brief());
    }
    return static_cast<float>(d);
}

// Stops at the first unknown key in file order. The inner loop runs through all keys even after a
// match, so the message can list every allowed one.
void onlyKeys(const json::Value& object, std::initializer_list<std::string_view> keys, const std::string& file,
              std::size_t line) {
    for (const auto& [key, value] : object.members()) {
        bool known = false;
        std::string names;
        for (std::string_view k : keys) {
            names += (names.empty() ? "" : ", ") + std::string(k);
            known = known || key == k;
        }
        if (!known) fail(file, line, "unknown key \"" + key + "\" (keys: " + names + ")");
    }
}

// A frame or screen line; "t" is optional there (negative: not given).
bool parseRecordLine(const json::Value& object, const std::string& type, ScriptedInputEvent& event,
                     const std::string& file, std::size_t line) {
    // Returning false leaves the event untouched, and parseLine goes on to read the line as a
    // pointer event.
    if (type != "frame" && type != "screen") return false;
    event.time = object.find("t") != nullptr ? number(object, "t", file, line) : -1.0;
    // A written negative time must be refused here, or parseInputScript would take it for a
    // missing "t" and replace it.
    if (object.find("t") != nullptr && event.time < 0.0) fail(file, line, "expected \"t\" to be 0 or more");
    if (type == "frame") {
        onlyKeys(object, {"t", "type", "dt"}, file, line);
        event.type = ScriptedPointer::FrameEnd;
        event.dt = number(object, "dt", file, line);
        if (event.dt < 0.0 || event.dt > 10.0) fail(file, line, "expected \"dt\" to be in 0…10 seconds");
        return true;
    }
    onlyKeys(object, {"t", "type", "width", "height", "dpi"}, file, line);
    if (object.find("dpi") != nullptr) event.dpi = floatNumber(object, "dpi", file, line);
    event.type = ScriptedPointer::Screen;
    const double w = number(object, "width", file, line);
    const double h = number(object, "height", file, line);
    // The range is checked on the doubles, before the casts to int. A fraction passes and is cut
    // off: a width of 540.7 becomes 540.
    if (w < 1.0 || h < 1.0 || w > 16384.0 || h > 16384.0)
        fail(file, line, "expected a screen of 1…16384 pixels a side");
    event.width = static_cast<int>(w);
    event.height = static_cast<int>(h);
    return true;
}

ScriptedInputEvent parseLine(std::string_view text, const std::string& file, std::size_t line) {
    json::Value object;
    try {
        object = json::parse(text, json::ParseRules::authored());
    } catch (const json::SyntaxError& e) {
        // A pointer means that the JSON was well formed but refused, for example for a repeated
        // key. An empty pointer stands for the whole document, which here is the line.
        if (e.pointer())
            fail(file, line, (e.pointer()->empty() ? std::string("the line") : *e.pointer()) + ": " + e.what());
        fail(file, line, std::string("not valid JSON: ") + e.what());
    }
    if (!object.isObject()) fail(file, line, "expected an object, got " + object.brief());
    ScriptedInputEvent event;
    event.line = line;
    // A "type" that is missing or not a string falls through to the checks below, which report it.
    if (const json::Value* type = object.find("type");
        type != nullptr && type->isString() && parseRecordLine(object, type->asString(), event, file, line)) {
        return event;
    }
    onlyKeys(object, {"t", "type", "x", "y"}, file, line);
    event.time = number(object, "t", file, line);
    if (event.time < 0.0) fail(file, line, "expected \"t\" to be 0 or more");
    const json::Value* type = object.find("type");
    if (type == nullptr) fail(file, line, "missing \"type\"");
    bool known = false;
    std::string names;
    // No break on a match: the names are collected to the end for the message below.
    for (const auto& [name, kind] : kTypes) {
        names += (names.empty() ? "" : ", ") + std::string(name);
        if (type->isString() && type->asString() == name) {
            event.type = kind;
            known = true;
        }
    }
    if (!known)
        fail(file, line, "expected \"type\" to be one of " + names + ", frame, screen, got " + type->brief());
    event.x = floatNumber(object, "x", file, line);
    event.y = floatNumber(object, "y", file, line);
    return event;
}

}  // namespace

std::vector<ScriptedInputEvent> parseInputScript(std::string_view text, const std::string& fileName) {
    std::vector<ScriptedInputEvent> events;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final newline the rest of the text is the last line, and the emptied view ends
        // the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines are skipped, so that reported numbers match the file. The
        // "\r" below lets an empty line with a Windows line ending count as blank.
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        ScriptedInputEvent event = parseLine(line, fileName, lineNumber);
        if (event.time < 0.0) event.time = events.empty() ? 0.0 : events.back().time;  // a record line without t
        // Equal times are allowed and keep their file order.
        if (!events.empty() && event.time < events.back().time) {
            fail(fileName, lineNumber,
                 "t goes back in time (line " + std::to_string(events.back().line) + " has a later t)");
        }
        events.push_back(event);
    }
    return events;
}

std::vector<ScriptedInputEvent> readInputScript(const std::filesystem::path& path) {
    // A recorded hour of play is some 20 MB; a file past the limit is not a script.
    constexpr TextFileLimit kLimit{std::size_t{256} << 20, "an input script"};
    std::string whyNot;
    const auto text = readTextFile(path, whyNot, kLimit);
    // No line has been read yet, so the message names only the path and the reason.
    if (!text) throw InputScriptError(path.string() + ": " + whyNot);
    return parseInputScript(*text, path.string());
}

// The ups kept from the previous call come first, whatever their time, so a tap's release precedes
// the new events of this frame.
std::vector<ScriptedInputEvent> InputScript::due(double frameTime) {
    std::vector<ScriptedInputEvent> out = std::move(pendingUps_);
    // A moved-from vector has no guaranteed content, so it is cleared before new ups go in.
    pendingUps_.clear();
    // Adding 0.1 ten times gives slightly less than 1.0. With the tolerance, an event at t = 1.0
    // still comes out in that frame and not one later.
    while (next_ < events_.size() && events_[next_].time <= frameTime + kTimeEpsilon) {
        ScriptedInputEvent event = events_[next_++];
        if (event.type == ScriptedPointer::Tap) {
            event.type = ScriptedPointer::MouseDown;
            // Copied after the type has changed, so the up keeps the tap's position, time and
            // line. It waits in pendingUps_ for the next call, and finished() stays false until
            // then.
            ScriptedInputEvent up = event;
            up.type = ScriptedPointer::MouseUp;
            pendingUps_.push_back(up);
        }
        out.push_back(event);
    }
    return out;
}

}  // namespace rf

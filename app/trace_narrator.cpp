/*
 * Turns one JSON trace line into a sentence for a person to read. narrate parses the line and
 * checks its time and type, then puts the time before the words describe finds for the event.
 * Lines that do not parse or lack those two fields come back unchanged.
 */
#include "app/trace_narrator.hpp"

#include <cstdio>

#include "engine/scene_file/json_value.hpp"

namespace rf::app {
namespace {

// A missing field reads as "?", so an incomplete event still gets its sentence. Strings come
// without their quotes, other values as JSON.
std::string text(const json::Value& event, std::string_view key) {
    const json::Value* v = event.find(key);
    if (v == nullptr) return "?";
    if (v->isString()) return v->asString();
    return json::write(*v);
}

// The event's own words; unknown events read as their type and fields.
std::string describe(const json::Value& event, const std::string& type) {
    if (type == "level_loaded") return "level " + text(event, "level") + " laid out";
    if (type == "play_started") return "play started on level " + text(event, "level");
    if (type == "level_cleared") {
        return "level " + text(event, "level") + " cleared! (" + text(event, "coins") + " coins)";
    }
    if (type == "level_failed") return "level " + text(event, "level") + " failed: " + text(event, "cause");
    if (type == "panel_shown") return "the " + text(event, "object") + " panel appears";
    if (type == "panel_hidden") return "the " + text(event, "object") + " panel goes away";
    if (type == "ui_click") return "tap on " + text(event, "button");
    if (type == "money") return "money " + text(event, "amount") + ", total " + text(event, "total");
    if (type == "player_mode") return "the farmer is " + text(event, "mode");
    if (type == "drop") return text(event, "object") + " of zone " + text(event, "zone") + " drops";
    if (type == "log") return "(" + text(event, "message") + ")";
    if (type == "haptic_pattern")
        return "rumble pattern " + text(event, "name") + " (" + text(event, "pulses") + " pulses)";
    // Compared as text, so a JSON true and the string "true" both count as on; a missing field
    // reads "?" and counts as off.
    if (type == "autopilot")
        return text(event, "on") == "true" ? "the bot plays" : "the player takes over from the bot";
    if (type == "sound") return "(sound: " + text(event, "name") + ")";
    if (type == "music") return text(event, "on") == "true" ? "the music comes on" : "the music stops";
    if (type == "scene_switch") return "the scene " + text(event, "scene") + " replaces the running one";
    // The fallback: {"t": 1.4, "type": "door_open", "id": "a"} ends up as "1.40s door open id=a".
    std::string line = type;
    for (char& c : line) {
        if (c == '_') c = ' ';
    }
    for (const auto& [key, value] : event.members()) {
        // Time and type are already in the sentence; the frame number is left out altogether.
        if (key == "t" || key == "frame" || key == "type") continue;
        line += " " + key + "=" + (value.isString() ? value.asString() : json::write(value));
    }
    return line;
}

}  // namespace

std::string narrate(std::string_view traceLine) {
    json::Value event;
    try {
        event = json::parse(traceLine);
    } catch (const json::SyntaxError&) {
        return std::string(traceLine);
    }
    const json::Value* t = event.find("t");
    const json::Value* type = event.find("type");
    // The null checks come before the type checks that use the same pointers.
    if (!event.isObject() || t == nullptr || !t->isNumber() || type == nullptr || !type->isString()) {
        return std::string(traceLine);
    }
    char time[32];
    std::snprintf(time, sizeof time, "%.2fs", t->asNumber());
    return std::string(time) + " " + describe(event, type->asString());
}

}  // namespace rf::app

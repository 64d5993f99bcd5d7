/*
 * Typed, checked access to a JSON tree, where each step down extends the pointer that errors are
 * reported with. The readers test the kind of a value before converting it, and each failure ends
 * in fail(), which throws, so code after a check can rely on it. Vector and colour readers go
 * through elements(), so that a bad component is reported at its own place rather than at the
 * whole array.
 */
#include "engine/scene_file/json_cursor.hpp"

#include <cmath>
#include <limits>

#include "engine/scene_file/close_names.hpp"
#include "engine/scene_file/scene_file_error.hpp"

namespace rf {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Returns nothing for a wrong length, a missing '#' or a non-hex digit, and leaves the error to
// the caller. Each pair of digits is one channel: "#ff8000" gives 1, 128/255 ≈ 0.502 and 0. Alpha
// stays 1 unless a fourth pair is given.
std::optional<Color> parseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = hexDigit(text[1 + i * 2]);
        const int low = hexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

void Cursor::fail(std::string_view message) const {
    throw SceneFileError(*file_, placeOfPointer(pointer_), message);
}

void Cursor::expected(std::string_view what) const {
    fail("expected " + std::string(what) + ", got " + value_->brief());
}

std::optional<Cursor> Cursor::member(std::string_view key) const {
    expectObject();
    const json::Value* found = value_->find(key);
    if (found == nullptr) return std::nullopt;
    // The new cursor borrows the value and the file name by address, so the document and that
    // string must outlive it. Only the pointer text is its own.
    return Cursor(*found, json::pointerTo(pointer_, key), *file_);
}

Cursor Cursor::required(std::string_view key) const {
    auto found = member(key);
    // Reported at the object itself, as an absent member has no place in the file.
    if (!found) fail("missing \"" + std::string(key) + "\"");
    return *found;
}

std::vector<Cursor> Cursor::elements() const {
    if (!value_->isArray()) expected("an array");
    std::vector<Cursor> out;
    out.reserve(value_->items().size());
    for (std::size_t i = 0; i < value_->items().size(); ++i) {
        out.emplace_back(value_->items()[i], json::pointerTo(pointer_, i), *file_);
    }
    return out;
}

void Cursor::allowOnly(std::initializer_list<std::string_view> keys, std::string_view what) const {
    expectObject();
    for (const auto& [key, value] : value_->members()) {
        bool known = false;
        for (const std::string_view k : keys) known = known || k == key;
        if (known) continue;
        std::vector<std::string> names(keys.begin(), keys.end());
        // The error is raised from a cursor on the unknown member, so it names that key's place
        // and not the start of the object.
        Cursor(value, json::pointerTo(pointer_, key), *file_)
            .fail("unknown key \"" + key + "\" in " + std::string(what) + suggestNames(key, names));
    }
}

void Cursor::expectObject() const {
    if (!value_->isObject()) expected("an object");
}

bool Cursor::asBool() const {
    if (!value_->isBool()) expected("true or false");
    return value_->asBool();
}

int Cursor::asInt() const {
    if (!value_->isInteger()) expected("an integer");
    const std::int64_t i = value_->asInteger();
    // Tested in 64 bits before narrowing: 3000000000 is an integer but would not survive the cast.
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
        expected("a 32-bit integer");
    }
    return static_cast<int>(i);
}

float Cursor::asFloat() const {
    if (!value_->isNumber()) expected("a number");
    const double d = value_->asNumber();
    // Tested as a double, because a value such as 1e39 has no finite float to convert to.
    if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) expected("a number in float range");
    return static_cast<float>(d);
}

float Cursor::asBoundedFloat() const {
    const float f = asFloat();
    // The rule is applied to the number as written in the file, not to the rounded float.
    // asFloat() runs first, so a value of the wrong kind is reported before its size is looked at.
    checkNumber(FieldRule{});
    return f;
}

Vec3 Cursor::asBoundedVec3() const {
    const Vec3 v = asVec3();
    // asVec3() has already proved that this is an array of three numbers; here each is checked on
    // its own cursor, so a failure names the component.
    for (const Cursor& e : elements()) e.checkNumber(FieldRule{});
    return v;
}

void Cursor::checkNumber(const FieldRule& rule) const {
    if (!value_->isNumber()) expected("a number");
    if (!rule.accepts(value_->asNumber())) expected(rule.expectedNumber());
}

const std::string& Cursor::asString() const {
    if (!value_->isString()) expected("a string");
    return value_->asString();
}

const std::string& Cursor::asName() const {
    const std::string& s = asString();
    if (s.empty()) expected("a non-empty name");
    return s;
}

Vec3 Cursor::asVec3() const {
    if (!value_->isArray() || value_->items().size() != 3) expected("[x, y, z]");
    const auto e = elements();
    return {e[0].asFloat(), e[1].asFloat(), e[2].asFloat()};
}

// A string is read as hex or refused; it never reaches the array branch. Three array elements give
// an opaque colour, with alpha 1.
Color Cursor::asColor() const {
    if (value_->isString()) {
        if (auto c = parseHexColor(value_->asString())) return *c;
        expected("a colour \"#rrggbb\" or \"#rrggbbaa\"");
    }
    if (!value_->isArray() || (value_->items().size() != 3 && value_->items().size() != 4)) {
        expected("a colour \"#rrggbb\" or [r, g, b, a] in 0..1");
    }
    const auto e = elements();
    Color c{e[0].asFloat(), e[1].asFloat(), e[2].asFloat(), e.size() == 4 ? e[3].asFloat() : 1.0f};
    // Only channels present in the file are checked, since the default alpha is in range. Values
    // outside 0..1 are refused, not clamped: [0, 0, 1.5] fails at its third element.
    for (const auto& channel : e) {
        const float v = channel.asFloat();
        if (v < 0.0f || v > 1.0f) channel.expected("a colour channel in 0..1");
    }
    return c;
}

}  // namespace rf

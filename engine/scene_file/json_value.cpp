/*
 * Builds, searches and serialises JSON trees. The static makers set a kind and the field that goes
 * with it, and push and add grow a tree afterwards. For output, toLibrary copies a tree
 * recursively into the JSON library's ordered type, which write and brief then dump as text. The
 * pointer helpers put together the paths that name a place in a document.
 */
#include "engine/scene_file/json_value.hpp"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace rf::json {
namespace {

using Ordered = nlohmann::ordered_json;

Ordered toLibrary(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Bool: return v.asBool();
        case Value::Kind::Integer: return v.asInteger();
        // JSON has no notation for infinity or NaN, so such a number is written as null.
        case Value::Kind::Number: return std::isfinite(v.asNumber()) ? Ordered(v.asNumber()) : Ordered(nullptr);
        case Value::Kind::String: return v.asString();
        case Value::Kind::Array: {
            Ordered out = Ordered::array();
            for (const auto& item : v.items()) out.push_back(toLibrary(item));
            return out;
        }
        case Value::Kind::Object: {
            Ordered out = Ordered::object();
            // Assignment by key keeps one entry per name: a member added twice stays at its first
            // position and takes the last value.
            for (const auto& [key, item] : v.members()) out[key] = toLibrary(item);
            return out;
        }
    }
    return nullptr;
}

std::string escapePointerToken(std::string_view token) {
    std::string out;
    for (const char c : token) {
        // Working character by character keeps the tildes added here from being escaped again:
        // "a/b~c" becomes "a~1b~0c".
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

Value Value::boolean(bool b) {
    Value v;
    v.kind_ = Kind::Bool;
    v.bool_ = b;
    return v;
}

Value Value::integer(std::int64_t i) {
    Value v;
    v.kind_ = Kind::Integer;
    v.integer_ = i;
    return v;
}

Value Value::number(double d) {
    Value v;
    v.kind_ = Kind::Number;
    v.number_ = d;
    return v;
}

// Goes through the shortest decimal text: 0.1f prints as "0.1", which is read back as the double
// 0.1, where a plain cast would give about 0.100000001. Infinity and NaN skip the text step.
Value Value::number(float f) {
    if (!std::isfinite(f)) return number(static_cast<double>(f));
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, f);
    double shortest = 0.0;
    std::from_chars(buffer, written.ptr, shortest);
    return number(shortest == 0.0 ? 0.0 : shortest);  // no "-0" in dumps
}

Value Value::string(std::string s) {
    Value v;
    v.kind_ = Kind::String;
    v.string_ = std::move(s);
    return v;
}

Value Value::array(std::vector<Value> items) {
    Value v;
    v.kind_ = Kind::Array;
    v.items_ = std::move(items);
    return v;
}

Value Value::object(std::vector<Member> members) {
    Value v;
    v.kind_ = Kind::Object;
    v.members_ = std::move(members);
    return v;
}

const Value* Value::find(std::string_view key) const {
    for (const auto& [name, value] : members_) {
        if (name == key) return &value;
    }
    return nullptr;
}

// Leaves kind_ alone, so call it on an array; on another kind the item is stored but not written.
// The returned reference lasts until a later push moves the elements.
Value& Value::push(Value item) {
    items_.push_back(std::move(item));
    return items_.back();
}

// Appends without looking for the key, so the caller keeps names unique. With "a" added twice,
// find returns the first value while write outputs the last.
Value& Value::add(std::string key, Value value) {
    members_.emplace_back(std::move(key), std::move(value));
    return members_.back().second;
}

std::string Value::brief() const {
    switch (kind_) {
        case Kind::Null: return "null";
        case Kind::Bool: return bool_ ? "true" : "false";
        case Kind::Integer:
        case Kind::Number:
        case Kind::String: {
            std::string text = toLibrary(*this).dump(-1, ' ', false, Ordered::error_handler_t::replace);
            if (text.size() > 40) text = text.substr(0, 37) + "...";
            return text;
        }
        case Kind::Array: return items_.empty() ? "an empty array" : "an array";
        case Kind::Object: return members_.empty() ? "an empty object" : "an object";
    }
    return "?";
}

std::string write(const Value& value, int indent) {
    return toLibrary(value).dump(indent, ' ', false, Ordered::error_handler_t::replace);
}

std::string pointerTo(std::string_view parent, std::string_view key) {
    return std::string(parent) + "/" + escapePointerToken(key);
}

std::string pointerTo(std::string_view parent, std::size_t index) {
    return std::string(parent) + "/" + std::to_string(index);
}

}  // namespace rf::json

#pragma once
// A value of a scene file together with where it stands (file and JSON pointer), with readers
// that throw a SceneFileError naming that place when the value is not what was expected.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/field_rules.hpp"
#include "engine/core/math.hpp"
#include "engine/scene_file/json_value.hpp"

namespace rf {

class Cursor {
public:
    Cursor(const json::Value& value, std::string pointer, const std::string& file)
        : value_(&value), pointer_(std::move(pointer)), file_(&file) {}

    [[nodiscard]] const json::Value& value() const { return *value_; }
    [[nodiscard]] const std::string& pointer() const { return pointer_; }
    [[nodiscard]] const std::string& file() const { return *file_; }

    [[noreturn]] void fail(std::string_view message) const;
    // "expected <what>, got <the value>"
    [[noreturn]] void expected(std::string_view what) const;

    // The member `key` of this object, if present (fails unless this is an object).
    [[nodiscard]] std::optional<Cursor> member(std::string_view key) const;
    // The member `key`, which must be present.
    [[nodiscard]] Cursor required(std::string_view key) const;
    // The elements of this array (fails unless this is an array).
    [[nodiscard]] std::vector<Cursor> elements() const;
    // Fails at the first member whose key is not one of `keys`; `what` names this object.
    void allowOnly(std::initializer_list<std::string_view> keys, std::string_view what) const;

    void expectObject() const;
    [[nodiscard]] bool asBool() const;
    [[nodiscard]] int asInt() const;
    [[nodiscard]] float asFloat() const;
    // A float, or a vector of them, within kMaxFieldMagnitude.
    [[nodiscard]] float asBoundedFloat() const;
    [[nodiscard]] Vec3 asBoundedVec3() const;
    // Fails unless this number is one that `rule` accepts.
    void checkNumber(const FieldRule& rule) const;
    [[nodiscard]] const std::string& asString() const;
    // A non-empty string.
    [[nodiscard]] const std::string& asName() const;
    // [x, y, z]
    [[nodiscard]] Vec3 asVec3() const;
    // "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a] with channels in 0…1.
    [[nodiscard]] Color asColor() const;

private:
    const json::Value* value_;
    std::string pointer_;
    const std::string* file_;
};

}  // namespace rf

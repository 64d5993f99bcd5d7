#pragma once
// Reading a scene dump (engine/scene_file/scene_dump.hpp): objects by path, their children and
// their positions, and the fields of their components.

#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene_file/json_value.hpp"

namespace rf::e2e {

// The object at a path such as "/Zone1/Placements"; throws when there is none.
[[nodiscard]] const json::Value& dumpedObject(const json::Value& dump, std::string_view path);
[[nodiscard]] std::vector<const json::Value*> dumpedChildren(const json::Value& object);
[[nodiscard]] std::string_view dumpedName(const json::Value& object);
[[nodiscard]] Vec3 dumpedLocalPosition(const json::Value& object);
// A field of the object's component of type `type`; throws when there is none.
[[nodiscard]] const json::Value& dumpedField(const json::Value& object, std::string_view type,
                                             std::string_view field);

}  // namespace rf::e2e

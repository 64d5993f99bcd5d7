#pragma once
// Scene-file fields of the user interface that the field visitor has no type for.

#include <string_view>

#include "engine/core/fields.hpp"
#include "engine/core/vec2.hpp"

namespace rf {

// A 2D value, described as a 3D vector whose z is ignored.
void vec2Field(FieldVisitor& fields, std::string_view name, Vec2& value);

}  // namespace rf

#pragma once
// Scene-file fields of the user interface that the field visitor has no type for.

#include <string_view>

#include "engine/core/fields.hpp"
#include "engine/core/operations.hpp"
#include "engine/input/vec2.hpp"

namespace rf {

// A 2D value, described as a 3D vector whose z is ignored.
void vec2Field(FieldVisitor& fields, std::string_view name, Vec2& value);

// An operation binding as two fields: the component `targetName` (of any type) and the name of
// its operation `operationName`.
void bindingFields(FieldVisitor& fields, std::string_view targetName, std::string_view operationName,
                   OperationBinding& binding);

}  // namespace rf

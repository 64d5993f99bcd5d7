#pragma once
// Reading the reference strings of a scene file:
//   "/GameScripts/Level"  a scene object, from the scene root
//   "./Body/Head", "."    from the top-level object or template that holds the reference
//   "Fence", "Fence/Post" a template (or an object inside one), by name
//   "<path>#LevelLoader"  that object's first component of the named type
//   null                  no reference

#include "engine/scene_file/field_writer.hpp"
#include "engine/scene_file/json_cursor.hpp"

namespace rf {

class Component;
class ComponentRefField;
struct OperationBinding;

// The object the string at `at` names (null for a JSON null); fails when it names nothing.
[[nodiscard]] SceneObject* resolveObject(const Cursor& at, const ReferenceScope& scope);

// Points `field` at the component the string at `at` names: "path#Type", or "path" for the first
// component on that object of the field's own type.
void resolveComponent(const Cursor& at, const ReferenceScope& scope, ComponentRefField& field);

// {"target": "path" or "path#Type", "operation": "Name"}; with a bare path the target is the
// object's first component that has the operation.
void resolveOperation(const Cursor& at, const ReferenceScope& scope, OperationBinding& binding);

}  // namespace rf

#pragma once
// Component fields from a scene file's {"name": value} object, in two passes: values first, while
// the objects are being built; references (objects, templates, components, operations) once
// every object of the file exists.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene_file/json_cursor.hpp"

namespace rf {

class Component;
class FieldVisitor;
class Scene;
class SceneObject;

// Where the keys of a shorthand section differ from the field names it sets, e.g. a collider's
// {"centre": ..., "material": {"friction": ...}} for the fields "center" and "friction".
struct FieldKeys {
    std::vector<std::string_view> skip;                                  // keys the caller reads itself
    std::vector<std::pair<std::string_view, std::string_view>> renames;  // key → field name
    std::string_view nested;  // a member object whose keys name fields as well
};

// Sets every plain field named in `fields` and checks that each key names a described field of
// the right type; references are checked for their form only.
void writeFieldValues(Component& component, const Cursor& fields, const FieldKeys& keys = {});

// Where references are looked up: "/A/B" from the scene root, "./A/B" from `base` (the top-level
// object or the template that the component belongs to), a bare "Name" or "Name/Child" among the
// templates; "path#Type" names a component.
struct ReferenceScope {
    Scene* scene = nullptr;
    SceneObject* base = nullptr;
};

// Points every reference field named in `fields` at its target; fails for a path to nothing.
void bindReferences(Component& component, const Cursor& fields, const ReferenceScope& scope);

}  // namespace rf

#pragma once
// What a reference's FieldRule asks of the object it names (field_rules.hpp): a component on it,
// a template, a part of the component's own object, the one object it holds, an empty holder or
// empty anchors. The scene file checks it once every object exists.

#include <string>
#include <string_view>

#include "engine/core/field_rules.hpp"

namespace rf {

class Scene;
class SceneObject;

// Whose reference it is: the component's type and object, and the field.
struct ReferenceOwner {
    const Scene& scene;
    const SceneObject& object;
    std::string_view type;
    std::string_view field;
};

// What `target`, named in the file as `shown`, lacks of what `rule` asks, as the end of a scene
// file error ("\"/Player\" has no OnScreenJoystick component, which PlayerController needs on
// it"); "" when it has everything.
[[nodiscard]] std::string lackedOfRule(const SceneObject& target, std::string_view shown,
                                       const ReferenceOwner& owner, const FieldRule& rule);

}  // namespace rf

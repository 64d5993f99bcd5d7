#pragma once
// Keeps its object looking the way the camera looks (parallel to the view, not at the camera),
// with the world's up as up, so a flat label is seen face-on and never rolls with the camera.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace rf {
class SceneObject;
}

namespace rf::game {

class FaceCamera : public ComponentOf<FaceCamera> {
public:
    static constexpr std::string_view kTypeName = "FaceCamera";

    void describe(FieldVisitor& fields) override;

    // Scene fields.
    Ref<SceneObject> camera;  // the camera's object; its forward is copied

protected:
    void onFrame(float dt) override;
};

}  // namespace rf::game

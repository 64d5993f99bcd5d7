#pragma once
// Headless data: the renderer reads it, the game tweens its lens.
// The eye the scene is drawn from: its object's world position and rotation (looking along +z)
// and a perspective lens. The renderer uses the first active, enabled Camera it finds.

#include <string_view>

#include "engine/core/component.hpp"

namespace rf {

class Camera : public ComponentOf<Camera> {
public:
    static constexpr std::string_view kTypeName = "Camera";

    void describe(FieldVisitor& fields) override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 250.0f;
};

}  // namespace rf

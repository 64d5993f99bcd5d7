#pragma once
// Headless data: the renderer reads it, the game tweens its lens.
// The eye the scene is drawn from: its object's world position and rotation (looking along +z)
// and a perspective lens. The renderer uses the first active, enabled Camera it finds.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace rf {

class Camera : public ComponentOf<Camera> {
public:
    static constexpr std::string_view kTypeName = "Camera";

    void describe(FieldVisitor& fields) override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 250.0f;

    // Where the renderer draws the world point `world` on a picture of width × height pixels
    // (origin bottom-left, y up): x and y in pixels, z the point's depth in front of the eye.
    // Points off the picture give pixels outside 0…width and 0…height; a point at or behind the
    // eye (z zero or less) lands far off the picture on the side where it lies.
    [[nodiscard]] Vec3 worldToScreen(const Vec3& world, float width, float height) const;
};

}  // namespace rf

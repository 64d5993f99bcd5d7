#pragma once
// The camera rig on "/CameraRig": keeps a fixed offset from the farmer, closing a fixed fraction
// of the gap every physics step, and widens the view while the farmer's body moves fast.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace rf {
class SceneObject;
class RigidBody;
class Camera;
}  // namespace rf

namespace rf::game {

class CameraFollow : public ComponentOf<CameraFollow> {
public:
    static constexpr std::string_view kTypeName = "CameraFollow";
    // Below this speed (units per second) the body is taken as walking, and the view is left be.
    static constexpr float kWideningSpeed = 0.5f;

    void describe(FieldVisitor& fields) override;

    void StartFollow();
    void StopFollow();
    [[nodiscard]] bool isFollowing() const { return following; }

    // Scene fields, in declaration order. `target` is the followed object (its transform).
    Ref<SceneObject> target;
    Ref<RigidBody> rbFollow;
    float smoothSpeed = 0.125f;
    Ref<Camera> mainCamera;

protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;

private:
    Vec3 mainlocationOffset{};
    bool following = true;
    float startFOV = 0.0f;
};

}  // namespace rf::game

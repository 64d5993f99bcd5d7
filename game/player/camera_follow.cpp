/*
 * Moves the camera rig after its target in physics steps. The first frame records the view angle
 * and the rig's offset as the scene placed them, and each later step eases towards target plus
 * offset. StopFollow freezes both position and view; StartFollow resumes with the same recorded
 * offset.
 */
#include "game/player/camera_follow.hpp"

#include <algorithm>

#include "engine/camera/camera.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/required.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/rigid_body.hpp"

namespace rf::game {

void CameraFollow::describe(FieldVisitor& fields) {
    field(fields, "target", target, FieldRule::required());
    field(fields, "rbFollow", rbFollow, FieldRule::required());
    field(fields, "smoothSpeed", smoothSpeed);
    field(fields, "mainCamera", mainCamera, FieldRule::required());
}

void CameraFollow::StartFollow() { following = true; }

void CameraFollow::StopFollow() { following = false; }

void CameraFollow::onFirstFrame() {
    startFOV = required(mainCamera).fieldOfView;
    mainlocationOffset = transform().position() - required(target).transform().position();
    following = true;
}

void CameraFollow::onPhysicsStep() {
    if (!following) return;
    const Vec3 desired = required(target).transform().position() + mainlocationOffset;
    // Only motion that physics drives (sliding, falling, a kick) is fast enough to widen the view;
    // it is never narrowed again.
    const float speed = required(rbFollow).velocity().length();
    if (speed > kWideningSpeed) {
        Camera& camera = required(mainCamera);
        // At speed 6 the aim is startFOV + 2, and a smoothSpeed of 0.125 closes a sixteenth of the
        // gap each step. The clamp prevents overshooting the aim.
        const float toward = speed / 3.0f + startFOV;
        camera.fieldOfView += (toward - camera.fieldOfView) * std::clamp(smoothSpeed * 0.5f, 0.0f, 1.0f);
    }
    transform().setPosition(lerp(transform().position(), desired, std::clamp(smoothSpeed, 0.0f, 1.0f)));
}

}  // namespace rf::game

#include "game/actors/face_camera.hpp"

#include "engine/core/fields.hpp"
#include "engine/core/required.hpp"
#include "engine/core/scene_object.hpp"

namespace rf::game {

void FaceCamera::describe(FieldVisitor& fields) { field(fields, "camera", camera, FieldRule::required()); }

// Parallel to the view rather than turned to the camera's position, and with the world's up, so
// the label never rolls when the camera does.
void FaceCamera::onFrame(float /*dt*/) {
    const Vec3 viewDirection = required(camera).transform().forward();
    transform().setRotation(Quat::lookRotation(viewDirection, Vec3::up()));
}

}  // namespace rf::game

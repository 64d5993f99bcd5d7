#include "game/actors/face_camera.hpp"

#include "engine/core/fields.hpp"
#include "engine/core/scene_object.hpp"

namespace rf::game {

void FaceCamera::describe(FieldVisitor& fields) { field(fields, "camera", camera); }

void FaceCamera::onFrame(float /*dt*/) {}

}  // namespace rf::game

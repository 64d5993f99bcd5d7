#include "game/actors/hammer_rotate.hpp"

#include "engine/core/fields.hpp"
#include "engine/core/scene_object.hpp"

namespace rf::game {

void HammerRotate::describe(FieldVisitor& fields) { field(fields, "goHammerPivot", goHammerPivot); }

void HammerRotate::onFirstFrame() {}
void HammerRotate::onTriggerEnter(Collider& /*other*/) {}

}  // namespace rf::game

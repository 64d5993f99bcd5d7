#include "game/actors/mower_spin.hpp"

#include "engine/core/fields.hpp"
#include "engine/core/scene_object.hpp"

namespace rf::game {

void MowerSpin::describe(FieldVisitor& fields) {
    field(fields, "goSpinPivot", goSpinPivot);
    field(fields, "SpinSpeed", SpinSpeed);
    field(fields, "IsSpinning", IsSpinning);
}

void MowerSpin::onFirstFrame() {}
void MowerSpin::onFrame(float /*dt*/) {}
void MowerSpin::onTriggerEnter(Collider& /*other*/) {}

}  // namespace rf::game

#include "game/actors/saw_side_to_side.hpp"

#include "engine/core/fields.hpp"
#include "engine/core/scene_object.hpp"

namespace rf::game {

void SawSidetoSide::describe(FieldVisitor& fields) {
    field(fields, "goOuterMove", goOuterMove);
    field(fields, "goSpinPivot", goSpinPivot);
    field(fields, "SpinSpeed", SpinSpeed);
    field(fields, "IsSpinning", IsSpinning);
}

void SawSidetoSide::onFirstFrame() {}
void SawSidetoSide::onFrame(float /*dt*/) {}
void SawSidetoSide::onTriggerEnter(Collider& /*other*/) {}

}  // namespace rf::game

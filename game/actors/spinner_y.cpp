/*
 * Adds a small turn to the object's rotation each frame while IsSpinning is set.
 */
#include "game/actors/spinner_y.hpp"

#include "engine/core/fields.hpp"
#include "engine/core/transform.hpp"

namespace rf::game {

void SpinnerY::describe(FieldVisitor& fields) {
    field(fields, "SpinSpeed", SpinSpeed);
    field(fields, "IsSpinning", IsSpinning);
}

void SpinnerY::onFrame(float dt) {
    if (!IsSpinning) return;
    Transform& own = transform();
    // Multiplying on the right keeps the axis the object's own, even when tilted; 45 degrees per
    // second over 0.02 s adds 0.9 degrees.
    own.setLocalRotation(own.localRotation() * Quat::angleAxis(SpinSpeed * dt, Vec3::up()));
}

}  // namespace rf::game

/*
 * Turns the blade pivot a little each frame and, separately, knocks the farmer out on its first
 * entry into the trigger, using the layer and farmer looked up on the first frame.
 */
#include "game/actors/mower_spin.hpp"

#include "engine/core/fields.hpp"
#include "engine/core/required.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/colliders.hpp"
#include "game/actors/hazard_hit.hpp"
#include "game/actors/scene_lookups.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {

void MowerSpin::describe(FieldVisitor& fields) {
    field(fields, "goSpinPivot", goSpinPivot, FieldRule::required());
    field(fields, "SpinSpeed", SpinSpeed);
    field(fields, "IsSpinning", IsSpinning);
    fields.visitConsistency([this] { return sceneLacks(scene(), Needs::Farmer, "MowerSpin"); });
}

void MowerSpin::onFirstFrame() {
    layerPlayer = scene().layers().layerOf("Player");
    player = &farmerIn(scene());
}

// The blades keep turning after a hit: only the latch is spent.
void MowerSpin::onFrame(float dt) {
    // Stops the turning only: a mower standing still knocks the farmer out as well.
    if (!IsSpinning) return;
    Transform& spinning = required(goSpinPivot).transform();
    // Multiplied on the right, the step turns about the pivot's own up axis even when the pivot is
    // tilted.
    spinning.setLocalRotation(spinning.localRotation() * Quat::angleAxis(SpinSpeed * dt, Vec3::up()));
}

void MowerSpin::onTriggerEnter(Collider& other) {
    if (other.object().layer() != layerPlayer || hasHit) return;
    hasHit = true;
    knockOutFarmer(*this, required(player), GameSound::MowerHit, FailureCause::Mower);
}

}  // namespace rf::game

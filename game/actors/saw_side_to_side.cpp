#include "game/actors/saw_side_to_side.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/required.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/actors/hazard_hit.hpp"
#include "game/actors/scene_lookups.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {

void SawSidetoSide::describe(FieldVisitor& fields) {
    field(fields, "goOuterMove", goOuterMove, FieldRule::required());
    field(fields, "goSpinPivot", goSpinPivot, FieldRule::required());
    field(fields, "SpinSpeed", SpinSpeed);
    field(fields, "IsSpinning", IsSpinning);
    fields.visitConsistency([this] { return sceneLacks(scene(), Needs::Farmer, "SawSidetoSide"); });
}

void SawSidetoSide::onFirstFrame() {
    startX = required(goOuterMove).transform().position().x;
    layerPlayer = scene().layers().layerOf("Player");
    player = &farmerIn(scene());
    startSequence(SideToSide());
}

// The blade keeps spinning after a hit, wherever the slide stopped.
void SawSidetoSide::onFrame(float dt) {
    if (!IsSpinning) return;
    Transform& blade = required(goSpinPivot).transform();
    blade.setLocalRotation(blade.localRotation() * Quat::angleAxis(SpinSpeed * dt, Vec3::right()));
}

void SawSidetoSide::onTriggerEnter(Collider& other) {
    if (other.object().layer() != layerPlayer || hasHit) return;
    // The carriage stops where it is, so the saw rests on the farmer it struck.
    tweens(engine()).cancel(required(goOuterMove));
    hasHit = true;
    knockOutFarmer(*this, required(player), GameSound::SawHit, FailureCause::Saw);
}

// The first leg runs from the start to one end (4 units), every later one end to end (8 units),
// all in the same time.
Sequence SawSidetoSide::SideToSide() {
    float side = -1.0f;
    while (!hasHit) {
        tweens(engine())
            .moveAxis(required(goOuterMove), Axis::X, startX + side * kReach, kLegSeconds, Space::World)
            .ease(Ease::InOutSine);
        co_await wait(kLegSeconds);
        side = -side;
    }
}

}  // namespace rf::game

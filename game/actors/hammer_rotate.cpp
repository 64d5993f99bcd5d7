#include "game/actors/hammer_rotate.hpp"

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

void HammerRotate::describe(FieldVisitor& fields) {
    field(fields, "goHammerPivot", goHammerPivot, FieldRule::required());
    fields.visitConsistency([this] { return sceneLacks(scene(), Needs::Farmer, "HammerRotate"); });
}

void HammerRotate::onFirstFrame() {
    layerPlayer = scene().layers().layerOf("Player");
    player = &farmerIn(scene());
    startSequence(SwingHammer());
}

// Any phase of the swing counts: a farmer under the resting hammer is hit as well.
void HammerRotate::onTriggerEnter(Collider& other) {
    if (other.object().layer() != layerPlayer || hasHit) return;
    hasHit = true;
    knockOutFarmer(*this, required(player), GameSound::HammerHit, FailureCause::Hammer);
}

// Each wait runs from the start of the tween before it, so the lift takes over 0.2 s into the
// strike and both end together. A step starts its tween before it looks at the latch: after a
// hit the hammer makes one more move, down after a rest, back up after a strike.
Sequence HammerRotate::SwingHammer() {
    if (hasHit) co_return;
    co_await wait(waitBeforeSwing);
    while (true) {
        tweens(engine())
            .rotate(required(goHammerPivot), kStrikeAngles, speedDown, Space::World)
            .ease(Ease::OutBounce);
        playSound(engine(), GameSound::HammerStrike, transform().position());
        if (hasHit) co_return;
        co_await wait(waitBeforeUp);
        tweens(engine()).rotate(required(goHammerPivot), kRestAngles, speedUp, Space::World).ease(Ease::OutQuint);
        if (hasHit) co_return;
        co_await wait(waitBeforeSwing);
    }
}

}  // namespace rf::game

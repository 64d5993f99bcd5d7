/*
 * Turns the farmer's entry into a payout, a trace event and a sound, and leaves the removal to the
 * feedback. onCreate resolves the layer to test against and onFirstFrame the two possible payees,
 * and onTriggerEnter relies on both. From the payout until FeedbackCompleted the object stays in
 * the scene with `collected` set.
 */
#include "game/actors/pickup_fence.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/operations.hpp"
#include "engine/core/required.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/fx/feedback_player.hpp"
#include "engine/physics/colliders.hpp"
#include "game/actors/scene_lookups.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_sounds.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {

void PickupFence::describe(FieldVisitor& fields) {
    field(fields, "collectPlayer", collectPlayer);
    // The range is symmetric, so a negative award passes as well: -100 to 100 is accepted, 101 is
    // not.
    field(fields, "fenceSectionsAwarded", fenceSectionsAwarded, FieldRule::between(-kMostAwarded, kMostAwarded));
    enumField(fields, "type", type, kPickupTypeNames);
    // Both are demanded whatever the type, because onFirstFrame looks up the farmer and the
    // manager without testing it.
    fields.visitConsistency([this] { return sceneLacks(scene(), Needs::FarmerAndManager, "PickupFence"); });
}

void PickupFence::describeOperations(OperationList& operations) {
    // The template's binding goes by this string, so renaming it here means changing the template
    // too.
    operations.add("FeedbackCompleted", [this] { FeedbackCompleted(); });
}

void PickupFence::FeedbackCompleted() { scene().destroy(object()); }

void PickupFence::onCreate() { layerPlayer = scene().layers().layerOf("Player"); }

void PickupFence::onFirstFrame() {
    player = &farmerIn(scene());
    manager = &gameManagerIn(scene());
}

// Pays once. A collected pickup lingers until its feedback completes and must not pay again
// meanwhile, nor for the farmer's other colliders.
void PickupFence::onTriggerEnter(Collider& other) {
    if (other.object().layer() != layerPlayer || collected) return;
    collected = true;
    const bool fence = type == PickupType::PickupFence;
    engine()
        .trace()
        .event("pickup")
        .field("object", object().name())
        .field("kind", fence ? "PickupFence" : "PickupMoney")
        .field("amount", fenceSectionsAwarded);
    playSound(engine(), fence ? GameSound::PickupFence : GameSound::PickupMoney);
    if (fence) {
        required(player).CollectFence(fenceSectionsAwarded);
    } else {
        required(manager).CollectMoney(fenceSectionsAwarded);
    }
    if (collectPlayer) collectPlayer->play();
}

}  // namespace rf::game

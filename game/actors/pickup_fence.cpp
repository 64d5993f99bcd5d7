#include "game/actors/pickup_fence.hpp"

#include "engine/core/fields.hpp"
#include "engine/core/operations.hpp"
#include "engine/fx/feedback_player.hpp"

namespace rf::game {

void PickupFence::describe(FieldVisitor& fields) {
    field(fields, "collectPlayer", collectPlayer);
    field(fields, "fenceSectionsAwarded", fenceSectionsAwarded);
    enumField(fields, "type", type, kPickupTypeNames);
}

void PickupFence::describeOperations(OperationList& operations) {
    operations.add("FeedbackCompleted", [this] { FeedbackCompleted(); });
}

void PickupFence::FeedbackCompleted() {}
void PickupFence::onCreate() {}
void PickupFence::onFirstFrame() {}
void PickupFence::onTriggerEnter(Collider& /*other*/) {}

}  // namespace rf::game

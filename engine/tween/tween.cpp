/*
 * Each call looks the slot up again by id, so a default-constructed or stale handle changes
 * nothing, and the setters still return *this to keep a chain going.
 */
#include "engine/tween/tween.hpp"

#include <utility>

#include "engine/tween/tween_system.hpp"

namespace rf {

TweenSlot* Tween::slot() const { return system_ != nullptr ? system_->pool_.find(id_) : nullptr; }

Tween& Tween::ease(Ease curve) {
    if (TweenSlot* s = slot()) s->curve = curve;
    return *this;
}

Tween& Tween::delay(float seconds) {
    if (TweenSlot* s = slot(); s != nullptr && seconds > 0.0f) {
        s->delayLeft = seconds;
        // The value captured when the tween started is replaced: advance() captures again once the
        // delay runs out.
        s->startPending = true;
    }
    return *this;
}

Tween& Tween::onComplete(TweenCallback callback) {
    if (TweenSlot* s = slot()) s->onComplete = std::move(callback);
    return *this;
}

void Tween::cancel() {
    if (slot() != nullptr) system_->pool_.end(id_.index);
}

bool Tween::active() const { return slot() != nullptr && slot()->target; }

}  // namespace rf

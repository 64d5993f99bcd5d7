/*
 * Reaches the scene and engine through the owning object, so those accessors need an attached
 * component.
 */
#include "engine/core/component.hpp"

#include <cassert>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"

namespace rf {

Transform& Component::transform() const { return object_->transform(); }

Scene& Component::scene() const { return object_->scene(); }

Engine& Component::engine() const { return object_->scene().engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before attachment there is no scene to tell, so only the flag changes.
    if (object_ != nullptr) scene().refreshLive(*object_);
}

void Component::startSequence(Sequence sequence) {
    assert(object_ != nullptr);
    // Only the object's state counts here: a disabled component on an active object can still
    // start a sequence.
    if (!object_->activeInHierarchy() || destroyed_) {
        log::warn("sequence not started: ", object_->path(), " (", typeName(), ") is inactive");
        return;
    }
    engine().sequences().start(*this, std::move(sequence));
}

}  // namespace rf

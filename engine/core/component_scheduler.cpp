/*
 * Takes components from newComponents_ through startQueue_ to their per-frame hooks.
 * mergeNewComponents sets merged_, and until then join and leave do nothing to the lists;
 * runFirstFrames sets started_, without which the hook passes skip a component. Passes walk by
 * index, so a removal only empties a slot, and compact closes the gaps once no pass is running.
 */
#include "engine/core/component_scheduler.hpp"

#include <algorithm>

namespace rf {

// The binary search needs the list sorted by sequence number. The emptied slot keeps its key, so
// later searches still work; an unknown number changes nothing.
void removeBySequence(std::vector<ComponentList::Slot>& list, std::uint64_t sequence) {
    const auto at = std::lower_bound(list.begin(), list.end(), sequence,
                                     [](const ComponentList::Slot& s, std::uint64_t key) {
                                         return s.key.sequence < key;
                                     });
    if (at != list.end() && at->key.sequence == sequence) at->component = nullptr;
}

void ComponentScheduler::add(Component& component) { newComponents_.push_back({component.key(), &component}); }

void ComponentScheduler::join(Component& component) {
    queueToStart(component);
    // Not merged yet: mergeNewComponents will list it if it is live by then.
    if (!component.merged_) return;
    if ((component.unusedHooks_ & Component::kPhysicsStepHook) == 0) insertDuringPass(physicsStepList_, component);
    if ((component.unusedHooks_ & Component::kFrameHook) == 0) insertDuringPass(frameList_, component);
    if ((component.unusedHooks_ & Component::kAfterFrameHook) == 0) insertDuringPass(afterFrameList_, component);
}

// The start queue is left alone: runFirstFrames drops an entry that is dark when reached and
// clears queuedToStart_, so that a later join can queue it again.
void ComponentScheduler::leave(const Component& component) {
    if (!component.merged_) return;
    physicsStepList_.remove(component.key());
    frameList_.remove(component.key());
    afterFrameList_.remove(component.key());
}

void ComponentScheduler::remove(const Component& component) {
    if (!component.merged_) {
        removeBySequence(newComponents_, component.sequenceNumber_);
    } else {
        leave(component);
        // Unlike in leave, the queue's pointer must go too, since the component is about to be
        // destroyed.
        startQueue_.remove(component.key());
    }
}

void ComponentScheduler::queueToStart(Component& component) {
    if (!component.merged_ || component.started_ || component.queuedToStart_) return;
    component.queuedToStart_ = true;
    const std::size_t at = startQueue_.insert({component.key(), &component});
    // Queued behind runFirstFrames' place, it waits for the next call, as it would have in a walk
    // over every component.
    if (startCursor_ != kNotStarting && at <= startCursor_) ++startCursor_;
}

void ComponentScheduler::insertDuringPass(ComponentList& list, Component& component) {
    const std::size_t at = list.insert({component.key(), &component});
    if (&list == passList_ && at <= passCursor_) ++passCursor_;
}

void ComponentScheduler::mergeNewComponents() {
    // Emptied slots go first, because the steps below follow every pointer.
    std::erase_if(newComponents_, [](const ComponentList::Slot& s) { return s.component == nullptr; });
    if (newComponents_.empty()) return;
    // From creation order to frame order, which merge requires: order 0 created second now comes
    // before order 5 created first.
    std::sort(newComponents_.begin(), newComponents_.end(),
              [](const ComponentList::Slot& a, const ComponentList::Slot& b) { return a.key < b.key; });
    // The dark ones join the lists when they come alive.
    std::erase_if(newComponents_, [](const ComponentList::Slot& s) {
        // Set on the dark ones too, before they are erased: join would otherwise turn them away
        // for good.
        s.component->merged_ = true;
        return !s.component->live_;
    });
    physicsStepList_.merge(newComponents_);
    frameList_.merge(newComponents_);
    afterFrameList_.merge(newComponents_);
    startable_.clear();
    for (const ComponentList::Slot& s : newComponents_) {
        if (s.component->started_ || s.component->queuedToStart_) continue;
        s.component->queuedToStart_ = true;
        startable_.push_back(s);
    }
    // startable_ was filled in the order of newComponents_, so it is sorted as merge needs it.
    startQueue_.merge(startable_);
    newComponents_.clear();
}

void ComponentScheduler::runFirstFrames(std::uint64_t frame) {
    // Index loop: onFirstFrame may queue others (queueToStart keeps the place) or remove them.
    for (startCursor_ = 0; startCursor_ < startQueue_.size(); ++startCursor_) {
        Component* c = startQueue_.at(startCursor_);
        if (c == nullptr) continue;
        if (!c->live_ || c->started_) {
            c->queuedToStart_ = false;
            startQueue_.drop(startCursor_);
        } else if (c->createdFrame_ < frame) {
            // A component created in frame 7 keeps its slot when `frame` is 7 and starts when it
            // is 8. All the bookkeeping comes before the hook, so that the hook may change the
            // queue and the component is not touched after it.
            c->queuedToStart_ = false;
            startQueue_.drop(startCursor_);
            c->started_ = true;
            c->onFirstFrame();
        }
    }
    // The walk is over before compact moves any slot, and queueToStart no longer adjusts the
    // cursor.
    startCursor_ = kNotStarting;
    startQueue_.compact();
}

void ComponentScheduler::runPhysicsSteps() {
    // A component that keeps the default hook is called once, which sets its unused bit, and the
    // next pass drops it from the list.
    forEachLive(physicsStepList_, Component::kPhysicsStepHook, [](Component& c) { c.onPhysicsStep(); });
}

void ComponentScheduler::runFrames(float dt) {
    forEachLive(frameList_, Component::kFrameHook, [dt](Component& c) { c.onFrame(dt); });
}

void ComponentScheduler::runAfterFrames() {
    forEachLive(afterFrameList_, Component::kAfterFrameHook, [](Component& c) { c.onAfterFrame(); });
}

// Not to be called during a pass: later slots move forward, and the cursor would skip some. Holes
// in newComponents_ wait for the next merge.
void ComponentScheduler::compact() {
    physicsStepList_.compact();
    frameList_.compact();
    afterFrameList_.compact();
    startQueue_.compact();
}

// Only the lists are emptied; the components' own merged_ and queuedToStart_ flags stay as they
// were.
void ComponentScheduler::clear() {
    physicsStepList_.clear();
    frameList_.clear();
    afterFrameList_.clear();
    startQueue_.clear();
    newComponents_.clear();
}

}  // namespace rf

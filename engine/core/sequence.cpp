/*
 * Runs coroutines across frames by keeping each handle in a slot and resuming it once its wait is
 * over. Awaiting a wait writes the clock, the frame and the duration into the coroutine's promise,
 * and resumeDue reads them back to decide who is due, so setClock has to come before it in a
 * frame. Resumed code may start or stop sequences itself; passDepth_ counts the nested resumes,
 * and emptied slots are erased only at depth zero, because erasing shifts the indices still in
 * use.
 */
#include "engine/core/sequence.hpp"

#include "engine/core/component.hpp"

#include <algorithm>
#include <cassert>

namespace rf {
namespace {

// Game time is a sum of float-sized frame steps; a wait of exactly 1 s at 60 frames per second must
// end on frame 60, not 61, despite rounding.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

void WaitForSeconds::await_suspend(Sequence::Handle handle) const noexcept {
    auto& promise = handle.promise();
    assert(promise.scheduler != nullptr);
    promise.waitStart = promise.scheduler->now();
    promise.waitFrame = promise.scheduler->frame();
    promise.waitSeconds = seconds;
}

SequenceScheduler::~SequenceScheduler() { stopAll(); }

void SequenceScheduler::start(Component& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.release();
    if (!handle) return;
    handle.promise().scheduler = this;
    owner.ownsSequences_ = true;
    slots_.push_back(Slot{handle, &owner});
    resumeSlot(slots_.size() - 1);
    if (passDepth_ == 0) compact();
}

void SequenceScheduler::resumeSlot(std::size_t index) {
    // Resuming may start more sequences and grow slots_, so the slot is looked up again after.
    slots_[index].resuming = true;
    Sequence::Handle handle = slots_[index].handle;
    ++passDepth_;
    handle.resume();
    --passDepth_;
    Slot& slot = slots_[index];
    slot.resuming = false;
    if (handle.done() || slot.stopRequested) {
        // The exception sits in the promise, inside the coroutine frame, so it is copied out
        // before destroy frees that frame.
        std::exception_ptr error = handle.promise().error;
        handle.destroy();
        slot.handle = {};
        if (error) std::rethrow_exception(error);
    }
}

void SequenceScheduler::resumeDue() {
    const std::size_t count = slots_.size();  // sequences started during this pass wait a frame
    // A guard object, because resumeSlot can rethrow a sequence's exception: the depth still drops
    // and emptied slots still go when the loop is left early.
    struct Pass {
        SequenceScheduler& self;
        explicit Pass(SequenceScheduler& s) : self(s) { ++self.passDepth_; }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        ~Pass() {
            if (--self.passDepth_ == 0) self.compact();
        }
    } pass(*this);
    for (std::size_t i = 0; i < count; ++i) {
        Slot& slot = slots_[i];
        if (!slot.handle || slot.stopRequested) continue;
        const auto& promise = slot.handle.promise();
        // A wait of 0 has elapsed at once, so this test is what holds it: begun in frame 7, it
        // resumes in frame 8 at the earliest.
        const bool nextFrame = frame_ > promise.waitFrame;
        const bool elapsed = now_ - promise.waitStart + kTimeEpsilon >= promise.waitSeconds;
        if (nextFrame && elapsed) resumeSlot(i);
    }
}

void SequenceScheduler::stopOwnedBy(const Component& owner) {
    for (Slot& slot : slots_) {
        if (slot.owner != &owner || !slot.handle) continue;
        // A coroutine must not be destroyed while it runs, as when a sequence stops its own owner;
        // resumeSlot sees the flag and destroys it.
        if (slot.resuming) {
            slot.stopRequested = true;  // freed when it next suspends
        } else {
            slot.handle.destroy();
            slot.handle = {};
        }
    }
    if (passDepth_ == 0) compact();
}

void SequenceScheduler::stopAll() {
    for (Slot& slot : slots_) {
        if (!slot.handle) continue;
        if (slot.resuming) {
            slot.stopRequested = true;
        } else {
            slot.handle.destroy();
            slot.handle = {};
        }
    }
    if (passDepth_ == 0) compact();
}

std::size_t SequenceScheduler::running() const {
    return static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.handle && !s.stopRequested; }));
}

void SequenceScheduler::compact() {
    std::erase_if(slots_, [](const Slot& s) { return !s.handle; });
}

}  // namespace rf

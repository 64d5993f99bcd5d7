/*
 * Hands out tween slots by index and generation, and recycles them in two steps. acquire() takes
 * an index from free_ and appends it to order_; end() retires the slot but leaves its index in
 * order_; compact() later removes it there and returns it to free_. Between end() and compact() a
 * slot is neither found nor reused.
 */
#include "engine/tween/tween_pool.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/log.hpp"

namespace rf {
namespace {

// Growth past the reserve doubles, so a game that under-reserved pays a few times, not per tween.
constexpr std::size_t kMinimumGrowth = 16;

}  // namespace

TweenPool::TweenPool(std::size_t capacity) { reserve(capacity); }

void TweenPool::reserve(std::size_t capacity) {
    reserved_ = std::max(reserved_, capacity);
    grow(capacity);
}

// Growing can move the slots, so a pointer from find() must not be kept across an acquire().
void TweenPool::grow(std::size_t capacity) {
    const std::size_t old = slots_.size();
    if (capacity <= old) return;
    slots_.resize(capacity);
    free_.reserve(capacity);
    order_.reserve(capacity);
    // Pushed from high to low because acquire() takes from the back: growing from 0 to 3 pushes 2,
    // 1, 0, and slot 0 goes out first.
    for (std::size_t i = capacity; i > old; --i) free_.push_back(static_cast<std::uint32_t>(i - 1));
}

TweenId TweenPool::acquire() {
    if (free_.empty()) {
        if (!warnedGrowth_) {
            warnedGrowth_ = true;
            log::warn("tween pool full at ", slots_.size(), " (reserved ", reserved_,
                      "): growing; reserve more tweens for this scene");
        }
        grow(std::max(slots_.size() * 2, kMinimumGrowth));
    }
    const std::uint32_t index = free_.back();
    free_.pop_back();
    TweenSlot& s = slots_[index];
    assert(s.state == TweenSlot::State::Free);
    // The generation must survive the reset, or an old id could match the slot's next tween.
    const std::uint32_t generation = s.generation;
    s = TweenSlot{};
    s.generation = generation;
    s.state = TweenSlot::State::Running;
    order_.push_back(index);
    return {index, generation};
}

const TweenSlot* TweenPool::find(TweenId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const TweenSlot& s = slots_[id.index];
    return s.state == TweenSlot::State::Running && s.generation == id.generation ? &s : nullptr;
}

TweenSlot* TweenPool::find(TweenId id) { return const_cast<TweenSlot*>(std::as_const(*this).find(id)); }

void TweenPool::end(std::uint32_t index) {
    TweenSlot& s = slots_[index];
    assert(s.state == TweenSlot::State::Running);
    s.state = TweenSlot::State::Ended;
    // From here on, ids handed out for this tween no longer match, even once the slot is running
    // again.
    ++s.generation;
    s.target.reset();
    s.onComplete.reset();
}

void TweenPool::compact() {
    std::erase_if(order_, [this](std::uint32_t index) {
        TweenSlot& s = slots_[index];
        if (s.state != TweenSlot::State::Ended) return false;
        s.state = TweenSlot::State::Free;
        free_.push_back(index);
        return true;
    });
}

void TweenPool::clear() {
    for (const std::uint32_t index : order_) {
        // Slots already ended but not yet compacted are skipped; ending one twice would trip the
        // assert in end().
        if (slots_[index].state == TweenSlot::State::Running) end(index);
    }
    compact();
}

}  // namespace rf

#pragma once
// Storage for running tweens: a fixed set of slots reused through a free list, and the order in
// which the tweens were started (the order they advance in). Slots are addressed by index and
// generation, so a handle to a finished tween can never reach the tween that reuses its slot.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_callback.hpp"
#include "engine/tween/tween_track.hpp"

namespace rf {

struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

struct TweenSlot {
    enum class State : std::uint8_t {
        Free,
        Running,
        Ended,  // finished or cancelled; back on the free list at the next compaction
    };

    Ref<SceneObject> target;
    TweenTrack track;
    TweenCallback onComplete;
    float duration = 0.0f;
    float delayLeft = 0.0f;
    float elapsed = 0.0f;
    Ease curve = Ease::Default;
    std::uint32_t generation = 1;
    State state = State::Free;
    bool startPending = false;  // the start value is read when the delay runs out
};

class TweenPool {
public:
    explicit TweenPool(std::size_t capacity);
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    // Makes room for `capacity` tweens in all; never shrinks.
    void reserve(std::size_t capacity);
    [[nodiscard]] std::size_t capacity() const { return slots_.size(); }
    [[nodiscard]] bool full() const { return free_.empty(); }

    // A fresh running slot, last in start order. Grows the pool (and warns, once) when full.
    TweenId acquire();
    // The running slot of `id`, or null once it has ended.
    [[nodiscard]] TweenSlot* find(TweenId id);
    [[nodiscard]] const TweenSlot* find(TweenId id) const;
    // Ends a running slot: stale handles see it gone at once, its target and callback are dropped.
    void end(std::uint32_t index);
    // Returns ended slots to the free list. Never while the start order is being walked.
    void compact();
    void clear();

    [[nodiscard]] std::size_t startedCount() const { return order_.size(); }
    [[nodiscard]] std::uint32_t startedAt(std::size_t position) const { return order_[position]; }
    [[nodiscard]] TweenSlot& slot(std::uint32_t index) { return slots_[index]; }
    [[nodiscard]] const TweenSlot& slot(std::uint32_t index) const { return slots_[index]; }

private:
    void grow(std::size_t capacity);

    std::vector<TweenSlot> slots_;
    std::vector<std::uint32_t> free_;   // a stack of free slot indices
    std::vector<std::uint32_t> order_;  // running and ended slots, in start order
    std::size_t reserved_ = 0;
    bool warnedGrowth_ = false;
};

}  // namespace rf

#pragma once
// The completion callback of a tween, stored inside the tween's pool slot. Unlike std::function it
// never allocates: a callable that does not fit is a compile error, so starting tweens with
// callbacks in a running frame costs no heap traffic.

#include <cassert>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace rf {

class TweenCallback {
public:
    // Room for a lambda capturing a few pointers and a Ref.
    static constexpr std::size_t kCapacity = 48;

    TweenCallback() = default;

    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, TweenCallback> && std::is_invocable_v<std::decay_t<F>&>)
        TweenCallback(F&& callable) {  // NOLINT(google-explicit-constructor)
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= kCapacity, "tween callback captures too much: capture less");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "tween callback is over-aligned");
        static_assert(std::is_nothrow_move_constructible_v<Fn>,
                      "tween callback must be nothrow-movable (pool slots move when it grows)");
        std::construct_at(reinterpret_cast<Fn*>(storage_), std::forward<F>(callable));
        ops_ = &kOps<Fn>;
    }

    TweenCallback(TweenCallback&& other) noexcept { take(other); }
    TweenCallback& operator=(TweenCallback&& other) noexcept {
        if (this != &other) {
            reset();
            take(other);
        }
        return *this;
    }
    TweenCallback(const TweenCallback&) = delete;
    TweenCallback& operator=(const TweenCallback&) = delete;
    ~TweenCallback() { reset(); }

    [[nodiscard]] explicit operator bool() const { return ops_ != nullptr; }
    void operator()() {
        assert(ops_ != nullptr);
        ops_->invoke(storage_);
    }

    void reset() noexcept {
        if (ops_ != nullptr) ops_->destroy(storage_);
        ops_ = nullptr;
    }

private:
    struct Ops {
        void (*invoke)(std::byte*);
        void (*relocate)(std::byte* from, std::byte* to) noexcept;
        void (*destroy)(std::byte*) noexcept;
    };

    template <typename Fn>
    static Fn* as(std::byte* storage) {
        return std::launder(reinterpret_cast<Fn*>(storage));
    }

    template <typename Fn>
    static constexpr Ops kOps{
        [](std::byte* s) { (*as<Fn>(s))(); },
        [](std::byte* from, std::byte* to) noexcept {
            std::construct_at(reinterpret_cast<Fn*>(to), std::move(*as<Fn>(from)));
            std::destroy_at(as<Fn>(from));
        },
        [](std::byte* s) noexcept { std::destroy_at(as<Fn>(s)); },
    };

    void take(TweenCallback& other) noexcept {
        if (other.ops_ == nullptr) return;
        other.ops_->relocate(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }

    alignas(std::max_align_t) std::byte storage_[kCapacity]{};
    const Ops* ops_ = nullptr;
};

}  // namespace rf

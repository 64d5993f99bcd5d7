#pragma once
// Timed sequences: behaviour spread over game time, written as straight-line C++20 coroutines.
//
//   Sequence GameManager::LevelFailedAsync() {
//       co_await wait(0.5f);
//       ...
//   }
//   startSequence(LevelFailedAsync());   // runs at once up to the first wait
//
// A wait of N seconds resumes on the first frame at which at least N seconds of game time have
// passed since the wait began; a wait of 0 resumes on the next frame.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/block_pool.hpp"

namespace rf {

class Component;
class SequenceScheduler;

class Sequence {
public:
    struct promise_type {
        SequenceScheduler* scheduler = nullptr;
        double waitStart = 0.0;
        double waitSeconds = 0.0;
        std::uint64_t waitFrame = 0;
        std::exception_ptr error;

        // Coroutine frames come from the block pool: a sequence started while the game plays
        // takes no heap allocation.
        static void* operator new(std::size_t size) { return pool::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { pool::release(frame, size); }

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to its runner.
    [[nodiscard]] Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// co_await wait(seconds) inside a Sequence.
struct WaitForSeconds {
    double seconds = 0.0;

    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

[[nodiscard]] inline WaitForSeconds wait(double seconds) { return WaitForSeconds{seconds}; }

// Runs the sequences of every component: started inside start(), resumed once per frame.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    void reserve(std::size_t count) { slots_.reserve(count); }
    // Starts `sequence` owned by `owner` and runs it up to its first wait.
    void start(Component& owner, Sequence sequence);
    // Resumes every sequence whose wait has run out (step 6 of the frame).
    void resumeDue();
    // Ends the sequences of `owner` (its object was deactivated or destroyed).
    void stopOwnedBy(const Component& owner);
    void stopAll();

    void setClock(double gameTime, std::uint64_t frame) {
        now_ = gameTime;
        frame_ = frame;
    }
    [[nodiscard]] double now() const { return now_; }
    [[nodiscard]] std::uint64_t frame() const { return frame_; }
    [[nodiscard]] std::size_t running() const;

private:
    struct Slot {
        Sequence::Handle handle;
        const Component* owner = nullptr;
        bool stopRequested = false;
        bool resuming = false;
    };
    // Resumes slot `index`, then frees it if it finished or was stopped meanwhile.
    void resumeSlot(std::size_t index);
    void compact();

    std::vector<Slot> slots_;
    double now_ = 0.0;
    std::uint64_t frame_ = 0;
    int passDepth_ = 0;
};

}  // namespace rf

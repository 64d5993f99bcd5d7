#pragma once
// Double-checked creation of a process-wide object: the first request creates it under a lock,
// every later one costs an atomic read. Every read of the instance is an acquire and its one write
// a release, so a thread that sees the pointer also sees the finished object. (That is what
// fences around plain accesses would give too; thread sanitizer understands only this form.)
//
// This is GlobalStateManager's singleton, kept apart so that tests can make a slot of their own
// and get a freshly constructed manager through the very same code, while the production
// instance has no reset hook that could be misused.

#include <atomic>
#include <mutex>
#include <optional>

namespace rf::game {

template <typename T>
class OnceCreated;

// Only OnceCreated<T> can make one, so T's constructor taking it runs only inside a slot.
template <typename T>
class CreationKey {
    friend class OnceCreated<T>;
    CreationKey() = default;
};

template <typename T>
class OnceCreated {
public:
    constexpr OnceCreated() = default;
    OnceCreated(const OnceCreated&) = delete;
    OnceCreated& operator=(const OnceCreated&) = delete;

    // The object, created by T(CreationKey<T>) on the first request. If construction throws,
    // the exception goes on to the caller, the slot stays empty and the next request tries again.
    T& get() {
        if (T* ready = read()) return *ready;
        {
            const std::lock_guard lock(createLock_);
            if (read() == nullptr) {
                storage_.emplace(CreationKey<T>{});
                instance_.store(&*storage_, std::memory_order_release);
            }
        }
        return *read();
    }

private:
    T* read() const { return instance_.load(std::memory_order_acquire); }

    std::optional<T> storage_;
    std::atomic<T*> instance_ = nullptr;
    std::mutex createLock_;  // only for creating the instance
};

}  // namespace rf::game

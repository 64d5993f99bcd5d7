#pragma once
// Non-owning references to scene objects and components that read as empty once their target is
// destroyed, so a stored reference can never dangle.

#include <memory>

#include "engine/core/block_pool.hpp"

namespace rf {

// Base of everything a Ref can point at. The token dies with the object.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    [[nodiscard]] std::weak_ptr<const void> lifeToken() const { return token_; }

private:
    std::shared_ptr<const int> token_ = std::allocate_shared<const int>(pool::Allocator<int>{}, 0);
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target)          // NOLINT(google-explicit-constructor)
        : ptr_(target), token_(target ? target->lifeToken() : std::weak_ptr<const void>{}) {}
    Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
        : ptr_(other.get()), token_(ptr_ ? ptr_->lifeToken() : std::weak_ptr<const void>{}) {}

    [[nodiscard]] T* get() const { return token_.expired() ? nullptr : ptr_; }
    [[nodiscard]] explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    void reset() { *this = Ref{}; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace rf

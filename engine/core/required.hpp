#pragma once
// Scene references that a component cannot do without: a missing one is a broken scene file.

#include <cassert>

#include "engine/core/ref.hpp"

namespace rf {

template <typename T>
[[nodiscard]] T& required(const Ref<T>& ref) {
    assert(ref && "a required scene reference is not set");
    return *ref;
}

}  // namespace rf

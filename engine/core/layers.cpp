/*
 * Holds a name for each layer and one 32-bit row per layer, in which bit b of row a says whether a
 * and b touch. Layer numbers index the arrays directly, so callers must pass 0 to 31; only asserts
 * check this.
 */
#include "engine/core/layers.hpp"

#include <cassert>
#include <utility>

namespace rf {

LayerTable::LayerTable() {
    names_[kDefault] = "Default";
    // Every pair touches until setTouches() parts it.
    touches_.fill(~LayerMask{0});
}

void LayerTable::setName(int layer, std::string name) {
    assert(valid(layer));
    names_[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& LayerTable::name(int layer) const {
    assert(valid(layer));
    return names_[static_cast<std::size_t>(layer)];
}

int LayerTable::layerOf(std::string_view name) const {
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

LayerMask LayerTable::mask(std::initializer_list<std::string_view> names) const {
    LayerMask m = 0;
    for (std::string_view n : names) {
        const int layer = layerOf(n);
        if (layer >= 0) m |= bit(layer);
    }
    return m;
}

// Parting 3 and 5 clears bit 5 in row 3 and bit 3 in row 5, so either row alone answers a query.
void LayerTable::setTouches(int a, int b, bool touches) {
    assert(valid(a) && valid(b));
    auto& rowA = touches_[static_cast<std::size_t>(a)];
    auto& rowB = touches_[static_cast<std::size_t>(b)];
    if (touches) {
        rowA |= bit(b);
        rowB |= bit(a);
    } else {
        rowA &= ~bit(b);
        rowB &= ~bit(a);
    }
}

bool LayerTable::touches(int a, int b) const {
    assert(valid(a) && valid(b));
    return (touches_[static_cast<std::size_t>(a)] & bit(b)) != 0;
}

LayerMask LayerTable::touchMask(int layer) const {
    assert(valid(layer));
    return touches_[static_cast<std::size_t>(layer)];
}

}  // namespace rf

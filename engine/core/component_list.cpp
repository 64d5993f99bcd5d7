#include "engine/core/component_list.hpp"

#include <algorithm>

namespace rf {
namespace {

bool byKey(const ComponentList::Slot& a, const ComponentList::Slot& b) { return a.key < b.key; }

// Up to this many, each goes to its place by itself; a scene's worth is merged in one pass.
constexpr std::size_t kInsertOneByOne = 16;

}  // namespace

void ComponentList::merge(const std::vector<Slot>& added) {
    if (added.size() <= kInsertOneByOne) {
        for (const Slot& slot : added) insert(slot);
        return;
    }
    // Into a second buffer rather than std::inplace_merge, which takes a temporary buffer of its
    // own every time.
    merged_.clear();
    merged_.reserve(slots_.size() + added.size());
    std::merge(slots_.begin(), slots_.end(), added.begin(), added.end(), std::back_inserter(merged_), byKey);
    slots_.swap(merged_);
}

std::size_t ComponentList::insert(const Slot& slot) {
    const auto at = std::lower_bound(slots_.begin(), slots_.end(), slot, byKey);
    // A component that left and comes back before compact() takes its old slot: one slot a key.
    if (at != slots_.end() && at->key == slot.key) {
        at->component = slot.component;
        return static_cast<std::size_t>(at - slots_.begin());
    }
    // Two statements: the insertion may move the storage that begin() would point into.
    const auto inserted = slots_.insert(at, slot);
    return static_cast<std::size_t>(inserted - slots_.begin());
}

void ComponentList::remove(const ComponentKey& key) {
    const auto at = std::lower_bound(slots_.begin(), slots_.end(), Slot{key, nullptr}, byKey);
    if (at == slots_.end() || at->key != key) return;
    at->component = nullptr;
    holes_ = true;
}

void ComponentList::compact() {
    if (!holes_) return;
    std::erase_if(slots_, [](const Slot& s) { return s.component == nullptr; });
    holes_ = false;
}

void ComponentList::clear() {
    slots_.clear();
    holes_ = false;
}

}  // namespace rf

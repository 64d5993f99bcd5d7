/*
 * Merges the last step's sorted pairs with the new ones in one pass to find what began and ended;
 * dropping pairs between steps keeps the order, which the next merge relies on.
 */
#include "engine/physics/contact_events.hpp"

#include <algorithm>
#include <cassert>

namespace rf::physics_detail {

void ContactTracker::update(std::span<const PairKey> now, std::vector<std::size_t>& begun,
                            std::vector<PairKey>& ended) {
    assert(std::is_sorted(now.begin(), now.end()));
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < current_.size() || j < now.size()) {
        // With (1,2), (1,5) current and (1,2), (2,3) now, (1,5) ends and index 1 begins.
        if (j == now.size() || (i < current_.size() && current_[i] < now[j])) {
            ended.push_back(current_[i++]);
        } else if (i == current_.size() || now[j] < current_[i]) {
            begun.push_back(j++);
        } else {
            ++i;
            ++j;
        }
    }
    current_.assign(now.begin(), now.end());
}

void ContactTracker::forget(std::uint32_t id, std::vector<PairKey>& ended) {
    std::erase_if(current_, [&](const PairKey& key) {
        const bool involved = key.a == id || key.b == id;
        if (involved) ended.push_back(key);
        return involved;
    });
}

// A pair dropped here that still touches counts as begun at the next update.
void ContactTracker::forgetTriggers(std::uint32_t id) {
    std::erase_if(current_, [&](const PairKey& key) { return key.trigger && (key.a == id || key.b == id); });
}

}  // namespace rf::physics_detail

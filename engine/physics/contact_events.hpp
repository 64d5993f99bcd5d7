#pragma once
// Which pairs of colliders touch, step after step: the difference between two steps gives the
// trigger enters and leaves and the collision begins. Pairs are kept in a sorted vector.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace rf::physics_detail {

struct PairKey {
    std::uint32_t a = 0;  // the smaller collider id
    std::uint32_t b = 0;
    bool trigger = false;  // at least one side is a trigger

    auto operator<=>(const PairKey&) const = default;
};

class ContactTracker {
public:
    // `now` (sorted, unique) becomes the touching set. Appends the indices into `now` of the pairs
    // that were not touching before to `begun`, and the pairs that stopped to `ended`.
    void update(std::span<const PairKey> now, std::vector<std::size_t>& begun, std::vector<PairKey>& ended);
    // Drops every pair of collider `id` (it left the world), appending them to `ended`.
    void forget(std::uint32_t id, std::vector<PairKey>& ended);
    // Drops the trigger pairs of collider `id` only, keeping no record of them.
    void forgetTriggers(std::uint32_t id);
    void clear() { current_.clear(); }
    void reserve(std::size_t pairs) { current_.reserve(pairs); }
    [[nodiscard]] std::span<const PairKey> current() const { return current_; }

private:
    std::vector<PairKey> current_;
};

}  // namespace rf::physics_detail

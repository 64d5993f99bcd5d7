#pragma once
// Components in frame order - execution order, then creation - as the frame loop visits them. A
// component leaves in O(log n): its slot is found by binary search and emptied, and empty slots
// go at the next compact(). A slot keeps its key when emptied, so a list with holes stays sorted.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rf {

class Component;

struct ComponentKey {
    int order = 0;               // the type's execution order
    std::uint64_t sequence = 0;  // creation order, unique within a scene
    auto operator<=>(const ComponentKey&) const = default;
};

class ComponentList {
public:
    struct Slot {
        ComponentKey key;
        Component* component = nullptr;
    };

    // Adds components sorted by key, none of them in the list yet.
    void merge(const std::vector<Slot>& added);
    // Adds one at its place (its old slot, if it left since the last compact) and returns its index.
    std::size_t insert(const Slot& slot);
    // Empties the component's slot, if it has one.
    void remove(const ComponentKey& key);
    void compact();
    void clear();

    [[nodiscard]] std::size_t size() const { return slots_.size(); }
    [[nodiscard]] Component* at(std::size_t index) const { return slots_[index].component; }
    void drop(std::size_t index) {
        slots_[index].component = nullptr;
        holes_ = true;
    }

private:
    std::vector<Slot> slots_;
    std::vector<Slot> merged_;  // kept for the next large merge
    bool holes_ = false;
};

}  // namespace rf

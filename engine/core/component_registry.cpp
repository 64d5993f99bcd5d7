/*
 * Keeps names paired with factories in registration order and makes components by a linear search,
 * so each call to create() runs the matching factory anew.
 */
#include "engine/core/component_registry.hpp"

#include <algorithm>
#include <cassert>

namespace rf {

void ComponentRegistry::add(std::string_view name, Factory factory) {
    // Without asserts a duplicate would be appended, and create() would go on using the earlier
    // entry.
    assert(!contains(name) && "component type registered twice");
    entries_.push_back({std::string(name), std::move(factory)});
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    for (const auto& e : entries_) {
        if (e.name == name) return e.factory();
    }
    return nullptr;
}

bool ComponentRegistry::contains(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.name);
    // Sorted so that the result does not depend on the order of registration.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace rf

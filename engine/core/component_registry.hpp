#pragma once
// Component types by the names the scene file uses. Each module registers its own types
// (registerPhysicsComponents(registry), registerGameComponents(registry), ...).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"

namespace rf {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <typename T>
    void add() {
        add(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    void add(std::string_view name, Factory factory);

    // A new component of the named type, or null for an unknown name.
    [[nodiscard]] std::unique_ptr<Component> create(std::string_view name) const;
    [[nodiscard]] bool contains(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> names() const;

private:
    struct Entry {
        std::string name;
        Factory factory;
    };
    std::vector<Entry> entries_;
};

}  // namespace rf

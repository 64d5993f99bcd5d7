#pragma once
// Named operations of a component ("PlayClicked"), so that the scene file can bind a button or an
// effects player's completion to them without code knowing who calls.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"

namespace rf {

class Component;

class OperationList {
public:
    void add(std::string_view name, std::function<void()> call) {
        entries_.push_back({std::string(name), std::move(call)});
    }
    [[nodiscard]] const std::function<void()>* find(std::string_view name) const {
        for (const auto& e : entries_) {
            if (e.name == name) return &e.call;
        }
        return nullptr;
    }
    [[nodiscard]] std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : entries_) out.push_back(e.name);
        return out;
    }

private:
    struct Entry {
        std::string name;
        std::function<void()> call;
    };
    std::vector<Entry> entries_;
};

// A component and the name of one of its operations, as the scene file binds them.
struct OperationBinding {
    Ref<Component> target;
    std::string operation;

    [[nodiscard]] bool bound() const { return static_cast<bool>(target) && !operation.empty(); }
    // Calls the operation; false when the target is gone or has no such operation.
    bool invoke() const;
    // Whether `target` has an operation of this name (the scene file checks at load).
    [[nodiscard]] static bool exists(Component& target, std::string_view operation);
};

}  // namespace rf

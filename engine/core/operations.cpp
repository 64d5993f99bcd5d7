/*
 * Runs a component's operation by name: the component describes its operations into a fresh list
 * on each call, and the name is looked up there.
 */
#include "engine/core/operations.hpp"

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"

namespace rf {

bool OperationBinding::invoke() const {
    Component* c = target.get();
    // An empty binding fails quietly; a name the target lacks also logs a warning.
    if (c == nullptr || operation.empty()) return false;
    OperationList list;
    c->describeOperations(list);
    const auto* call = list.find(operation);
    if (call == nullptr) {
        log::warn("no operation ", operation, " on ", c->typeName());
        return false;
    }
    (*call)();
    return true;
}

bool OperationBinding::exists(Component& target, std::string_view operation) {
    OperationList list;
    target.describeOperations(list);
    return list.find(operation) != nullptr;
}

}  // namespace rf

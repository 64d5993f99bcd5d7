/*
 * Offers one pointer event to the components of a single object. send walks the components in
 * order, skips those that are inactive, disabled or not a PointerHandler, and lets deliver turn
 * the event type into the matching hook; hasHandler makes the same test without calling anything.
 */
#include "engine/input/ui_event_system.hpp"

#include "engine/core/scene_object.hpp"

namespace rf {
namespace {

void deliver(PointerHandler& handler, PointerEventType type, const PointerEventData& event) {
    switch (type) {
        case PointerEventType::Enter: handler.onPointerEnter(event); break;
        case PointerEventType::Down: handler.onPointerDown(event); break;
        case PointerEventType::Drag: handler.onDrag(event); break;
        case PointerEventType::Up: handler.onPointerUp(event); break;
        case PointerEventType::Exit: handler.onPointerExit(event); break;
        case PointerEventType::Click: handler.onPointerClick(event); break;
    }
}

}  // namespace

int UiEventSystem::send(SceneObject& target, PointerEventType type, const PointerEventData& event) {
    int called = 0;
    // Index loop: a handler may add components to its object, or deactivate it.
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        Component& component = *target.components()[i];
        // Asked again for each component, because an earlier handler may have changed the answer:
        // if the first of three handlers deactivates the object, the other two are skipped and the
        // result is 1.
        if (!component.isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<PointerHandler*>(&component)) {
            deliver(*handler, type, event);
            ++called;
        }
    }
    return called;
}

bool UiEventSystem::hasHandler(const SceneObject& object) {
    for (const auto& component : object.components()) {
        if (component->isActiveAndEnabled() && dynamic_cast<const PointerHandler*>(component.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace rf

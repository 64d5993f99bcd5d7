/*
 * Turns pointer events from UiSystem into a pressed state and a call of the bound operation.
 * UiSystem sends Up before Click, so the button is already released when its operation runs.
 */
#include "engine/ui/ui_button.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/log.hpp"

namespace rf {

void UiButton::describe(FieldVisitor& fields) {
    field(fields, "onClick", onClick);
    field(fields, "interactable", interactable);
}

void UiButton::onPointerDown(const PointerEventData& /*event*/) { pressed_ = interactable; }

void UiButton::onPointerUp(const PointerEventData& /*event*/) { pressed_ = false; }

void UiButton::onPointerClick(const PointerEventData& /*event*/) {
    if (!interactable) return;
    ++clicks_;
    engine().trace().event("ui_click").field("button", object().path()).field("operation", onClick.operation);
    if (!onClick.bound()) {
        log::warn("button ", object().path(), " was clicked but is bound to no operation");
        return;
    }
    onClick.invoke();
}

// A button disabled while held must not still read as pressed when enabled again.
void UiButton::onDisable() { pressed_ = false; }

}  // namespace rf

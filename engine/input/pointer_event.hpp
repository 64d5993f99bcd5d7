#pragma once
// Pointer events of the user-interface event system, and the interface of the components that
// answer them.

#include <string_view>

#include "engine/core/vec2.hpp"

namespace rf {

enum class PointerEventType { Enter, Down, Drag, Up, Exit, Click };

[[nodiscard]] std::string_view pointerEventName(PointerEventType type);

struct PointerEventData {
    Vec2 position;       // screen pixels
    Vec2 pressPosition;  // where the press that this event belongs to began
    Vec2 delta;          // movement since the last event of this press
    int button = 0;      // 0: the primary button or the touch
};

// Mixed into a component: class Button : public ComponentOf<Button>, public PointerHandler.
// Only components that are enabled and on an active object are called.
class PointerHandler {
public:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
    virtual ~PointerHandler() = default;

    virtual void onPointerEnter(const PointerEventData& /*event*/) {}
    virtual void onPointerDown(const PointerEventData& /*event*/) {}
    virtual void onDrag(const PointerEventData& /*event*/) {}
    virtual void onPointerUp(const PointerEventData& /*event*/) {}
    virtual void onPointerExit(const PointerEventData& /*event*/) {}
    // A press and a release over the same element.
    virtual void onPointerClick(const PointerEventData& /*event*/) {}
};

}  // namespace rf

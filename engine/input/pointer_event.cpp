/*
 * Gives pointer event types fixed lowercase names; a value outside the listed enumerators yields
 * "unknown". The views refer to string literals, so they stay valid.
 */
#include "engine/input/pointer_event.hpp"

namespace rf {

std::string_view pointerEventName(PointerEventType type) {
    switch (type) {
        case PointerEventType::Enter: return "enter";
        case PointerEventType::Down: return "down";
        case PointerEventType::Drag: return "drag";
        case PointerEventType::Up: return "up";
        case PointerEventType::Exit: return "exit";
        case PointerEventType::Click: return "click";
    }
    return "unknown";
}

}  // namespace rf

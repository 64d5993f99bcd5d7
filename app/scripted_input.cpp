#include "app/scripted_input.hpp"

#include "engine/input/pointer_input.hpp"

namespace rf::app {

void queueScriptedEvents(PointerInput& pointer, const std::vector<ScriptedInputEvent>& events) {
    for (const ScriptedInputEvent& e : events) {
        switch (e.type) {
            case ScriptedPointer::MouseDown: pointer.queueMouseDown(e.x, e.y); break;
            case ScriptedPointer::MouseMove: pointer.queueMouseMove(e.x, e.y); break;
            case ScriptedPointer::MouseUp: pointer.queueMouseUp(e.x, e.y); break;
            case ScriptedPointer::Tap:  // InputScript hands a tap out as a down and an up
                pointer.queueMouseDown(e.x, e.y);
                pointer.queueMouseUp(e.x, e.y);
                break;
            case ScriptedPointer::TouchBegan: pointer.queueTouch(TouchPhase::Began, e.x, e.y); break;
            // A touch that stays put is a move to where it is; the input reports it stationary.
            case ScriptedPointer::TouchMoved:
            case ScriptedPointer::TouchStationary: pointer.queueTouch(TouchPhase::Moved, e.x, e.y); break;
            case ScriptedPointer::TouchEnded: pointer.queueTouch(TouchPhase::Ended, e.x, e.y); break;
            case ScriptedPointer::TouchCancelled: pointer.queueTouch(TouchPhase::Canceled, e.x, e.y); break;
            // Recorded sessions' frame and screen lines are the session's to act on.
            case ScriptedPointer::FrameEnd:
            case ScriptedPointer::Screen: break;
        }
    }
}

}  // namespace rf::app

/*
 * Turns a frame's scripted input events into pointer records and queues them on the game's pointer
 * input. queueScriptedEvents has pointerRecordsOf build the whole list first, then passes each
 * record to queuePointerRecord, which picks the queue call by the record's kind. Nothing is kept
 * between calls, and records are queued in the order of their events.
 */
#include "app/scripted_input.hpp"

#include "engine/input/pointer_input.hpp"

namespace rf::app {
namespace {

// The phase stays at its default here, since queuePointerRecord reads it only for touches.
PointerRecord mouse(PointerRecord::Kind kind, const ScriptedInputEvent& e) {
    PointerRecord record;
    record.kind = kind;
    record.position = {e.x, e.y};
    return record;
}

PointerRecord touch(TouchPhase phase, const ScriptedInputEvent& e) {
    PointerRecord record;
    record.kind = PointerRecord::Kind::Touch;
    record.phase = phase;
    record.position = {e.x, e.y};
    return record;
}

}  // namespace

std::vector<PointerRecord> pointerRecordsOf(const std::vector<ScriptedInputEvent>& events) {
    std::vector<PointerRecord> records;
    // A first guess, not a limit: a tap makes two records, so five events with one tap among them
    // give six.
    records.reserve(events.size());
    for (const ScriptedInputEvent& e : events) {
        switch (e.type) {
            case ScriptedPointer::MouseDown: records.push_back(mouse(PointerRecord::Kind::MouseDown, e)); break;
            case ScriptedPointer::MouseMove: records.push_back(mouse(PointerRecord::Kind::MouseMove, e)); break;
            case ScriptedPointer::MouseUp: records.push_back(mouse(PointerRecord::Kind::MouseUp, e)); break;
            case ScriptedPointer::Tap:  // InputScript hands a tap out as a down and an up
                // Press and release share the tap's position, with no move between them.
                records.push_back(mouse(PointerRecord::Kind::MouseDown, e));
                records.push_back(mouse(PointerRecord::Kind::MouseUp, e));
                break;
            case ScriptedPointer::TouchBegan: records.push_back(touch(TouchPhase::Began, e)); break;
            case ScriptedPointer::TouchMoved:
            case ScriptedPointer::TouchStationary: records.push_back(touch(TouchPhase::Moved, e)); break;
            case ScriptedPointer::TouchEnded: records.push_back(touch(TouchPhase::Ended, e)); break;
            case ScriptedPointer::TouchCancelled: records.push_back(touch(TouchPhase::Canceled, e)); break;
            // Recorded sessions' frame and screen lines are the session's to act on.
            case ScriptedPointer::FrameEnd:
            case ScriptedPointer::Screen: break;
        }
    }
    // Shorter than `events` if those held frame or screen lines, and empty for an empty list.
    return records;
}

void queuePointerRecord(PointerInput& pointer, const PointerRecord& record) {
    switch (record.kind) {
        case PointerRecord::Kind::MouseDown: pointer.queueMouseDown(record.position.x, record.position.y); break;
        case PointerRecord::Kind::MouseMove: pointer.queueMouseMove(record.position.x, record.position.y); break;
        case PointerRecord::Kind::MouseUp: pointer.queueMouseUp(record.position.x, record.position.y); break;
        case PointerRecord::Kind::Touch:
            pointer.queueTouch(record.phase, record.position.x, record.position.y);
            break;
    }
}

void queueScriptedEvents(PointerInput& pointer, const std::vector<ScriptedInputEvent>& events) {
    // The loop keeps the returned vector alive until its last record is queued.
    for (const PointerRecord& record : pointerRecordsOf(events)) queuePointerRecord(pointer, record);
}

}  // namespace rf::app

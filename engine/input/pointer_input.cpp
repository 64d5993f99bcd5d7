/*
 * Gathers raw mouse and touch events in a queue and replays them once a frame, in order, into
 * polled state and a list of changes. Positions are cleaned up as events are queued, against the
 * screen size held at that moment, so a later setScreen() does not move events already waiting.
 * beginFrame() first resets what belongs to one frame, then applies the events, and settles the
 * touch phase last because that depends on everything the frame brought.
 */
#include "engine/input/pointer_input.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.hpp"

namespace rf {

// Mouse events carry Moved only to fill the field; applyMouse() does not read the phase.
void PointerInput::queueMouseDown(float x, float y) { queue(EventKind::MouseDown, TouchPhase::Moved, x, y); }

void PointerInput::queueMouseMove(float x, float y) { queue(EventKind::MouseMove, TouchPhase::Moved, x, y); }

void PointerInput::queueMouseUp(float x, float y) { queue(EventKind::MouseUp, TouchPhase::Moved, x, y); }

void PointerInput::queueTouch(TouchPhase phase, float x, float y) {
    queue(EventKind::Touch, phase == TouchPhase::Stationary ? TouchPhase::Moved : phase, x, y);
}

void PointerInput::queue(EventKind kind, TouchPhase phase, float x, float y) {
    Vec2 position{std::clamp(x, 0.0f, static_cast<float>(screen_.width)),
                  std::clamp(y, 0.0f, static_cast<float>(screen_.height))};
    // Tests the raw x and y, because the clamp above has already turned an infinity into a screen
    // edge.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        ++unplacedEvents_;
        // A release without a place still lets go, where the pointer last was: dropping it would
        // leave the pointer held for good.
        const bool release = kind == EventKind::MouseUp ||
                             (kind == EventKind::Touch &&
                              (phase == TouchPhase::Ended || phase == TouchPhase::Canceled));
        if (!release) return;
        position = lastQueuedPosition(kind);
    }
    const bool move = kind == EventKind::MouseMove || (kind == EventKind::Touch && phase == TouchPhase::Moved);
    // Merging looks at the last entry only, so a move is never carried across a press or release:
    // move, move, down, move is stored as three events.
    if (move && !queue_.empty() && queue_.back().kind == kind && queue_.back().phase == phase) {
        queue_.back().position = position;  // only where a run of moves ends matters
        return;
    }
    queue_.push_back({kind, phase, position});
}

Vec2 PointerInput::lastQueuedPosition(EventKind kind) const {
    const bool touch = kind == EventKind::Touch;
    // Searched newest first: events still in the queue have not reached mousePosition_ or touch_,
    // so those are used only when the queue holds none of this device.
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
        if ((it->kind == EventKind::Touch) == touch) return it->position;
    }
    return touch ? touch_.position : mousePosition_;
}

void PointerInput::setScreen(int width, int height, float dpi) {
    assert(width > 0 && height > 0);
    screen_.width = width;
    screen_.height = height;
    screen_.dpi = dpi;
}

void PointerInput::setSafeInsets(float top, float bottom) {
    screen_.safeTop = top;
    screen_.safeBottom = bottom;
}

const Touch& PointerInput::touch() const {
    assert(touchActive_ && "no touch this frame");
    return touch_;
}

void PointerInput::beginFrame() {
    if (unplacedEvents_ > 0) {
        log::warn(unplacedEvents_, " pointer event", unplacedEvents_ == 1 ? "" : "s",
                  " with a position that is not a finite number: presses and moves dropped, "
                  "releases taken where the pointer was");
        unplacedEvents_ = 0;
    }
    changes_.clear();
    mouseDown_ = false;
    mouseUp_ = false;
    // Saved before the events overwrite it, since finishTouchFrame() measures the frame's movement
    // from here.
    const Vec2 previousTouch = touch_.position;
    startTouchFrame();
    for (const QueuedEvent& event : queue_) {
        if (event.kind == EventKind::Touch) {
            applyTouch(event);
        } else {
            applyMouse(event);
        }
    }
    queue_.clear();
    finishTouchFrame(previousTouch);
}

void PointerInput::applyMouse(const QueuedEvent& event) {
    mousePresent_ = true;
    mousePosition_ = event.position;
    // Checking mouseHeld_ makes recorded presses and releases alternate. Down, up, down in one
    // frame sets both flags, leaves the button held and lists three changes.
    if (event.kind == EventKind::MouseDown && !mouseHeld_) {
        mouseDown_ = true;
        mouseHeld_ = true;
        mousePressPosition_ = event.position;
        changes_.push_back({PointerChange::Kind::MouseDown, event.position});
    } else if (event.kind == EventKind::MouseUp && mouseHeld_) {
        mouseUp_ = true;
        mouseHeld_ = false;
        changes_.push_back({PointerChange::Kind::MouseUp, event.position});
    }
}

void PointerInput::startTouchFrame() {
    // Has to read touchEnded_ before it is cleared below: a touch that ended stays active for the
    // rest of that frame and is retired here.
    if (touchEnded_) touchActive_ = false;
    touchBegan_ = false;
    touchEnded_ = false;
}

void PointerInput::applyTouch(const QueuedEvent& event) {
    if (event.phase == TouchPhase::Began) {
        touchActive_ = true;
        touchBegan_ = true;
        // Cancels an end seen earlier in the frame, so a tap followed by a new touch leaves the
        // new one active in the next frame.
        touchEnded_ = false;
        touch_.startPosition = event.position;
        touch_.position = event.position;
        changes_.push_back({PointerChange::Kind::TouchBegan, event.position});
        return;
    }
    if (!touchActive_ || touchEnded_) return;  // moves and ends of a touch that is not down
    touch_.position = event.position;
    if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled) {
        touchEnded_ = true;
        touchEndPhase_ = event.phase;
        changes_.push_back({event.phase == TouchPhase::Ended ? PointerChange::Kind::TouchEnded
                                                             : PointerChange::Kind::TouchCanceled,
                            event.position});
    }
}

void PointerInput::finishTouchFrame(Vec2 previous) {
    if (!touchActive_) return;
    // Began wins over an end in the same frame, while touchEnded_ stays set so that the next frame
    // drops the touch. Movement is taken from the landing point, as the previous position belongs
    // to an older touch: landing at x 100 and moving to 130 gives 30.
    if (touchBegan_) {
        touch_.phase = TouchPhase::Began;
        touch_.deltaPosition = touch_.position - touch_.startPosition;
        return;
    }
    touch_.deltaPosition = touch_.position - previous;
    if (touchEnded_) {
        touch_.phase = touchEndPhase_;
    } else {
        touch_.phase = touch_.position == previous ? TouchPhase::Stationary : TouchPhase::Moved;
    }
}

}  // namespace rf

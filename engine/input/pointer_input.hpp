#pragma once
// The pointer as the game sees it each frame: mouse button 0 with its position, and the first
// touch with its phase and position. The window build (and the headless simulator's scripted
// input) queue raw events at any time; beginFrame latches them into this frame's state.
//
// Latching: every event queued since the last frame is applied in this frame, in order, and none
// waits for a later one, so input never lags behind its time however many events a frame brings.
// Moves coalesce (the frame reports where the pointer ended up); presses and releases are each
// seen: a press and a release in one frame make a tap. changes() lists this frame's presses and
// releases in order, each at its own position, for code that must hear every one (the UI's
// clicks); the flags and the touch phase below sum the frame up for code that polls.
//
// Positions: a press or a move whose position is not a finite number is dropped, and a release
// without one happens where the pointer last was (one warning per frame says how many); every
// other position is clamped to the screen. So nothing downstream sees an infinity or a NaN, and
// no press is left held, whatever a device or a script sends.
//
// Mouse: down-this-frame and up-this-frame say whether the button went down or up at least once in
// the frame (both in a frame with a tap); held says whether it is down at the end of the frame.
// Events that change nothing (a down while the button is held, an up while it is not) only move
// the pointer, and so do hover moves.
// Touch: one finger (the window build forwards the first finger only). A frame in which the touch
// began reports Began, even when it also ended in that frame (then the next frame has no touch);
// later frames report Moved when the position changed since the last frame and Stationary
// otherwise; the frame of an Ended or Canceled event reports that phase with touch count 1, and
// the next frame reports touch count 0. A Began while a touch is down (its end was lost) starts a
// fresh touch; moves and ends of a touch that never began are ignored. Mouse and touch are
// independent: the platform decides whether a touch also produces mouse events.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/subsystem.hpp"
#include "engine/core/vec2.hpp"
#include "engine/input/screen_info.hpp"

namespace rf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // screen pixels
    Vec2 deltaPosition;  // since the last frame (on the Began frame: since the finger landed)
    Vec2 startPosition;  // where the finger landed
};

// A press or a release of this frame.
struct PointerChange {
    enum class Kind { MouseDown, MouseUp, TouchBegan, TouchEnded, TouchCanceled };
    Kind kind = Kind::MouseDown;
    Vec2 position;  // screen pixels, where it happened

    [[nodiscard]] bool isPress() const { return kind == Kind::MouseDown || kind == Kind::TouchBegan; }
    [[nodiscard]] bool isTouch() const { return kind != Kind::MouseDown && kind != Kind::MouseUp; }
};

class PointerInput final : public Subsystem {
public:
    // --- raw events, in the order they happened ---
    void queueMouseDown(float x, float y);
    void queueMouseMove(float x, float y);
    void queueMouseUp(float x, float y);
    // Only Began, Moved, Ended and Canceled come from devices; a Stationary event is a Moved
    // event that did not move.
    void queueTouch(TouchPhase phase, float x, float y);
    void setScreen(int width, int height, float dpi);
    // Pixels of the screen's top and bottom that the device covers (notch, home indicator).
    void setSafeInsets(float top, float bottom);
    // Events queued since the last frame (consecutive moves count once).
    [[nodiscard]] std::size_t pendingEvents() const { return queue_.size(); }

    void beginFrame() override;

    // --- this frame ---
    [[nodiscard]] bool mouseButtonDown() const { return mouseDown_; }
    [[nodiscard]] bool mouseButtonUp() const { return mouseUp_; }
    [[nodiscard]] bool mouseButton() const { return mouseHeld_; }
    [[nodiscard]] Vec2 mousePosition() const { return mousePosition_; }
    // Where the button last went down: this frame's press when mouseButtonDown(), which may have
    // moved on (mousePosition()) before the frame ended.
    [[nodiscard]] Vec2 mousePressPosition() const { return mousePressPosition_; }
    // Whether the mouse has reported anything yet (before that its position means nothing).
    [[nodiscard]] bool mousePresent() const { return mousePresent_; }

    [[nodiscard]] int touchCount() const { return touchActive_ ? 1 : 0; }
    // The first touch; only while touchCount() > 0.
    [[nodiscard]] const Touch& touch() const;

    // This frame's presses and releases of the mouse button and the first touch, in order.
    [[nodiscard]] std::span<const PointerChange> changes() const { return changes_; }

    [[nodiscard]] const ScreenInfo& screen() const { return screen_; }
    [[nodiscard]] float screenDpi() const { return screen_.dpi; }

private:
    enum class EventKind { MouseDown, MouseMove, MouseUp, Touch };
    struct QueuedEvent {
        EventKind kind = EventKind::MouseMove;
        TouchPhase phase = TouchPhase::Moved;  // for Touch
        Vec2 position;
    };

    void queue(EventKind kind, TouchPhase phase, float x, float y);
    [[nodiscard]] Vec2 lastQueuedPosition(EventKind kind) const;
    void applyMouse(const QueuedEvent& event);
    void applyTouch(const QueuedEvent& event);
    void startTouchFrame();
    void finishTouchFrame(Vec2 previous);

    // Cleared every frame; the storage is kept, so steady frames do not allocate.
    std::vector<QueuedEvent> queue_;
    std::vector<PointerChange> changes_;
    std::size_t unplacedEvents_ = 0;  // since the last frame, for its one warning

    bool mouseDown_ = false;
    bool mouseUp_ = false;
    bool mouseHeld_ = false;
    bool mousePresent_ = false;
    Vec2 mousePosition_;
    Vec2 mousePressPosition_;

    bool touchActive_ = false;
    bool touchBegan_ = false;  // in this frame
    bool touchEnded_ = false;  // in this frame: the touch is gone by the next
    TouchPhase touchEndPhase_ = TouchPhase::Ended;
    Touch touch_;

    ScreenInfo screen_;
};

}  // namespace rf

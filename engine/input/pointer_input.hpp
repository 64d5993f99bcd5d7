#pragma once
// The pointer as the game sees it each frame: mouse button 0 with its position, and the first
// touch with its phase and position. The window build (and the headless simulator's scripted
// input) queue raw events at any time; beginFrame latches them into this frame's state.
//
// Latching: a frame consumes queued events in order up to and including the first one that changes
// the button's (or the touch's) state; the events after it wait for the next frame. So a press and
// a release queued between two frames are seen as a down in one frame and an up in the next, each
// at its own position, and a frame never reports both. Events that change nothing (a down while the
// button is held, an up while it is not, a touch moving while no touch is down) only update the
// position.
//
// Mouse: down-this-frame, up-this-frame and held as usual (held is true on the down frame and
// false on the up frame). Hover moves update the position without a press.
// Touch: one finger (the window build forwards the first finger only). The frame of a Began event
// reports Began; later frames report Moved when the position changed since the last frame and
// Stationary otherwise; the frame of an Ended or Canceled event reports that phase with touch
// count 1, and the next frame reports touch count 0. Mouse and touch are independent: the platform
// decides whether a touch also produces mouse events.

#include <cstddef>
#include <vector>

#include "engine/core/subsystem.hpp"
#include "engine/input/screen_info.hpp"
#include "engine/input/vec2.hpp"

namespace rf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // screen pixels
    Vec2 deltaPosition;  // since the last frame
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
    // Events waiting for a later frame.
    [[nodiscard]] std::size_t pendingEvents() const { return mouseQueue_.size() + touchQueue_.size(); }

    void beginFrame() override;

    // --- this frame ---
    [[nodiscard]] bool mouseButtonDown() const { return mouseDown_; }
    [[nodiscard]] bool mouseButtonUp() const { return mouseUp_; }
    [[nodiscard]] bool mouseButton() const { return mouseHeld_; }
    [[nodiscard]] Vec2 mousePosition() const { return mousePosition_; }
    // Whether the mouse has reported anything yet (before that its position means nothing).
    [[nodiscard]] bool mousePresent() const { return mousePresent_; }

    [[nodiscard]] int touchCount() const { return touchActive_ ? 1 : 0; }
    // The first touch; only while touchCount() > 0.
    [[nodiscard]] const Touch& touch() const;

    [[nodiscard]] const ScreenInfo& screen() const { return screen_; }
    [[nodiscard]] float screenDpi() const { return screen_.dpi; }

private:
    enum class MouseEvent { Down, Move, Up };
    struct QueuedMouse {
        MouseEvent type = MouseEvent::Move;
        Vec2 position;
    };
    struct QueuedTouch {
        TouchPhase phase = TouchPhase::Moved;
        Vec2 position;
    };

    void latchMouse();
    void latchTouch();

    // Consumed from the front; the storage is kept, so steady frames do not allocate.
    std::vector<QueuedMouse> mouseQueue_;
    std::vector<QueuedTouch> touchQueue_;

    bool mouseDown_ = false;
    bool mouseUp_ = false;
    bool mouseHeld_ = false;
    bool mousePresent_ = false;
    Vec2 mousePosition_;

    bool touchActive_ = false;
    Touch touch_;

    ScreenInfo screen_;
};

}  // namespace rf

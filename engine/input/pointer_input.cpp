#include "engine/input/pointer_input.hpp"

#include <cassert>
#include <cstddef>

namespace rf {

void PointerInput::queueMouseDown(float x, float y) { mouseQueue_.push_back({MouseEvent::Down, {x, y}}); }

void PointerInput::queueMouseMove(float x, float y) { mouseQueue_.push_back({MouseEvent::Move, {x, y}}); }

void PointerInput::queueMouseUp(float x, float y) { mouseQueue_.push_back({MouseEvent::Up, {x, y}}); }

void PointerInput::queueTouch(TouchPhase phase, float x, float y) { touchQueue_.push_back({phase, {x, y}}); }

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
    latchMouse();
    latchTouch();
}

namespace {

template <typename T>
void dropFront(std::vector<T>& queue, std::size_t count) {
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace

void PointerInput::latchMouse() {
    mouseDown_ = false;
    mouseUp_ = false;
    std::size_t used = 0;
    while (used < mouseQueue_.size()) {
        const QueuedMouse event = mouseQueue_[used++];
        mousePresent_ = true;
        mousePosition_ = event.position;
        if (event.type == MouseEvent::Down && !mouseHeld_) {
            mouseDown_ = true;
            mouseHeld_ = true;
            break;
        }
        if (event.type == MouseEvent::Up && mouseHeld_) {
            mouseUp_ = true;
            mouseHeld_ = false;
            break;
        }
    }
    dropFront(mouseQueue_, used);
}

void PointerInput::latchTouch() {
    if (touchActive_ && (touch_.phase == TouchPhase::Ended || touch_.phase == TouchPhase::Canceled)) {
        touchActive_ = false;
    }
    const Vec2 previous = touch_.position;
    if (touchActive_) touch_.phase = TouchPhase::Stationary;

    std::size_t used = 0;
    bool began = false;
    while (used < touchQueue_.size()) {
        const QueuedTouch event = touchQueue_[used++];
        if (event.phase == TouchPhase::Began) {
            // A Began while a touch is down (its end was lost) starts a fresh touch all the same.
            touchActive_ = true;
            touch_.phase = TouchPhase::Began;
            touch_.position = event.position;
            touch_.deltaPosition = {};
            began = true;
            break;
        }
        if (!touchActive_) continue;  // moves and ends of a touch that never began
        touch_.position = event.position;
        if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled) {
            touch_.phase = event.phase;
            break;
        }
    }
    dropFront(touchQueue_, used);
    if (!touchActive_ || began) return;
    touch_.deltaPosition = touch_.position - previous;
    if (touch_.phase == TouchPhase::Stationary && !(touch_.position == previous)) {
        touch_.phase = TouchPhase::Moved;
    }
}

}  // namespace rf

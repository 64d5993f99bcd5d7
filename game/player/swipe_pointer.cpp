// Tracking the primary pointer, one press at a time.

#include <cassert>

#include "engine/core/engine.hpp"
#include "engine/input/pointer_input.hpp"
#include "game/player/swipe_common.hpp"

namespace rf::game {
namespace {

const PointerInput& pointerInput(Engine& engine) {
    const auto* input = engine.subsystem<PointerInput>();
    assert(input != nullptr && "the engine needs a PointerInput subsystem");
    return *input;
}

}  // namespace

void SwipeCommon::onFirstFrame() { CommonStart(); }

void SwipeCommon::CommonStart() {
    float density = pointerInput(engine()).screenDpi();
    // A density of zero would make dpcm zero. With the default it is 72 / 2.54, about 28.3 dots
    // per centimetre.
    if (density == 0.0f) density = defaultDPI;
    dpcm = density / dpcmFactor;
}

bool SwipeCommon::GetMouseInput() {
    const PointerInput& input = pointerInput(engine());
    if (input.mouseButtonDown()) {
        // The press may have moved on within its frame; the press begins where it landed.
        startTouch = input.mousePressPosition();
        currentTouch = input.mousePosition();
        // Starting from the press position keeps the first frame's movement to what happened
        // within that frame, with no jump from an earlier press.
        lastTouch = startTouch;
        touching = true;
        // Returns before the held branch below, which would overwrite lastTouch with the position
        // left from before this press.
        return true;
    }
    if (input.mouseButtonUp()) {
        currentTouch = {};
        startTouch = {};
        lastTouch = {};
        touching = false;
        return false;
    }
    if (input.mouseButton()) {
        // Shifted before currentTouch is overwritten, so the difference between the two is this
        // frame's movement.
        lastTouch = currentTouch;
        currentTouch = input.mousePosition();
        return true;
    }
    return false;
}

// Mirrors GetMouseInput by touch phase. With no touch it returns false and leaves the stored
// positions and the touching flag as they were.
bool SwipeCommon::GetTouchInput() {
    const PointerInput& input = pointerInput(engine());
    if (input.touchCount() == 0) return false;
    const Touch& touch = input.touch();
    switch (touch.phase) {
        case TouchPhase::Began:
            startTouch = touch.startPosition;
            lastTouch = touch.startPosition;
            currentTouch = touch.position;
            touching = true;
            return true;
        case TouchPhase::Ended:
            currentTouch = {};
            startTouch = {};
            lastTouch = {};
            touching = false;
            return false;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
        case TouchPhase::Canceled:
            // A cancelled touch still counts as held: only an ended one lets go.
            lastTouch = currentTouch;
            currentTouch = touch.position;
            return true;
    }
    // Reached only by a phase value outside the cases above, since each of them returns.
    return false;
}

}  // namespace rf::game

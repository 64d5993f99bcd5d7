/*
 * Queues mouse, touch and screen input and checks what the engine's next frame makes of it. Queued
 * events wait until a frame applies them all in order, then the state stays readable until the
 * following frame. Down and up flags, ended touches and the list of changes last for one frame,
 * while the held state and the last position carry over. The tests therefore alternate between
 * queueing, running a frame and reading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/pointer_input.hpp"

namespace rf {
namespace {

class PointerInputTest : public testing::Test {
protected:
    void frame() { engine.frame(1.0 / 60); }

    Engine engine;
    PointerInput& input = engine.addSubsystem<PointerInput>();
};

// The down and up flags tell of changes within the frame, held tells the state at its end; a quick
// tap therefore has down and up set and held clear.
struct MouseState {
    bool down;
    bool held;
    bool up;
    Vec2 position;
};

void expectMouse(const PointerInput& input, const MouseState& expected, int frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    EXPECT_EQ(input.mouseButtonDown(), expected.down);
    EXPECT_EQ(input.mouseButton(), expected.held);
    EXPECT_EQ(input.mouseButtonUp(), expected.up);
    EXPECT_EQ(input.mousePosition(), expected.position);
}

TEST_F(PointerInputTest, MouseButtonIsLatchedDownHeldUpAcrossFrames) {
    input.queueMouseDown(10, 20);
    frame();
    expectMouse(input, {true, true, false, {10, 20}}, 1);
    frame();
    expectMouse(input, {false, true, false, {10, 20}}, 2);
    input.queueMouseMove(30, 40);
    input.queueMouseMove(35, 45);
    // Both moves are applied in this frame and the later one decides the position.
    frame();
    expectMouse(input, {false, true, false, {35, 45}}, 3);
    input.queueMouseUp(50, 60);
    frame();
    expectMouse(input, {false, false, true, {50, 60}}, 4);
    frame();
    expectMouse(input, {false, false, false, {50, 60}}, 5);
}

// Reduces the changes to their kinds, so that a test can compare the order of presses and releases
// without spelling out positions.
std::vector<PointerChange::Kind> kinds(std::span<const PointerChange> changes) {
    std::vector<PointerChange::Kind> out;
    for (const PointerChange& c : changes) out.push_back(c.kind);
    return out;
}

using Kind = PointerChange::Kind;

TEST_F(PointerInputTest, PressAndReleaseInOneFrameAreATapSeenInThatFrame) {
    input.queueMouseMove(5, 5);
    input.queueMouseDown(10, 20);
    input.queueMouseMove(15, 25);
    input.queueMouseUp(30, 40);
    frame();
    expectMouse(input, {true, false, true, {30, 40}}, 1);
    // The press position stays where the button went down, although the pointer has since moved on
    // to (30, 40).
    EXPECT_EQ(input.mousePressPosition(), Vec2(10, 20));
    // Moves leave no entry here: four events were queued, and just the press and the release are
    // listed.
    ASSERT_EQ(kinds(input.changes()), (std::vector{Kind::MouseDown, Kind::MouseUp}));
    EXPECT_EQ(input.changes()[0].position, Vec2(10, 20));
    EXPECT_EQ(input.changes()[1].position, Vec2(30, 40));
    EXPECT_EQ(input.pendingEvents(), 0u);
    frame();
    expectMouse(input, {false, false, false, {30, 40}}, 2);
    EXPECT_TRUE(input.changes().empty());
}

TEST_F(PointerInputTest, ReleaseAndPressInOneFrameLeaveTheButtonHeld) {
    input.queueMouseDown(1, 1);
    frame();
    input.queueMouseUp(2, 2);
    input.queueMouseDown(3, 3);
    frame();
    // All three flags are set: the old press ended, a new one began, and the button is down at the
    // end of the frame.
    expectMouse(input, {true, true, true, {3, 3}}, 2);
    EXPECT_EQ(kinds(input.changes()), (std::vector{Kind::MouseUp, Kind::MouseDown}));
}

TEST_F(PointerInputTest, EventsThatChangeNothingOnlyMoveThePointer) {
    EXPECT_FALSE(input.mousePresent());
    input.queueMouseUp(4, 4);  // not held: no up
    frame();
    expectMouse(input, {false, false, false, {4, 4}}, 1);
    EXPECT_TRUE(input.mousePresent());
    input.queueMouseDown(5, 5);
    input.queueMouseDown(6, 6);  // already held by then
    frame();
    // The second press adds no change but still moves the pointer, so the position is (6, 6) with
    // one change listed.
    expectMouse(input, {true, true, false, {6, 6}}, 2);
    EXPECT_EQ(input.changes().size(), 1u);
    frame();
    expectMouse(input, {false, true, false, {6, 6}}, 3);
}

TEST_F(PointerInputTest, TouchGoesThroughItsPhasesAndLeavesNoTouchAfterItEnds) {
    input.queueTouch(TouchPhase::Began, 100, 200);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch().phase, TouchPhase::Began);
    EXPECT_EQ(input.touch().position, Vec2(100, 200));

    frame();
    EXPECT_EQ(input.touch().phase, TouchPhase::Stationary);

    input.queueTouch(TouchPhase::Moved, 110, 190);
    input.queueTouch(TouchPhase::Moved, 120, 180);
    frame();
    EXPECT_EQ(input.touch().phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch().position, Vec2(120, 180));
    // The delta spans the whole frame, not the last event: from (100, 200) to (120, 180) is (20,
    // -20).
    EXPECT_EQ(input.touch().deltaPosition, Vec2(20, -20));

    input.queueTouch(TouchPhase::Moved, 120, 180);  // reported, but did not move
    frame();
    EXPECT_EQ(input.touch().phase, TouchPhase::Stationary);

    input.queueTouch(TouchPhase::Ended, 125, 185);
    frame();
    // An ended touch is still counted for the frame that applies its end, so a reader gets to see
    // the Ended phase and the final position.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch().phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch().position, Vec2(125, 185));

    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(PointerInputTest, TouchBeganAndEndedInOneFrameReportsBeganAndIsGoneByTheNext) {
    // The second pass also relies on the first leaving no touch behind.
    for (TouchPhase end : {TouchPhase::Ended, TouchPhase::Canceled}) {
        input.queueTouch(TouchPhase::Began, 1, 2);
        input.queueTouch(end, 3, 4);
        input.queueTouch(TouchPhase::Moved, 5, 6);  // after the end: belongs to no touch
        frame();
        ASSERT_EQ(input.touchCount(), 1);
        // Began wins over the end for the phase, while the position is already that of the end.
        // The end itself can be read from the list of changes.
        EXPECT_EQ(input.touch().phase, TouchPhase::Began);
        EXPECT_EQ(input.touch().startPosition, Vec2(1, 2));
        EXPECT_EQ(input.touch().position, Vec2(3, 4));
        EXPECT_EQ(kinds(input.changes()),
                  (std::vector{Kind::TouchBegan,
                               end == TouchPhase::Ended ? Kind::TouchEnded : Kind::TouchCanceled}));
        frame();
        EXPECT_EQ(input.touchCount(), 0);
        EXPECT_TRUE(input.changes().empty());
    }
}

// However many events a frame brings, that frame applies them all: none waits for a later one.
TEST_F(PointerInputTest, AStormOfEventsPlaysOutInItsOwnFrame) {
    for (int i = 0; i < 300; ++i) {
        input.queueTouch(TouchPhase::Began, static_cast<float>(i), 10);
        input.queueTouch(TouchPhase::Ended, static_cast<float>(i), 10);
    }
    for (int i = 0; i < 20000; ++i) input.queueMouseMove(static_cast<float>(i % 1000), 50);
    // 300 touches give 600 events, and the 20000 moves in a row collapse into one more.
    EXPECT_EQ(input.pendingEvents(), 601u) << "a run of moves is one event";
    frame();
    ASSERT_EQ(input.changes().size(), 600u);
    // The touch with i = 299 fills entries 598 and 599, its start and its end. The last move has x
    // = 19999 % 1000 = 999.
    EXPECT_EQ(input.changes()[598].kind, Kind::TouchBegan);
    EXPECT_EQ(input.changes()[598].position, Vec2(299, 10));
    EXPECT_EQ(input.touch().phase, TouchPhase::Began);
    EXPECT_EQ(input.mousePosition(), Vec2(999, 50));
    EXPECT_EQ(input.pendingEvents(), 0u);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.changes().empty());
}

TEST_F(PointerInputTest, PositionsThatAreNotFiniteAreDroppedAndTheRestClampedToTheScreen) {
    input.setScreen(1080, 2340, 0);
    int warnings = 0;
    const log::Capture capture([&](log::Level level, std::string_view message) {
        if (level == log::Level::Warn && message.find("not a finite number") != std::string_view::npos) ++warnings;
    });
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    input.queueTouch(TouchPhase::Began, 100, 200);
    frame();
    // The expected place is the touch's alone. The mouse is not put back between cases, so for it
    // the loop asks no more than finite numbers.
    struct Case {
        const char* what;
        float x, y;
        Vec2 seen;
    };
    const Case cases[] = {
        {"1e300, which no float holds", static_cast<float>(1e300), 200, {100, 200}},
        {"3.5e38, past the largest float", static_cast<float>(3.5e38), 200, {100, 200}},
        {"minus infinity", 100, -inf, {100, 200}},
        {"not a number", nan, nan, {100, 200}},
        {"the largest float", std::numeric_limits<float>::max(), 200, {1080, 200}},
        {"below and left of the screen", -5, -1e30f, {0, 0}},
        {"above the screen", 10, 3000, {10, 2340}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the touch back at (100, 200), so a dropped event shows as no movement and a clamped
        // one as a jump to the edge.
        input.queueTouch(TouchPhase::Moved, 100, 200);
        frame();
        input.queueTouch(TouchPhase::Moved, c.x, c.y);
        input.queueMouseMove(c.x, c.y);
        frame();
        EXPECT_EQ(input.touch().position, c.seen);
        EXPECT_TRUE(std::isfinite(input.touch().deltaPosition.x) && std::isfinite(input.touch().deltaPosition.y));
        EXPECT_TRUE(std::isfinite(input.mousePosition().x) && std::isfinite(input.mousePosition().y));
    }
    // Four cases hold a position that is not finite. Each queues it for both touch and mouse, yet
    // its frame warns once. The count is read before the releases below, which carry such
    // positions too.
    EXPECT_EQ(warnings, 4) << "one warning for each frame that dropped events";
    // A release without a place still lets go, where the pointer was.
    input.queueTouch(TouchPhase::Ended, inf, 0);
    input.queueMouseDown(7, 8);
    input.queueMouseUp(nan, 0);
    frame();
    EXPECT_EQ(input.touch().phase, TouchPhase::Ended);
    // The touch was last seen in the final case, where y = 3000 was clamped to 2340.
    EXPECT_EQ(input.touch().position, Vec2(10, 2340));
    EXPECT_TRUE(input.mouseButtonUp());
    // The release has no usable place, so the pointer stays at the press made just before it.
    EXPECT_EQ(input.mousePosition(), Vec2(7, 8));
}

TEST_F(PointerInputTest, MovesAndEndsOfATouchThatNeverBeganAreIgnored) {
    input.queueTouch(TouchPhase::Moved, 1, 1);
    input.queueTouch(TouchPhase::Ended, 1, 1);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(PointerInputTest, ScreenSizeDensityAndInsetsAreReported) {
    EXPECT_EQ(input.screenDpi(), 0.0f);  // the device did not say
    input.setScreen(720, 1280, 326.0f);
    input.setSafeInsets(88, 34);
    // Setting the insets leaves the size and density given before as they were.
    EXPECT_EQ(input.screen(), (ScreenInfo{720, 1280, 326.0f, 88, 34}));
}

}  // namespace
}  // namespace rf

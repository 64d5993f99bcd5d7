#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/input/pointer_input.hpp"

namespace rf {
namespace {

class PointerInputTest : public testing::Test {
protected:
    void frame() { engine.frame(1.0 / 60); }

    Engine engine;
    PointerInput& input = engine.addSubsystem<PointerInput>();
};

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
    frame();
    expectMouse(input, {false, true, false, {35, 45}}, 3);
    input.queueMouseUp(50, 60);
    frame();
    expectMouse(input, {false, false, true, {50, 60}}, 4);
    frame();
    expectMouse(input, {false, false, false, {50, 60}}, 5);
}

TEST_F(PointerInputTest, PressAndReleaseBetweenTwoFramesGiveADownFrameThenAnUpFrame) {
    input.queueMouseMove(5, 5);
    input.queueMouseDown(10, 20);
    input.queueMouseMove(15, 25);
    input.queueMouseUp(30, 40);
    frame();
    expectMouse(input, {true, true, false, {10, 20}}, 1);  // the press keeps its own position
    EXPECT_EQ(input.pendingEvents(), 2u);
    frame();
    expectMouse(input, {false, false, true, {30, 40}}, 2);
    frame();
    expectMouse(input, {false, false, false, {30, 40}}, 3);
}

TEST_F(PointerInputTest, ReleaseAndPressBetweenTwoFramesGiveAnUpFrameThenADownFrame) {
    input.queueMouseDown(1, 1);
    frame();
    input.queueMouseUp(2, 2);
    input.queueMouseDown(3, 3);
    frame();
    expectMouse(input, {false, false, true, {2, 2}}, 2);
    frame();
    expectMouse(input, {true, true, false, {3, 3}}, 3);
}

TEST_F(PointerInputTest, EventsThatChangeNothingOnlyMoveThePointer) {
    EXPECT_FALSE(input.mousePresent());
    input.queueMouseUp(4, 4);  // not held: no up
    frame();
    expectMouse(input, {false, false, false, {4, 4}}, 1);
    EXPECT_TRUE(input.mousePresent());
    input.queueMouseDown(5, 5);
    input.queueMouseDown(6, 6);  // already held by the time it is read
    frame();
    frame();
    expectMouse(input, {false, true, false, {6, 6}}, 3);
    EXPECT_EQ(input.pendingEvents(), 0u);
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
    EXPECT_EQ(input.touch().deltaPosition, Vec2(20, -20));

    input.queueTouch(TouchPhase::Moved, 120, 180);  // reported, but did not move
    frame();
    EXPECT_EQ(input.touch().phase, TouchPhase::Stationary);

    input.queueTouch(TouchPhase::Ended, 125, 185);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch().phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch().position, Vec2(125, 185));

    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(PointerInputTest, TouchBeganAndEndedBetweenTwoFramesStillHasABeganFrame) {
    for (TouchPhase end : {TouchPhase::Ended, TouchPhase::Canceled}) {
        input.queueTouch(TouchPhase::Began, 1, 2);
        input.queueTouch(end, 3, 4);
        input.queueTouch(TouchPhase::Moved, 5, 6);  // after the end: belongs to no touch
        frame();
        ASSERT_EQ(input.touchCount(), 1);
        EXPECT_EQ(input.touch().phase, TouchPhase::Began);
        EXPECT_EQ(input.touch().position, Vec2(1, 2));
        frame();
        ASSERT_EQ(input.touchCount(), 1);
        EXPECT_EQ(input.touch().phase, end);
        frame();
        EXPECT_EQ(input.touchCount(), 0);
        EXPECT_EQ(input.pendingEvents(), 0u);
    }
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
    EXPECT_EQ(input.screen(), (ScreenInfo{720, 1280, 326.0f, 88, 34}));
}

}  // namespace
}  // namespace rf

#include "game/player/swipe_common.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/engine.hpp"
#include "engine/input/pointer_input.hpp"

namespace rf::game {
namespace {

// Polls the pointer the way the farmer does (mouse first, touch only when the mouse reports
// nothing) and lets the tests see the tracked press.
class SwipeProbe : public ComponentOf<SwipeProbe, SwipeCommon> {
public:
    static constexpr std::string_view kTypeName = "SwipeProbe";

    using SwipeCommon::GetSwipeDirByTouch;
    using SwipeCommon::IsDirection;

    [[nodiscard]] Vec2 start() const { return startTouch; }
    [[nodiscard]] Vec2 last() const { return lastTouch; }
    [[nodiscard]] Vec2 current() const { return currentTouch; }
    [[nodiscard]] bool isTouching() const { return touching; }
    [[nodiscard]] float dotsPerCentimetre() const { return dpcm; }

    std::optional<bool> mouseResult;
    // Empty when the mouse reported a press in the latest frame, because touch was then not
    // polled.
    std::optional<bool> touchResult;

protected:
    void onFrame(float) override {
        mouseResult = GetMouseInput();
        // Without the reset, a frame in which the mouse wins would still show the touch result of
        // an earlier frame.
        touchResult.reset();
        if (!*mouseResult) touchResult = GetTouchInput();
    }
};

class SwipeCommonTest : public testing::Test {
protected:
    void frame() { engine.frame(1.0 / 60); }
    [[nodiscard]] bool pressed() const {
        return probe.mouseResult.value_or(false) || probe.touchResult.value_or(false);
    }
    void expectPositions(Vec2 start, Vec2 last, Vec2 current) const {
        EXPECT_EQ(probe.start(), start);
        EXPECT_EQ(probe.last(), last);
        EXPECT_EQ(probe.current(), current);
    }

    // Declared first because members initialise in order: the two references below are obtained
    // from this engine.
    Engine engine;
    PointerInput& input = engine.addSubsystem<PointerInput>();
    SwipeProbe& probe = engine.scene().createObject("Swiper").addComponent<SwipeProbe>();
};

struct SwipeCase {
    Vec2 swipe;
    bool fourWay;
    Swipe expected;
};

TEST_F(SwipeCommonTest, ClassifiesByTableOrderAndThreshold) {
    const SwipeCase cases[] = {
        {{0, 0}, true, Swipe::None},      {{0, 0}, false, Swipe::None},
        {{1, 1}, true, Swipe::Up},  // vertical entries come before horizontal ones
        {{1, 1}, false, Swipe::UpRight},  {{-0.6f, -0.8f}, true, Swipe::Down},  // Left passes too, but comes later
        {{1, -1}, true, Swipe::Down},     {{-3, 0.5f}, true, Swipe::Left},
        {{0.2f, -3}, false, Swipe::Down}, {{-1, -1.5f}, false, Swipe::DownLeft},
        {{40, 0}, false, Swipe::Right},  // length does not matter
        {{-1, 2}, false, Swipe::UpLeft},  {{2, -1.5f}, false, Swipe::DownRight},
    };
    for (const SwipeCase& c : cases) {
        EXPECT_EQ(probe.GetSwipeDirByTouch(c.swipe, c.fourWay), c.expected)
            << "(" << c.swipe.x << ", " << c.swipe.y << ") fourWay " << c.fourWay;
    }
}

// The vector is used at the length given: if it were normalised here, (0.5, 0) would score 1 and
// pass. The last argument picks the threshold, 0.5 for four-way and 0.906 otherwise.
TEST_F(SwipeCommonTest, DotProductEqualToThresholdDoesNotPass) {
    EXPECT_FALSE(probe.IsDirection({0.5f, 0}, CardinalDirection::Right, true));
    EXPECT_TRUE(probe.IsDirection({0.5001f, 0}, CardinalDirection::Right, true));
    EXPECT_FALSE(probe.IsDirection({0.906f, 0}, CardinalDirection::Right, false));
    EXPECT_TRUE(probe.IsDirection({0.9061f, 0}, CardinalDirection::Right, false));
}

TEST_F(SwipeCommonTest, MousePressHeldMoveAndRelease) {
    input.queueMouseDown(100, 200);
    frame();
    EXPECT_TRUE(pressed());
    EXPECT_TRUE(probe.isTouching());
    expectPositions({100, 200}, {100, 200}, {100, 200});

    input.queueMouseMove(130, 240);
    frame();
    EXPECT_TRUE(pressed());
    expectPositions({100, 200}, {100, 200}, {130, 240});

    input.queueMouseMove(150, 250);
    frame();
    // The start stays fixed while the last position trails the current one by a frame: (130, 240)
    // was current a frame ago.
    expectPositions({100, 200}, {130, 240}, {150, 250});

    input.queueMouseUp(150, 250);
    frame();
    EXPECT_FALSE(pressed());
    EXPECT_FALSE(probe.isTouching());
    // The release point is not kept; all three positions return to zero in the frame that sees the
    // release.
    expectPositions({}, {}, {});
}

// A press that moves on, or is let go, within its frame: the press frame reports it, starting
// where the finger landed (the joystick goes there) with the current place where it went; the
// release of that frame is not seen, so the next frame reports nothing and keeps the positions.
TEST_F(SwipeCommonTest, APressMovedOrReleasedWithinItsFrameStartsWhereItLanded) {
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released ? "a tap that slid" : "a press that moved on");
        input.queueMouseDown(100, 200);
        input.queueMouseMove(140, 260);
        if (released) input.queueMouseUp(140, 260);
        frame();
        EXPECT_TRUE(probe.mouseResult.value_or(false));
        EXPECT_TRUE(probe.isTouching());
        expectPositions({100, 200}, {100, 200}, {140, 260});
        frame();
        EXPECT_EQ(pressed(), !released);
        if (released) {
            expectPositions({100, 200}, {100, 200}, {140, 260});
        }
        input.queueMouseUp(140, 260);
        frame();
        frame();
    }
}

TEST_F(SwipeCommonTest, TouchBeganMovedEnded) {
    input.queueTouch(TouchPhase::Began, 50, 60);
    frame();
    // A false mouse result is what makes the probe fill in the touch result, so the dereferences
    // of it in this test depend on this.
    EXPECT_FALSE(*probe.mouseResult);
    EXPECT_TRUE(*probe.touchResult);
    expectPositions({50, 60}, {50, 60}, {50, 60});

    input.queueTouch(TouchPhase::Moved, 70, 90);
    frame();
    EXPECT_TRUE(*probe.touchResult);
    expectPositions({50, 60}, {50, 60}, {70, 90});

    frame();  // stationary: still held, the previous position catches up
    EXPECT_TRUE(*probe.touchResult);
    expectPositions({50, 60}, {70, 90}, {70, 90});

    input.queueTouch(TouchPhase::Ended, 70, 90);
    frame();
    EXPECT_FALSE(*probe.touchResult);
    EXPECT_FALSE(probe.isTouching());
    expectPositions({}, {}, {});
}

// A cancelled touch counts as held; when it then vanishes without an ended phase, nothing
// reports and the last positions stay.
TEST_F(SwipeCommonTest, CancelledTouchStaysHeldAndVanishingLeavesPositions) {
    input.queueTouch(TouchPhase::Began, 10, 10);
    frame();
    // The cancel still moves the current position to (20, 30), just as a move would.
    input.queueTouch(TouchPhase::Canceled, 20, 30);
    frame();
    EXPECT_TRUE(*probe.touchResult);
    expectPositions({10, 10}, {10, 10}, {20, 30});

    frame();
    EXPECT_FALSE(*probe.mouseResult);
    EXPECT_FALSE(*probe.touchResult);
    // The poll returns false while the touching flag stays true, so the two cannot stand in for
    // each other.
    EXPECT_TRUE(probe.isTouching());
    expectPositions({10, 10}, {10, 10}, {20, 30});
}

// A reported density of zero falls back to 72 dots per inch, about 28.35 per centimetre; 254 per
// inch gives exactly 100.
TEST_F(SwipeCommonTest, ScreenDensityGivesDotsPerCentimetre) {
    input.setScreen(1080, 2340, 0.0f);
    frame();
    EXPECT_NEAR(probe.dotsPerCentimetre(), 72.0f / 2.54f, 1e-4f);

    // A fresh probe keeps the second check independent of whether the first one would notice a
    // changed screen.
    auto& second = engine.scene().createObject("Second").addComponent<SwipeProbe>();
    input.setScreen(1080, 2340, 254.0f);
    frame();
    EXPECT_NEAR(second.dotsPerCentimetre(), 100.0f, 1e-4f);
}

}  // namespace
}  // namespace rf::game

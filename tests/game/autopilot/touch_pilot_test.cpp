// The bot's finger: the touch events it sends frame by frame, which the game's joystick and panels
// read as a player's thumb. The joystick appears where a touch begins, so the steering press must
// land first and pull after; a tap is a press and a release in consecutive frames.

#include "game/autopilot/touch_pilot.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rf::game::autopilot {
namespace {


// The reference screen: the press low in the middle, the pull twice the joystick's 150 pixels.
constexpr Vec2 kPress{540.0f, 0.256f * 2340.0f};
constexpr float kPull = 300.0f;

std::string describe(const std::vector<TouchEvent>& events) {
    std::string out;
    for (const TouchEvent& e : events) {
        out += e.phase == TouchPhase::Began ? "Began" : e.phase == TouchPhase::Moved ? "Moved" : "Ended";
        out += "(" + std::to_string(e.position.x) + ", " + std::to_string(e.position.y) + ") ";
    }
    return out.empty() ? "nothing" : out;
}

void expectEvents(const std::vector<TouchEvent>& actual, const std::vector<TouchEvent>& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << describe(actual);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].phase, expected[i].phase) << describe(actual);
        EXPECT_NEAR(actual[i].position.x, expected[i].position.x, 1e-3f) << describe(actual);
        EXPECT_NEAR(actual[i].position.y, expected[i].position.y, 1e-3f) << describe(actual);
    }
}

class TouchPilotTest : public testing::Test {
protected:
    TouchPilotTest() { finger.setScreen(1080, 2340); }
    TouchPilot finger;
};

TEST_F(TouchPilotTest, SteeringPressesThenPullsAndStaysStillWhileNothingChanges) {
    finger.steer({0.0f, 2.0f});  // up the screen; the length does not matter
    expectEvents(finger.frameEvents(), {{TouchPhase::Began, kPress}});
    EXPECT_TRUE(finger.touching());
    expectEvents(finger.frameEvents(), {{TouchPhase::Moved, kPress + Vec2{0.0f, kPull}}});
    finger.steer({0.0f, 1.0f});
    expectEvents(finger.frameEvents(), {});
    expectEvents(finger.frameEvents(), {});
}

TEST_F(TouchPilotTest, AChangeOfDirectionMovesTheFingerAndATinyOneDoesNot) {
    finger.steer({1.0f, 0.0f});
    (void)finger.frameEvents();
    (void)finger.frameEvents();
    finger.steer({1.0f, 0.005f});  // 1.5 pixels at the pull's end
    expectEvents(finger.frameEvents(), {});
    finger.steer({-1.0f, -1.0f});
    const float diagonal = kPull / std::sqrt(2.0f);
    expectEvents(finger.frameEvents(), {{TouchPhase::Moved, kPress + Vec2{-diagonal, -diagonal}}});
}

TEST_F(TouchPilotTest, StoppingLiftsTheFingerWhereItIsOnce) {
    finger.steer({1.0f, 0.0f});
    (void)finger.frameEvents();
    (void)finger.frameEvents();
    finger.stop();
    expectEvents(finger.frameEvents(), {{TouchPhase::Ended, kPress + Vec2{kPull, 0.0f}}});
    EXPECT_FALSE(finger.touching());
    expectEvents(finger.frameEvents(), {});
}

// Steering nowhere is standing still; a stop before the pull lifts the finger where it landed.
TEST_F(TouchPilotTest, AZeroDirectionStops) {
    finger.steer({0.0f, 1.0f});
    (void)finger.frameEvents();
    finger.steer({0.0f, 0.0f});
    expectEvents(finger.frameEvents(), {{TouchPhase::Ended, kPress}});
    expectEvents(finger.frameEvents(), {});
}

TEST_F(TouchPilotTest, ATapIsAPressAndAReleaseInTheNextFrame) {
    const Vec2 button{540.0f, 1170.0f};
    finger.tap(button);
    expectEvents(finger.frameEvents(), {{TouchPhase::Began, button}});
    finger.tap({10.0f, 10.0f});  // while pressed: ignored
    expectEvents(finger.frameEvents(), {{TouchPhase::Ended, button}});
    expectEvents(finger.frameEvents(), {});
}

TEST_F(TouchPilotTest, SteeringAfterATapPressesAfresh) {
    const Vec2 button{300.0f, 900.0f};
    finger.tap(button);
    finger.steer({1.0f, 0.0f});
    expectEvents(finger.frameEvents(), {{TouchPhase::Began, button}});
    expectEvents(finger.frameEvents(), {{TouchPhase::Ended, button}});
    expectEvents(finger.frameEvents(), {{TouchPhase::Began, kPress}});
    expectEvents(finger.frameEvents(), {{TouchPhase::Moved, kPress + Vec2{kPull, 0.0f}}});
}

// The press and pull follow the screen: the joystick's size is a share of the screen's width.
TEST_F(TouchPilotTest, PressAndPullScaleWithTheScreen) {
    finger.setScreen(540, 1170);
    finger.steer({0.0f, -1.0f});
    expectEvents(finger.frameEvents(), {{TouchPhase::Began, kPress * 0.5f}});
    expectEvents(finger.frameEvents(), {{TouchPhase::Moved, kPress * 0.5f + Vec2{0.0f, -kPull * 0.5f}}});
}

}  // namespace
}  // namespace rf::game::autopilot

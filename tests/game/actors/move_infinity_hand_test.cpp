// The hand pointer's figure of eight: two circles of radius 60 touching at the start point, the
// left one clockwise and the right one counter-clockwise, each left downward, with a frame's
// pause at every change of circle.

#include "game/actors/move_infinity_hand.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"

namespace rf::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kRadius = 60.0f;
constexpr Vec3 kStart{540.0f, 900.0f, 7.0f};

class HandTest : public testing::Test {
protected:
    HandTest() {
        hand.transform().setPosition(kStart);
        mover.goHand = &hand;
    }

    [[nodiscard]] Vec3 handAt() const { return hand.transform().position(); }

    Engine engine;
    SceneObject& overlay = engine.scene().createObject("HandPanel");
    SceneObject& hand = engine.scene().createObject("Hand", &overlay);
    game::MoveInfinityHand& mover = overlay.addComponent<game::MoveInfinityHand>();
};

TEST_F(HandTest, TracesTheTwoCirclesAndPausesAtEachChange) {
    const Vec3 leftCentre{kStart.x - kRadius, kStart.y, 0.0f};
    const Vec3 rightCentre{kStart.x + kRadius, kStart.y, 0.0f};
    Vec3 previous = kStart;
    bool wasFirstCircle = true;
    int changes = 0;
    int framesOnCircle = 0;
    int firstMoveChecks = 0;

    for (int frame = 1; frame <= 60 * 6; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        engine.frame(kFrame);
        const Vec3 now = handAt();
        EXPECT_EQ(now.z, 0.0f);
        if (frame == 1) {
            EXPECT_EQ(mover.startCentre(), (Vec2{kStart.x, kStart.y}));
        }

        if (mover.tracingFirstCircle() != wasFirstCircle) {
            // The switching frame leaves the hand where it was, next to the start point.
            ++changes;
            EXPECT_EQ(now, previous);
            EXPECT_LT(distance(now, Vec3{kStart.x, kStart.y, 0.0f}), kRadius * 0.1f);
            EXPECT_GT(framesOnCircle, 70) << "a circle takes about 1.26 s";
            framesOnCircle = 0;
            wasFirstCircle = mover.tracingFirstCircle();
            previous = now;
            continue;
        }
        ++framesOnCircle;
        const Vec3 centre = wasFirstCircle ? leftCentre : rightCentre;
        EXPECT_NEAR(distance(now, centre), kRadius, 1e-2f);
        if (framesOnCircle == 1) {
            // Each circle leaves the start point downward: the left one turning clockwise (x
            // falls), the right one counter-clockwise (x rises).
            EXPECT_LT(now.y, kStart.y);
            if (wasFirstCircle) {
                EXPECT_LE(now.x, kStart.x + 0.2f);
            } else {
                EXPECT_GE(now.x, kStart.x - 0.2f);
            }
            ++firstMoveChecks;
        }
        previous = now;
    }
    EXPECT_GE(changes, 4) << "two figures of eight in 6 s";
    EXPECT_GE(firstMoveChecks, 4);
}

TEST_F(HandTest, TheAngleCarriesOverWhenTheCircleChanges) {
    // 5 rad/s at 60 frames per second passes 6.28 in frame 76 (6.333 rad).
    for (int i = 0; i < 75; ++i) engine.frame(kFrame);
    ASSERT_TRUE(mover.tracingFirstCircle());
    const Vec3 before = handAt();
    engine.frame(kFrame);
    ASSERT_FALSE(mover.tracingFirstCircle());
    EXPECT_EQ(handAt(), before);
    EXPECT_NEAR(mover._angle, 76.0f * 5.0f / 60.0f, 1e-3f);

    engine.frame(kFrame);
    const float angle = 75.0f * 5.0f / 60.0f;  // one turn step back down from 6.333
    EXPECT_NEAR(mover._angle, angle, 1e-3f);
    EXPECT_NEAR(handAt().x, std::sin(angle + 4.71f) * kRadius + kStart.x + kRadius, 1e-2f);
    EXPECT_NEAR(handAt().y, std::cos(angle + 4.71f) * kRadius + kStart.y, 1e-2f);
}

TEST_F(HandTest, NothingMovesWhileTheOverlayIsHidden) {
    for (int i = 0; i < 20; ++i) engine.frame(kFrame);
    const Vec3 at = handAt();
    const float angle = mover._angle;
    overlay.setActive(false);
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);
    EXPECT_EQ(mover._angle, angle);
    overlay.setActive(true);
    EXPECT_EQ(handAt(), at);
    engine.frame(kFrame);
    EXPECT_NEAR(mover._angle, angle + 5.0f / 60.0f, 1e-5f);
}

}  // namespace
}  // namespace rf::test

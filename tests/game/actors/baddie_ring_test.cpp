// The ring test: 24 horizontal rays of 15 units from one unit above the baddie's body against the
// "Fence" layer, every fifth physics step from the first; the capture and its reports.

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/actors/baddie_scene.hpp"

namespace rf::game::test::baddie {
namespace {

class BaddieRing : public BaddieScene {
protected:
    // A baddie far from the farmer, turned so that its own rotation would show if it counted.
    void addTurnedBaddie(BaddieOptions options = {}) {
        addBaddie(kFarAway, options);
        baddieObject->transform().setEulerAngles({0.0f, 37.0f, 0.0f});
    }
    [[nodiscard]] bool captured() const { return baddie->animationMode() == BaddieAnimationMode::Captured; }
    // Runs `steps` physics steps, one per frame.
    void steps(int count) { framesOf(kStepFrame, count); }
};

TEST_F(BaddieRing, AClosedRingCapturesOnTheFirstPhysicsStep) {
    addTurnedBaddie({.direction = BaddieBounceStartDirection::Random, .minSpeed = 2.0f, .maxSpeed = 2.0f});
    addFenceRing(ringOrigin());
    frames(1);  // the first frame runs no physics step at 60 frames per second
    ASSERT_EQ(engine.time().stepsThisFrame, 0);
    EXPECT_FALSE(captured());
    EXPECT_NE(baddieRb->velocity(), Vec3::zero());
    baddieRb->setConstraints(Freeze::None);  // free to spin, so that the stop shows
    baddieRb->setAngularVelocity({0.0f, 2.0f, 0.0f});

    untilFirstPhysicsStep();
    EXPECT_TRUE(captured());
    EXPECT_EQ(baddieRb->velocity(), Vec3::zero());
    EXPECT_EQ(baddieRb->angularVelocity(), Vec3::zero());
    EXPECT_FALSE(baddieRb->isKinematic());  // it stays under physics
    EXPECT_TRUE(baddieAnim->getBool("isCaptured"));
    EXPECT_TRUE(manager->GameOver);
    EXPECT_EQ(traceCount("level_cleared"), 1);

    const auto ringed = traceOf("ringed");
    ASSERT_EQ(ringed.size(), 1u);
    EXPECT_EQ(textIn(ringed[0], "object"), "Baddie");
    const auto modes = traceOf("baddie_mode");
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(textIn(modes[0], "object"), "Baddie");
    EXPECT_EQ(textIn(modes[0], "mode"), "Captured");
}

// Every one of the 24 directions counts: a ring open in any single one leaves the baddie free.
class BaddieRingGap : public BaddieRing, public testing::WithParamInterface<int> {};

TEST_P(BaddieRingGap, AnOpeningInOneDirectionLeavesItFree) {
    addTurnedBaddie();
    addFenceRing(ringOrigin(), 5.0f, GetParam());
    steps(30);  // six ring tests
    EXPECT_FALSE(captured());
    EXPECT_EQ(traceCount("ringed"), 0);
    EXPECT_EQ(traceCount("level_cleared"), 0);
    EXPECT_FALSE(manager->GameOver);
}

INSTANTIATE_TEST_SUITE_P(EachDirection, BaddieRingGap, testing::Range(0, BaddieBounce::kRingRays));

TEST_F(BaddieRing, FenceBeyondFifteenUnitsInOneDirectionLeavesItFree) {
    addTurnedBaddie();
    addFenceRing(ringOrigin(), 5.0f, -1, 9, 15.3f);  // that panel's face 15.2 away
    steps(12);
    EXPECT_FALSE(captured());
    EXPECT_EQ(traceCount("level_cleared"), 0);
}

TEST_F(BaddieRing, FenceJustWithinFifteenUnitsCounts) {
    addTurnedBaddie();
    addFenceRing(ringOrigin(), 5.0f, -1, 9, 14.95f);  // that panel's face 14.85 away
    steps(1);
    EXPECT_TRUE(captured());
}

TEST_F(BaddieRing, TheRaysStartOneUnitAboveTheBodyNotTheRoot) {
    // The body sits off the root's centre; thin panels show the height the rays run at.
    addBaddie(kFarAway, {.bodyOffset = Vec3{3.0f, 0.5f, -2.0f}});
    addFenceRing(ringOrigin(), 4.0f, -1, -1, 0.0f, 0.3f);
    steps(1);
    EXPECT_TRUE(captured());
}

TEST_F(BaddieRing, ARingAtTheBodysOwnHeightIsMissed) {
    addBaddie(kFarAway, {.bodyOffset = Vec3{3.0f, 0.5f, -2.0f}});
    addFenceRing(goBaddie->transform().position(), 4.0f, -1, -1, 0.0f, 0.3f);
    steps(12);
    EXPECT_FALSE(captured());
}

TEST_F(BaddieRing, ARingAroundTheRootIsMissedWhenTheBodyIsElsewhere) {
    addBaddie(kFarAway, {.bodyOffset = Vec3{0.0f, 0.0f, 4.5f}});
    addFenceRing(kFarAway + Vec3{0.0f, 1.0f, 0.0f}, 2.0f);
    steps(12);
    EXPECT_FALSE(captured());
}

TEST_F(BaddieRing, OnlyTheFenceLayerCounts) {
    ringLayer = kLayerPlatform;
    addTurnedBaddie();
    addFenceRing(ringOrigin());
    ringLayer = kLayerPlayer;
    addFenceRing(ringOrigin(), 7.0f);
    steps(12);
    EXPECT_FALSE(captured());
}

TEST_F(BaddieRing, ARingedBaddieReportsEveryFifthStep) {
    addTurnedBaddie();
    addFenceRing(ringOrigin());
    frames(1);  // first frame, no step
    std::vector<int> stopped;
    std::vector<int> reported;
    for (int step = 1; step <= 31; ++step) {
        baddieRb->setVelocity({0.5f, 0.0f, 0.0f});
        manager->GameOver = false;  // the level open again: every report clears it anew
        const int before = traceCount("level_cleared");
        steps(1);
        if (baddieRb->velocity() == Vec3::zero()) stopped.push_back(step);
        if (traceCount("level_cleared") > before) reported.push_back(step);
    }
    const std::vector<int> expected{1, 6, 11, 16, 21, 26, 31};
    EXPECT_EQ(stopped, expected);
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(traceCount("ringed"), 1);       // traced when it became ringed, not every test
    EXPECT_EQ(traceCount("baddie_mode"), 1);  // Captured once
}

TEST_F(BaddieRing, TheLevelClearsOnceWhileTheBaddieStaysRinged) {
    addTurnedBaddie();
    addFenceRing(ringOrigin());
    steps(100);
    EXPECT_TRUE(captured());
    EXPECT_EQ(traceCount("level_cleared"), 1);
    EXPECT_EQ(traceCount("ringed"), 1);
    EXPECT_EQ(traceCount("baddie_mode"), 1);
}

TEST_F(BaddieRing, RingedIsTracedAgainAfterAnOpeningCloses) {
    addTurnedBaddie();
    SceneObject& fence = addFenceRing(ringOrigin());
    steps(1);
    ASSERT_TRUE(captured());
    SceneObject& panel = *fence.findChild("Fence3");
    const Vec3 at = panel.transform().position();
    const Quat turned = panel.transform().rotation();
    engine.scene().destroy(panel);
    steps(10);                // two tests find the opening
    EXPECT_TRUE(captured());  // nothing sets it back to Running
    EXPECT_EQ(traceCount("ringed"), 1);

    SceneObject& again = make("Fence3", &fence);
    again.setLayer(kLayerFence);
    again.transform().setPositionAndRotation(at, turned);
    again.addComponent<BoxCollider>(Vec3{1.0f, 2.0f, 0.2f});
    steps(5);
    EXPECT_EQ(traceCount("ringed"), 2);
    EXPECT_EQ(traceCount("level_cleared"), 1);  // the level was already over
}

TEST_F(BaddieRing, AFreeBaddieStaysRunning) {
    addTurnedBaddie({.direction = BaddieBounceStartDirection::LeftRight, .minSpeed = 1.0f, .maxSpeed = 1.0f});
    steps(50);
    EXPECT_FALSE(captured());
    EXPECT_NE(baddieRb->velocity(), Vec3::zero());
    EXPECT_EQ(traceCount("baddie_mode"), 0);
}

}  // namespace
}  // namespace rf::game::test::baddie

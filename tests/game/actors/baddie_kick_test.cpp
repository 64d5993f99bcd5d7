// The kick: the farmer runs into the baddie, which freezes the controls, stops, turns toward the
// farmer, stretches, slows game time to 0.7, spills the farmer's fence and throws it away, and
// fails the level 2.2 s of game time after the contact. A kick cut short puts game time back to
// full speed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "tests/game/actors/baddie_scene.hpp"

namespace rf::game::test::baddie {
namespace {

// What one frame of a kick shows, after the frame.
struct KickFrame {
    double t = 0.0;     // game time since the contact
    double real = 0.0;  // real time since the contact
    float timeScale = 1.0f;
    bool emitting = false;
    BaddieAnimationMode mode = BaddieAnimationMode::Running;
    float bodyHeight = 1.0f;  // goBaddie's local y scale
    float bodyWidth = 1.0f;   // and x scale
    bool effectsPlaying = false;
    bool farmerKicked = false;
    std::size_t bundles = 0;
    int failed = 0;
};

class BaddieKick : public BaddieScene {
protected:
    // A baddie standing still 1.6 units from the farmer (out of touch, within the kick's reach).
    void addNearBaddie(BaddieOptions options = {}) { addBaddie(kStart + Vec3{1.6f, 0.0f, 0.0f}, options); }

    // Starts the kick now and records frames of `dt` for `seconds` of game time.
    void kickNow() {
        contactTime = engine.time().time;
        contactReal = engine.time().realTime;
        baddie->HitPlayer(*root, *stack, *farmer);
    }
    std::vector<KickFrame> record(double seconds, double dt = kKickFrame) {
        std::vector<KickFrame> out;
        while (engine.time().time - contactTime < seconds - 1e-9) {
            engine.frame(dt);
            out.push_back(sample());
        }
        return out;
    }
    [[nodiscard]] KickFrame sample() {
        KickFrame f;
        f.t = engine.time().time - contactTime;
        f.real = engine.time().realTime - contactReal;
        f.timeScale = engine.timeScale();
        f.emitting = trail->emitting;
        f.mode = baddie->animationMode();
        f.bodyHeight = goBaddie->transform().localScale().y;
        f.bodyWidth = goBaddie->transform().localScale().x;
        f.effectsPlaying = cameraEffects->isPlaying();
        f.farmerKicked = farmer->currentAnimMode == PlayerAnimationMode::Kicked;
        f.bundles = stack->goStackParent->childCount();
        f.failed = traceCount("level_failed");
        return f;
    }

    double contactTime = 0.0;
    double contactReal = 0.0;
};

// The first recorded frame at which `holds` is true.
std::optional<KickFrame> first(const std::vector<KickFrame>& kick,
                               const std::function<bool(const KickFrame&)>& holds) {
    for (const KickFrame& f : kick) {
        if (holds(f)) return f;
    }
    return std::nullopt;
}
// The game time of that frame, or -1.
double firstTime(const std::vector<KickFrame>& kick, const std::function<bool(const KickFrame&)>& holds) {
    const auto f = first(kick, holds);
    return f ? f->t : -1.0;
}

constexpr double kWaitTolerance = 1e-4;

TEST_F(BaddieKick, TheFarmerRunningIntoItStartsTheKick) {
    addBaddie(kStart + Vec3{2.5f, 0.0f, 0.0f});
    frames(2);
    baddieRb->setVelocity({-3.0f, 0.0f, 0.0f});
    const Random before = engine.random();
    for (int i = 0; i < 120 && traceCount("kicked") == 0; ++i) framesOf(kKickFrame, 1);

    const auto kicked = traceOf("kicked");
    ASSERT_EQ(kicked.size(), 1u);
    EXPECT_EQ(textIn(kicked[0], "object"), "Baddie");
    EXPECT_TRUE(baddie->kickStarted());
    EXPECT_TRUE(manager->FreezeControls);
    EXPECT_TRUE(baddieRb->isKinematic());
    EXPECT_EQ(baddieRb->velocity(), Vec3::zero());
    EXPECT_FALSE(label->activeSelf());  // the farmer's side of the contact
    Random copy = before;
    EXPECT_EQ(engine.random().next(), copy.next());  // the contact with the farmer pushed nothing

    run(2.5);
    EXPECT_EQ(traceCount("kicked"), 1);  // touching on is no new kick
    EXPECT_EQ(traceCount("level_failed"), 1);
    EXPECT_TRUE(baddieRb->isKinematic());  // never switched off again
}

TEST_F(BaddieKick, StepsWaitsAndTimeScaleRunOnSchedule) {
    addNearBaddie({.bodyScale = Vec3{0.8f, 0.5f, 0.8f}});
    stack->SetFenceAmount(20);
    frames(2);
    ASSERT_EQ(stack->goStackParent->childCount(), 2u);
    run(0.6);  // the new bundles have bounced up
    kickNow();
    EXPECT_TRUE(manager->FreezeControls);
    const auto kick = record(2.5);

    // 1. at 0.1 s: effects, Kicking, the stretch begins, game time at 0.7.
    EXPECT_NEAR(firstTime(kick, [](auto& f) { return f.effectsPlaying; }), 0.1, kWaitTolerance);
    EXPECT_NEAR(firstTime(kick, [](auto& f) { return f.mode == BaddieAnimationMode::Kicking; }), 0.1,
                kWaitTolerance);
    EXPECT_NEAR(firstTime(kick, [](auto& f) { return f.timeScale == 0.7f; }), 0.1, kWaitTolerance);
    EXPECT_NEAR(firstTime(kick, [](auto& f) { return f.bodyHeight > 0.5f; }), 0.1, 0.02);
    // the stretch ends 0.5 s later at 1.3 times the height, the width untouched
    const auto stretched = first(kick, [](auto& f) { return f.t > 0.6 + 1e-6; });
    ASSERT_TRUE(stretched);
    EXPECT_NEAR(stretched->bodyHeight, 0.65f, 1e-5f);
    EXPECT_FLOAT_EQ(stretched->bodyWidth, 0.8f);
    // 2. at 0.4 s the trail emits; 4. at 1.1 s it stops.
    EXPECT_NEAR(firstTime(kick, [](auto& f) { return f.emitting; }), 0.4, kWaitTolerance);
    EXPECT_NEAR(firstTime(kick, [](auto& f) { return f.t > 0.5 && !f.emitting; }), 1.1, kWaitTolerance);
    // 3. at 0.7 s the fence spills and the farmer is thrown.
    EXPECT_NEAR(firstTime(kick, [](auto& f) { return f.farmerKicked; }), 0.7, kWaitTolerance);
    EXPECT_NEAR(firstTime(kick, [](auto& f) { return f.bundles == 0; }), 0.7, kWaitTolerance);
    // 5. at 1.7 s game time is at full speed again and the body shrinks back.
    EXPECT_NEAR(firstTime(kick, [](auto& f) { return f.t > 0.5 && f.timeScale == 1.0f; }), 1.7, kWaitTolerance);
    // 6. at 2.2 s the level fails: about 2.9 s of real time after the contact.
    const auto failed = first(kick, [](auto& f) { return f.failed > 0; });
    ASSERT_TRUE(failed);
    EXPECT_NEAR(failed->t, 2.2, kWaitTolerance);
    EXPECT_NEAR(failed->real, 0.1 + 1.6 / 0.7 + 0.5, 1e-3);
    EXPECT_NEAR(failed->bodyHeight, 0.5f, 1e-5f);
    EXPECT_TRUE(manager->GameOver);

    // Game time ran at 0.7 from step 1 to step 5 only; the change was traced twice.
    for (const KickFrame& f : kick) {
        const bool slowed = f.t > 0.1 - 1e-6 && f.t < 1.7 - 1e-6;
        EXPECT_EQ(f.timeScale, slowed ? 0.7f : 1.0f) << "at " << f.t;
    }
    EXPECT_EQ(timeScaleTrace(), (std::vector<double>{0.7, 1.0}));
    EXPECT_EQ(traceCount("level_failed"), 1);
    // The farmer was close enough to be thrown (its side: explosion radius 2.2).
    EXPECT_GT(body->velocity().length(), 0.5f);
}

// Both the spill and the throw go away from the baddie, on whichever side of the farmer it
// stands: each is centred on the baddie's position.
class KickFromASide : public BaddieKick, public ::testing::WithParamInterface<float> {};

TEST_P(KickFromASide, TheSpillAndTheThrowBothComeFromTheBaddie) {
    const float side = GetParam();
    addBaddie(kStart + Vec3{1.6f * side, 0.0f, 0.0f});
    stack->SetFenceAmount(20);
    frames(2);
    run(0.6);
    kickNow();
    record(0.75);  // past the throw at 0.7 s
    ASSERT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Kicked);
    // Up and well away from it (a push from the farmer's own position would go straight up).
    const Vec3 thrown = body->velocity();
    EXPECT_LT(thrown.x * side, -0.25f * thrown.length()) << "the farmer was not thrown away from the baddie";
    std::vector<const RigidBody*> spilled;
    for (std::size_t i = 0; i < engine.scene().root().childCount(); ++i) {
        const SceneObject& o = engine.scene().root().child(i);
        if (o.name() != "Stacker" || o.childCount() == 0) continue;
        if (const auto* bundleBody = o.child(0).getComponent<RigidBody>()) spilled.push_back(bundleBody);
    }
    ASSERT_EQ(spilled.size(), 2u);
    // The lowest bundle, level with the baddie, flies straight away from it.
    const auto lowest = std::min_element(spilled.begin(), spilled.end(),
                                         [](const RigidBody* a, const RigidBody* b) {
                                             return a->transform().position().y < b->transform().position().y;
                                         });
    EXPECT_LT((*lowest)->velocity().x * side, -0.5f) << "the spill did not come from the baddie";
}

INSTANTIATE_TEST_SUITE_P(BaddieKick, KickFromASide, ::testing::Values(1.0f, -1.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return std::string(info.param > 0 ? "FromPlusX" : "FromMinusX");
                         });

TEST_F(BaddieKick, TheTimeScaleGoesThroughTheEngine) {
    addNearBaddie();
    frames(2);
    kickNow();
    record(0.2);
    const auto changes = traceOf("time_scale");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(numberIn(changes[0], "t") - contactTime, 0.1, kWaitTolerance);
}

TEST_F(BaddieKick, TurnsTowardTheFarmerKeepingItsLocalXAngle) {
    addBaddie(kStart + Vec3{4.0f, 1.5f, 3.0f});
    baddieObject->transform().setLocalEulerAngles({10.0f, 0.0f, 0.0f});
    frames(2);
    const Vec3 toFarmer = root->transform().position() - baddieObject->transform().position();
    const Vec3 look = Quat::lookRotation(toFarmer, baddieObject->transform().up()).eulerAngles();
    const Quat target = Quat::euler({10.0f, look.y, look.z});
    kickNow();
    EXPECT_TRUE(tweens.isTweening(*baddieObject));
    record(0.1);
    EXPECT_GT(angleBetween(baddieObject->transform().localRotation(), target), 1.0f);
    record(0.21);  // the turn takes 0.2 s
    EXPECT_FALSE(tweens.isTweening(*baddieObject));
    EXPECT_LT(angleBetween(baddieObject->transform().localRotation(), target), 0.1f);
    EXPECT_NEAR(wrapDegrees180(baddieObject->transform().localEulerAngles().x), 10.0f, 0.05f);
}

TEST_F(BaddieKick, ASecondContactIsIgnored) {
    addNearBaddie();
    frames(2);
    kickNow();
    record(0.5);
    baddie->HitPlayer(*root, *stack, *farmer);  // during the kick
    const auto kick = record(2.5);
    baddie->HitPlayer(*root, *stack, *farmer);  // after it
    record(3.0);
    EXPECT_EQ(traceCount("kicked"), 1);
    EXPECT_EQ(timeScaleTrace(), (std::vector<double>{0.7, 1.0}));
    EXPECT_EQ(traceCount("level_failed"), 1);
    EXPECT_NEAR(firstTime(kick, [](auto& f) { return f.failed > 0; }), 2.2, kWaitTolerance);
}

TEST_F(BaddieKick, ACaptureDuringTheKickStillSwitchesToCaptured) {
    addBaddie(kFarAway);  // out of the farmer's reach
    frames(2);
    kickNow();
    record(0.3);
    ASSERT_EQ(baddie->animationMode(), BaddieAnimationMode::Kicking);
    addFenceRing(ringOrigin());
    const auto kick = record(2.5);

    EXPECT_EQ(baddie->animationMode(), BaddieAnimationMode::Captured);
    EXPECT_TRUE(baddieAnim->getBool("isCaptured"));
    EXPECT_EQ(traceCount("ringed"), 1);
    EXPECT_EQ(traceCount("level_cleared"), 1);
    const auto modes = traceOf("baddie_mode");
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(textIn(modes[0], "mode"), "Kicking");
    EXPECT_EQ(textIn(modes[1], "mode"), "Captured");
    // The kick runs to its end, but its failure report finds the level over.
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_FALSE(trail->emitting);
    EXPECT_EQ(traceCount("level_failed"), 0);
    EXPECT_NEAR(firstTime(kick, [](auto& f) { return f.t > 1.0 && f.timeScale == 1.0f; }), 1.7, kWaitTolerance);
}

TEST_F(BaddieKick, ACapturedBaddieKicksToo) {
    addBaddie(kFarAway);
    addFenceRing(ringOrigin());
    frames(2);
    ASSERT_EQ(baddie->animationMode(), BaddieAnimationMode::Captured);
    ASSERT_TRUE(manager->GameOver);
    kickNow();
    const auto kick = record(2.5);
    EXPECT_EQ(traceCount("kicked"), 1);
    EXPECT_NEAR(firstTime(kick, [](auto& f) { return f.mode == BaddieAnimationMode::Kicking; }), 0.1,
                kWaitTolerance);
    // The next ring test makes it Captured again.
    EXPECT_EQ(baddie->animationMode(), BaddieAnimationMode::Captured);
    EXPECT_EQ(traceCount("level_failed"), 0);  // the level was cleared first
    EXPECT_EQ(timeScaleTrace(), (std::vector<double>{0.7, 1.0}));
}

TEST_F(BaddieKick, AFailedLevelBeforeTheReportChangesNothing) {
    addNearBaddie();
    frames(2);
    kickNow();
    record(1.0);
    manager->LevelFailed(FailureCause::Fall);  // a fall meanwhile
    ASSERT_EQ(traceCount("level_failed"), 1);
    record(2.5);
    EXPECT_EQ(traceCount("level_failed"), 1);
}

// --- the mended fault: a kick cut short must not leave game time slowed ---

TEST_F(BaddieKick, DestroyingTheBaddieMidKickRestoresFullSpeed) {
    addNearBaddie();
    frames(2);
    kickNow();
    record(0.5);
    ASSERT_EQ(engine.timeScale(), 0.7f);
    engine.scene().destroy(*baddieObject);  // a level load: gone at the end of the frame
    framesOf(kKickFrame, 1);
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_EQ(timeScaleTrace(), (std::vector<double>{0.7, 1.0}));
    const double restoredAt = numberIn(traceOf("time_scale").back(), "t");
    EXPECT_NEAR(restoredAt, engine.time().time, 1e-4);
    framesOf(kKickFrame, 1);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, static_cast<float>(kKickFrame));
    run(3.0);
    EXPECT_EQ(traceCount("level_failed"), 0);  // the kick ended with its baddie
    EXPECT_EQ(timeScaleTrace(), (std::vector<double>{0.7, 1.0}));
}

TEST_F(BaddieKick, DeactivatingTheBaddieMidKickRestoresFullSpeed) {
    addNearBaddie();
    frames(2);
    kickNow();
    record(1.2);
    ASSERT_EQ(engine.timeScale(), 0.7f);
    baddieObject->setActive(false);
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_EQ(timeScaleTrace(), (std::vector<double>{0.7, 1.0}));
    run(3.0);
    EXPECT_EQ(traceCount("level_failed"), 0);
    EXPECT_EQ(engine.timeScale(), 1.0f);
}

TEST_F(BaddieKick, AKickCutShortBeforeTheSlowDownLeavesTimeAlone) {
    addNearBaddie();
    frames(2);
    kickNow();
    record(0.05);  // still in step 0
    engine.scene().destroy(*baddieObject);
    framesOf(kKickFrame, 2);
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_EQ(traceCount("time_scale"), 0);
}

TEST_F(BaddieKick, AfterStepFiveTheKickNoLongerTouchesTheTimeScale) {
    addNearBaddie();
    frames(2);
    kickNow();
    record(1.9);  // past step 5, before the failure report
    ASSERT_EQ(engine.timeScale(), 1.0f);
    engine.setTimeScale(0.5f);  // someone else's choice
    engine.scene().destroy(*baddieObject);
    framesOf(kKickFrame, 2);
    EXPECT_EQ(engine.timeScale(), 0.5f);
    EXPECT_EQ(timeScaleTrace(), (std::vector<double>{0.7, 1.0, 0.5}));
    engine.setTimeScale(1.0f);
}

TEST_F(BaddieKick, AFinishedKickLeavesFullSpeedAndNoExtraTrace) {
    addNearBaddie();
    frames(2);
    kickNow();
    record(2.5);
    engine.scene().destroy(*baddieObject);
    framesOf(kKickFrame, 2);
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_EQ(timeScaleTrace(), (std::vector<double>{0.7, 1.0}));
}

}  // namespace
}  // namespace rf::game::test::baddie

/*
 * Drives a FeedbackPlayer through engine frames of 1/60 s and checks when its effects start, what
 * they leave on their targets and when completion is reported. The fixture puts the player and a
 * CompletionProbe on one object and binds onComplete to the probe's operation by name. A test
 * fills player.effects, calls play(), steps frames, then reads the target's transform and the
 * probe's count. Undelayed effects start inside play(); delays, ends and completion are reached by
 * stepping frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/operations.hpp"
#include "engine/fx/feedback_player.hpp"
#include "engine/fx/particle_system.hpp"
#include "engine/services/app_services.hpp"
#include "fx_test_support.hpp"

namespace rf::test {
namespace {

// Stands for the component whose operation the scene binds to a player's completion.
class CompletionProbe : public ComponentOf<CompletionProbe> {
public:
    static constexpr std::string_view kTypeName = "CompletionProbe";
    int completions = 0;
    bool destroyOnComplete = false;

    void describeOperations(OperationList& operations) override {
        // The name has to equal the one in the OperationBinding, which finds the operation by this
        // string.
        operations.add("FeedbackCompleted", [this] {
            ++completions;
            // The probe sits on the player's own object, so this destroys the player's object
            // while its completion is being reported.
            if (destroyOnComplete) scene().destroy(object());
        });
    }
};

// Moves its object a little every frame, as a following camera would.
class Drifter : public ComponentOf<Drifter> {
public:
    static constexpr std::string_view kTypeName = "Drifter";

protected:
    // Adds to the present position instead of setting an absolute one, so any shake offset left
    // behind would stay visible in the result.
    void onFrame(float) override { transform().setLocalPosition(transform().localPosition() + Vec3{0.1f, 0, 0}); }
};

// Fills the fields the kinds share. Those that matter to one kind, such as amount, amplitude,
// intensity or color, are set by the test afterwards.
FeedbackEffect effect(FeedbackKind kind, float delay, float duration, SceneObject* target = nullptr) {
    FeedbackEffect e;
    e.kind = kind;
    e.delay = delay;
    e.duration = duration;
    e.target = target;
    return e;
}

class FeedbackPlayerTest : public testing::Test {
protected:
    // The members below are already built when this body runs, so the probe can be bound here.
    // They must stay in their order: engine, then objects, then components.
    FeedbackPlayerTest() { player.onComplete = OperationBinding{Ref<Component>(&probe), "FeedbackCompleted"}; }

    Engine engine;
    SceneObject& rig = engine.scene().createObject("Rig");
    SceneObject& box = engine.scene().createObject("Box");
    FeedbackPlayer& player = rig.addComponent<FeedbackPlayer>();
    CompletionProbe& probe = rig.addComponent<CompletionProbe>();
};

TEST_F(FeedbackPlayerTest, EffectsStartAtTheirDelays) {
    auto& services = engine.addSubsystem<AppServices>(engine, "");
    auto& sparks = engine.scene().createObject("Sparks");
    // If the system played on awake, it could be running before its effect starts and the loop
    // would record too early a frame.
    auto& particles = addConfigured<ParticleSystem>(sparks,
                                                    [](ParticleSystem& p) { p.settings.playOnAwake = false; });
    player.effects = {
        effect(FeedbackKind::ScalePunch, 0.0f, 0.1f),  // no target: skipped, the rest still run
        effect(FeedbackKind::HapticPulse, 0.11f, 0.2f),
        effect(FeedbackKind::SetActive, 0.21f, 0.0f, &box),
        effect(FeedbackKind::PlayParticles, 0.36f, 0.0f, &sparks),
    };
    player.effects[1].intensity = 0.5f;
    player.effects[2].active = false;
    player.play();

    int hapticFrame = 0;
    int hiddenFrame = 0;
    int particlesFrame = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        engine.frame(kFrame);
        // Notes just the first frame in which the pulse is seen; the pending list is not emptied
        // in this loop.
        if (hapticFrame == 0 && !services.haptics().pending().empty()) hapticFrame = frame;
        if (hiddenFrame == 0 && !box.activeSelf()) hiddenFrame = frame;
        if (particlesFrame == 0 && particles.isPlaying()) particlesFrame = frame;
    }
    // The first frames at or after 0.11, 0.21 and 0.36 s.
    EXPECT_EQ(hapticFrame, 7);
    // 0.21 s is 12.6 frames, so frame 13 is the first to reach it. In the same way 6.6 frames give
    // 7 and 21.6 give 22.
    EXPECT_EQ(hiddenFrame, 13);
    EXPECT_EQ(particlesFrame, 22);
    ASSERT_EQ(services.haptics().pending().size(), 1u);
    EXPECT_FLOAT_EQ(services.haptics().pending()[0].intensity, 0.5f);
    EXPECT_FLOAT_EQ(services.haptics().pending()[0].duration, 0.2f);
    // Stamped with the time of the frame that started it, 7/60 or about 0.117 s, not with the
    // delay of 0.11 s.
    EXPECT_NEAR(services.haptics().pending()[0].time, 7 * kFrame, 1e-9);
    EXPECT_EQ(probe.completions, 1);
}

TEST_F(FeedbackPlayerTest, UndelayedEffectsStartInsidePlay) {
    player.effects = {effect(FeedbackKind::SetActive, 0.0f, 0.0f, &box)};
    player.effects[0].active = false;
    player.play();
    // No frame has run since play(), so the effect must have been applied inside that call.
    EXPECT_FALSE(box.activeSelf());
}

TEST_F(FeedbackPlayerTest, ScalePunchGrowsAndReturnsExactlyToTheStartScale) {
    // Three different values, so a punch that mixed up the axes or restored one common scale would
    // show.
    const Vec3 start{1.5f, 2.0f, 0.7f};
    box.transform().setLocalScale(start);
    player.effects = {effect(FeedbackKind::ScalePunch, 0.1f, 0.3f, &box)};
    player.effects[0].amount = 0.5f;
    player.play();

    runFrames(engine, 5);  // 0.083 s: still waiting
    EXPECT_EQ(box.transform().localScale(), start);
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        engine.frame(kFrame);
        largest = std::max(largest, box.transform().localScale().x);
    }
    // The peak is the start scale times 1 + amount: 1.5 * 1.5 = 2.25. Frames sample the curve,
    // hence the tolerance.
    EXPECT_NEAR(largest, start.x * 1.5f, 0.01f);
    // Compared exactly: the punch ends at 0.4 s, which is frame 24 of the 25 run, and must leave
    // no rounding error behind.
    EXPECT_EQ(box.transform().localScale(), start);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(FeedbackPlayerTest, ShakeLeavesNoOffsetBehind) {
    const Vec3 start{3, 4, 5};
    box.transform().setLocalPosition(start);
    player.effects = {effect(FeedbackKind::PositionShake, 0.0f, 0.3f, &box)};
    player.effects[0].amplitude = {0.5f, 0.5f, 0.5f};
    player.play();
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        engine.frame(kFrame);
        const Vec3 offset = box.transform().localPosition() - start;
        // Without this a shake that did nothing at all would pass the other checks.
        moved = moved || offset.length() > 0.05f;
        EXPECT_LE(std::abs(offset.x), 0.5f + 1e-5f);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(box.transform().localPosition(), start);
}

TEST_F(FeedbackPlayerTest, ShakeOfAMovingTargetEndsWhereTheMoverPutIt) {
    box.addComponent<Drifter>();
    player.effects = {effect(FeedbackKind::PositionShake, 0.0f, 0.3f, &box)};
    player.play();
    runFrames(engine, 30);  // the shake ends at frame 18; the drift goes on
    const Vec3 p = box.transform().localPosition();
    // The shake may take back only its own offset. Were the start position put back at frame 18,
    // the 1.8 drifted by then would be lost and x would end near 1.2 instead of 3.
    EXPECT_NEAR(p.x, 30 * 0.1f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
}

TEST_F(FeedbackPlayerTest, CompletionIsReportedOnceAtTheEnd) {
    player.effects = {effect(FeedbackKind::Flash, 0.0f, 0.2f),
                      effect(FeedbackKind::ScalePunch, 0.16f, 0.3f, &box)};
    // The latest end counts, not the sum: the flash ends at 0.2 s and the punch at 0.16 + 0.3 =
    // 0.46 s. That is 27.6 frames, so completion falls in frame 28.
    EXPECT_FLOAT_EQ(player.totalDuration(), 0.46f);
    player.play();
    runFrames(engine, 27);  // 0.45 s
    EXPECT_EQ(probe.completions, 0);
    EXPECT_TRUE(player.isPlaying());
    engine.frame(kFrame);  // 0.467 s
    EXPECT_EQ(probe.completions, 1);
    EXPECT_FALSE(player.isPlaying());
    runFrames(engine, 60);
    EXPECT_EQ(probe.completions, 1);
}

TEST_F(FeedbackPlayerTest, AnEmptyPlayerCompletesInTheNextFrame) {
    player.play();
    EXPECT_EQ(probe.completions, 0) << "never from inside play()";
    engine.frame(kFrame);
    EXPECT_EQ(probe.completions, 1);
}

TEST_F(FeedbackPlayerTest, PlayingAgainRestartsFromTheStartScale) {
    const Vec3 start{1, 1, 1};
    player.effects = {effect(FeedbackKind::ScalePunch, 0.0f, 0.46f, &box)};
    player.effects[0].amount = 1.0f;
    player.play();
    runFrames(engine, 12);  // 0.2 s, near the peak
    ASSERT_GT(box.transform().localScale().x, 1.5f);

    player.play();
    // play() itself puts the scale back; no frame has run in between.
    EXPECT_EQ(box.transform().localScale(), start) << "the cut-short punch is undone";
    float largest = 0.0f;
    for (int i = 0; i < 27; ++i) {  // to 0.65 s
        engine.frame(kFrame);
        largest = std::max(largest, box.transform().localScale().x);
    }
    // With amount 1 the punch doubles the scale, from 1 to 2. Had it started from the swollen
    // scale of over 1.5, it would have passed 3.
    EXPECT_LE(largest, 2.0f + 1e-4f) << "the second punch starts from the start scale";
    EXPECT_EQ(probe.completions, 0) << "the first play never completes";
    engine.frame(kFrame);  // 0.667 s: 0.46 s after the second play
    EXPECT_EQ(probe.completions, 1);
    EXPECT_EQ(box.transform().localScale(), start);
}

TEST_F(FeedbackPlayerTest, StopAndDeactivationCutShortWithoutCompletion) {
    player.effects = {effect(FeedbackKind::ScalePunch, 0.0f, 0.5f, &box)};
    player.play();
    runFrames(engine, 10);
    player.stop();
    EXPECT_EQ(box.transform().localScale(), Vec3::one());

    player.play();
    runFrames(engine, 10);
    // The player's object is switched off, not the target's, and the box must still get its scale
    // back.
    rig.setActive(false);
    EXPECT_EQ(box.transform().localScale(), Vec3::one());
    rig.setActive(true);
    // Twice the length of the punch: a play that resumed after reactivation would have completed
    // by now.
    runFrames(engine, 60);
    EXPECT_EQ(probe.completions, 0);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(FeedbackPlayerTest, FlashFadesOut) {
    player.effects = {effect(FeedbackKind::Flash, 0.0f, 0.5f)};
    player.effects[0].color = Color{1, 0, 0, 0.8f};
    player.play();
    EXPECT_FLOAT_EQ(player.flashColor().a, 0.8f);
    EXPECT_FLOAT_EQ(player.flashColor().r, 1.0f);
    runFrames(engine, 15);
    // The fade is linear: 15 frames are 0.25 s, half of the 0.5 s, so alpha falls from 0.8 to 0.4.
    EXPECT_NEAR(player.flashColor().a, 0.4f, 1e-3f);
    runFrames(engine, 15);
    EXPECT_FLOAT_EQ(player.flashColor().a, 0.0f);
}

TEST_F(FeedbackPlayerTest, CompletionMayDestroyThePlayersObject) {
    probe.destroyOnComplete = true;  // a pickup removing itself
    // The target is the player's own object, so the finished effect, the completion and the
    // destruction all meet on it.
    player.effects = {effect(FeedbackKind::ScalePunch, 0.0f, 0.1f, &rig)};
    player.play();
    const Ref<SceneObject> watched(&rig);
    // The punch ends after 6 frames; the others run with the object destroyed. From here the
    // fixture's rig, player and probe must not be used, so the checks go through a handle and a
    // lookup.
    runFrames(engine, 10);
    EXPECT_FALSE(watched);
    EXPECT_EQ(engine.scene().find("/Rig"), nullptr);
}

TEST(FeedbackPlayerCopy, TemplateCopyTargetsItsOwnObjects) {
    Engine engine;
    Scene& scene = engine.scene();
    auto& prefab = scene.createObject("Pickup", &scene.templates());
    auto& model = scene.createObject("Model", &prefab);
    auto& probe = prefab.addComponent<CompletionProbe>();
    auto& player = prefab.addComponent<FeedbackPlayer>();
    player.effects = {effect(FeedbackKind::ScalePunch, 0.0f, 0.1f, &model)};
    player.onComplete = OperationBinding{Ref<Component>(&probe), "FeedbackCompleted"};

    auto& copy = scene.instantiate(prefab, &scene.root());
    auto* copyPlayer = copy.getComponent<FeedbackPlayer>();
    auto* copyProbe = copy.getComponent<CompletionProbe>();
    ASSERT_NE(copyPlayer, nullptr);
    ASSERT_EQ(copyPlayer->effects.size(), 1u);
    // Both the effect's target and the completion binding must point into the copy, or playing it
    // would act on the template.
    EXPECT_EQ(copyPlayer->effects[0].target.get(), copy.findChild("Model"));
    EXPECT_EQ(copyPlayer->onComplete.target.get(), copyProbe);

    engine.frame(kFrame);
    copyPlayer->play();
    runFrames(engine, 10);
    EXPECT_EQ(copyProbe->completions, 1);
    // The template stays untouched: its probe was not called and its model kept its scale.
    EXPECT_EQ(probe.completions, 0);
    EXPECT_EQ(model.transform().localScale(), Vec3::one());
}

}  // namespace
}  // namespace rf::test

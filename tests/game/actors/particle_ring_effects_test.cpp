// The celebration ring: one burst per anchor, in child order, (i + 2) × 0.3 s apart from the
// play; a reset empties the anchors at once and bursts it removed never play.

#include "game/actors/particle_ring_effects.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/fx/particle_system.hpp"

namespace rf::test {
namespace {

// Drives the ring in a small engine of its own and reads the result off the scene: the anchors'
// children, their particle systems and the number of running sequences. `PlayEffectRing` puts the
// bursts on the anchors at once but starts them later from sequences, so the tests step to one
// frame before a due time and then across it. A removed burst leaves its anchor at once yet exists
// until the frame's end; weak references and the frame hook make that gap visible.
constexpr double kFrame = 1.0 / 60.0;
constexpr Vec3 kBurstTilt{30.0f, 0.0f, 0.0f};

// Runs a function at a fixed point of each frame: onFrame comes before the sequences resume,
// onAfterFrame after them but before destruction at the frame's end.
class FrameHook : public ComponentOf<FrameHook> {
public:
    static constexpr std::string_view kTypeName = "FrameHook";
    // Called on every frame while set; an empty function is skipped.
    std::function<void()> beforeSequences;
    std::function<void()> afterSequences;

protected:
    void onFrame(float) override {
        if (beforeSequences) beforeSequences();
    }
    void onAfterFrame() override {
        if (afterSequences) afterSequences();
    }
};

class RingTest : public testing::Test {
protected:
    // The template's position, tilt and scale all differ from the defaults, so a copy that lost
    // one of them would show. The scale is 2 because the ring is expected to replace it with 6.
    explicit RingTest(int anchors = 8) {
        log::setConsoleLevel(log::Level::Error);
        SceneObject& burst = scene.createObject("Burst", &scene.templates());
        burst.transform().setLocalPosition({0.0f, 1.5f, 0.0f});
        burst.transform().setLocalEulerAngles(kBurstTilt);
        burst.transform().setLocalScale({2.0f, 2.0f, 2.0f});
        // With play on awake, a burst could start without waiting for its turn, and the checks
        // before each due time would mean nothing.
        burst.addComponent<ParticleSystem>().settings.playOnAwake = false;
        SceneObject& spark = scene.createObject("Spark", &burst);
        spark.addComponent<ParticleSystem>().settings.playOnAwake = false;
        for (int i = 0; i < anchors; ++i) {
            SceneObject& anchor = scene.createObject("Anchor" + std::to_string(i), &holder);
            anchor.transform().setLocalPosition({static_cast<float>(i) * 10.0f, 0.0f, 0.0f});
            // Anchors face round the ring, so a world placement would differ from a local one.
            anchor.transform().setLocalEulerAngles({0.0f, static_cast<float>(i) * 45.0f, 0.0f});
        }
        ring.goParentHolder = &holder;
        ring.prefabParticle = &burst;
    }

    // The slack of 1e-9 absorbs rounding in the summed frame times; without it, a clock a hair
    // short of `time` would run one frame too many. Does nothing if `time` has already passed.
    void runUntil(double time) {
        while (engine.time().time + 1e-9 < time) engine.frame(kFrame);
    }

    // The anchor must hold a burst, so check its child count first where that is in doubt.
    [[nodiscard]] SceneObject& burstOn(std::size_t anchor) const { return holder.child(anchor).child(0); }
    [[nodiscard]] bool burstPlaying(std::size_t anchor) const {
        return burstOn(anchor).getComponent<ParticleSystem>()->isPlaying();
    }

    // Members are initialised in the order declared: `scene` refers into `engine`, and the objects
    // below are created through `scene`, so this order must stay.
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject& holder = scene.createObject("Ring");
    game::ParticleRingEffects& ring = scene.createObject("RingEffects").addComponent<game::ParticleRingEffects>();
    FrameHook& hook = scene.createObject("Hook").addComponent<FrameHook>();
};

TEST_F(RingTest, AnchorsBurstInChildOrderAt0_6Then0_3Apart) {
    engine.frame(kFrame);
    const double play = engine.time().time;
    ring.PlayEffectRing();

    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE("anchor " + std::to_string(i));
        // No frame has run since the call, so the bursts are placed at once and only their playing
        // waits.
        ASSERT_EQ(holder.child(i).childCount(), 1u);
        const SceneObject& burst = burstOn(i);
        EXPECT_EQ(burst.transform().localScale(), (Vec3{6, 6, 6})) << "whatever the template's";
        EXPECT_EQ(burst.transform().localPosition(), (Vec3{0.0f, 1.5f, 0.0f}))
            << "the template's placement, relative to the anchor";
        EXPECT_LT(angleBetween(burst.transform().localRotation(), Quat::euler(kBurstTilt)), 0.1f)
            << "the template's rotation, relative to the anchor";
    }
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE("anchor " + std::to_string(i));
        // Anchor 0 is due 0.6 s after the play, anchor 1 after 0.9 s and anchor 7 after 2.7 s.
        const double due = play + static_cast<double>(i + 2) * 0.3;
        // Stopping one frame short and then running a single frame pins the start to exactly that
        // frame.
        runUntil(due - kFrame);
        EXPECT_FALSE(burstPlaying(i));
        engine.frame(kFrame);
        EXPECT_TRUE(burstPlaying(i));
        EXPECT_TRUE(burstOn(i).child(0).getComponent<ParticleSystem>()->isPlaying())
            << "the burst's own children play with it";
        if (i + 1 < 8) {
            EXPECT_FALSE(burstPlaying(i + 1));
        }
    }
    EXPECT_EQ(engine.sequences().running(), 0u) << "the last burst ends the ring's work at 2.7 s";
}

TEST_F(RingTest, PlayingTwiceLeavesOneBurstPerAnchor) {
    engine.frame(kFrame);
    ring.PlayEffectRing();
    // These references turn empty when their object is destroyed, which the check after the frame
    // relies on.
    std::vector<Ref<SceneObject>> first;
    for (std::size_t i = 0; i < 8; ++i) first.emplace_back(&burstOn(i));

    ring.PlayEffectRing();
    for (std::size_t i = 0; i < 8; ++i) {
        ASSERT_EQ(holder.child(i).childCount(), 1u) << "detached at once, before they are removed";
        // The old bursts still exist here, so a new one cannot have reused an old address.
        EXPECT_NE(&burstOn(i), first[i].get());
    }
    engine.frame(kFrame);
    for (const Ref<SceneObject>& old : first) EXPECT_FALSE(old) << "removed at the frame's end";

    // Long enough for the last wait of both plays, 2.7 s, to run out; the waits of the first play
    // end on removed bursts.
    runUntil(engine.time().time + 3.0);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(holder.child(i).childCount(), 1u);
        EXPECT_TRUE(burstPlaying(i));
    }
}

TEST_F(RingTest, AResetSkipsAWaitingBurstEvenInTheFrameItWasDue) {
    engine.frame(kFrame);
    const double play = engine.time().time;
    ring.PlayEffectRing();
    const Ref<SceneObject> firstBurst = &burstOn(0);
    // A plain pointer, so it may be read only while `firstBurst` still holds its object.
    auto* firstSystem = firstBurst->getComponent<ParticleSystem>();
    runUntil(play + 0.6 - kFrame);

    // In the frame the first burst is due, the reset comes before the sequences resume: the burst
    // still exists until the frame's end, but it must not play.
    bool playedAfterRemoval = true;
    hook.beforeSequences = [&] {
        ring.ResetRing();
        hook.beforeSequences = nullptr;
    };
    // The flag starts out true, so the test also fails if this hook never runs or the burst is
    // already gone by now.
    hook.afterSequences = [&] {
        if (firstBurst) playedAfterRemoval = firstSystem->isPlaying();
        hook.afterSequences = nullptr;
    };
    engine.frame(kFrame);
    EXPECT_FALSE(playedAfterRemoval);
    EXPECT_FALSE(firstBurst);

    runUntil(play + 3.0);  // the other seven waits run out on removed bursts
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(holder.child(i).childCount(), 0u);
    EXPECT_EQ(engine.sequences().running(), 0u);
}

// With no play before it, the reset finds no bursts, and it must not take the anchors themselves
// for something to remove.
TEST_F(RingTest, AResetLeavesEmptyAnchorsAlone) {
    ring.ResetRing();
    engine.frame(kFrame);
    EXPECT_EQ(holder.childCount(), 8u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(holder.child(i).childCount(), 0u);
}

// `TEST_F` builds its fixture without arguments, so another anchor count needs a class of its own.
class EmptyRingTest : public RingTest {
protected:
    EmptyRingTest() : RingTest(0) {}
};

TEST_F(EmptyRingTest, AHolderWithoutAnchorsPlaysNothing) {
    engine.frame(kFrame);
    ring.PlayEffectRing();
    // Checked before any frame runs, so not even a sequence that would end by itself was left
    // waiting.
    EXPECT_EQ(engine.sequences().running(), 0u);
    EXPECT_EQ(holder.childCount(), 0u);
}

}  // namespace
}  // namespace rf::test

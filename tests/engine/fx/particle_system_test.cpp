/*
 * Runs particle systems through real engine frames and checks how many particles live, where they
 * are and which state the system reports. A test builds settings from a quiet baseline, adds the
 * system to a scene object, starts it with play and steps a chosen number of 1/60 s frames.
 * Expected counts follow from that elapsed time, so changing a frame count, rate, duration or
 * lifetime means working out the numbers again. Timed checks mostly stop a frame or so to either
 * side of an event, which keeps float rounding out of the result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/fx/particle_system.hpp"
#include "fx_test_support.hpp"

namespace rf::test {
namespace {

// Particles that never die and never move, started by hand: only emission changes the count.
ParticleSettings counting() {
    ParticleSettings s;
    // With playOnAwake off, time zero of a cycle is the test's own play call.
    s.playOnAwake = false;
    s.looping = false;
    s.duration = 1.0f;
    s.rateOverTime = 0.0f;
    // Far longer than the longest run in these tests, about 3.2 s, so a count drops by age only
    // where a test shortens the lifetime.
    s.startLifetime = 100.0f;
    s.startSpeedMin = s.startSpeedMax = 0.0f;
    s.shape = ParticleShape::Sphere;
    s.radius = 0.0f;
    return s;
}

ParticleSystem& addSystem(SceneObject& object, const ParticleSettings& settings) {
    // The settings are assigned inside the build batch, before onCreate and onEnable, so
    // playOnAwake already has its final value when they run. The system gets its own copy, which
    // lets a test change its settings variable and add another system.
    return addConfigured<ParticleSystem>(object, [&](ParticleSystem& p) { p.settings = settings; });
}

TEST(ParticleSystem, RateEmitsItsShareOfEachFrame) {
    struct Case {
        float rate;
        int frames;
        std::size_t expected;
    };
    // Frame counts that land mid-way between whole particles, away from rounding.
    for (const Case c : {Case{10, 33, 5}, Case{10, 3, 0}, Case{90, 1, 1}, Case{45, 62, 46}}) {
        Engine engine;
        ParticleSettings s = counting();
        s.rateOverTime = c.rate;
        // The longest case runs 62 frames, or 1.03 s, which would outlast the 1 s cycle of the
        // baseline and lose its last emission.
        s.duration = 5.0f;
        auto& ps = addSystem(engine.scene().createObject("P"), s);
        ps.play();
        runFrames(engine, c.frames);
        EXPECT_EQ(ps.particleCount(), c.expected) << "rate " << c.rate << ", frames " << c.frames;
    }
}

TEST(ParticleSystem, PlayOnAwakeStartsWithTheObject) {
    Engine engine;
    ParticleSettings s = counting();
    s.playOnAwake = true;
    auto& object = engine.scene().createObject("P");
    // The object is inactive before the system is added, so the start can be tied to the later
    // activation.
    object.setActive(false);
    auto& ps = addSystem(object, s);
    EXPECT_FALSE(ps.isPlaying());
    object.setActive(true);
    EXPECT_TRUE(ps.isPlaying());
}

TEST(ParticleSystem, StoppedParticlesLiveOutTheirLifetime) {
    Engine engine;
    ParticleSettings s = counting();
    s.looping = true;
    s.rateOverTime = 30.0f;
    s.startLifetime = 0.5f;
    auto& ps = addSystem(engine.scene().createObject("P"), s);
    ps.play();
    runFrames(engine, 60);
    const std::size_t alive = ps.particleCount();
    // The bound is one below the expected 15, to leave room for rounding at the moment of birth or
    // death.
    EXPECT_GE(alive, 14u);  // half a second's worth at 30 per second

    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isAlive());
    std::size_t previous = alive;
    // These 20 frames are 0.33 s, less than the 0.5 s lifetime, so the youngest particles must
    // still be there afterwards.
    for (int i = 0; i < 20; ++i) {
        engine.frame(kFrame);
        EXPECT_LE(ps.particleCount(), previous) << "no emission after stop";
        previous = ps.particleCount();
    }
    EXPECT_GT(ps.particleCount(), 0u);
    runFrames(engine, 12);  // 0.53 s after the stop
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isAlive());
}

TEST(ParticleSystem, ClearEmptiesAtOnceAndStopThenClearStaysEmpty) {
    Engine engine;
    ParticleSettings s = counting();
    s.looping = true;
    s.rateOverTime = 30.0f;
    auto& ps = addSystem(engine.scene().createObject("P"), s);
    ps.play();
    runFrames(engine, 30);
    ASSERT_GT(ps.particleCount(), 0u);

    ps.clear();  // still playing: emission goes on
    EXPECT_EQ(ps.particleCount(), 0u);
    runFrames(engine, 30);
    EXPECT_GT(ps.particleCount(), 0u);

    ps.stop();
    // Stop alone would leave the particles alive for their 100 s lifetime, so the empty pool here
    // comes from clear, and stop keeps it empty.
    ps.clear();
    runFrames(engine, 30);
    EXPECT_EQ(ps.particleCount(), 0u);
}

TEST(ParticleSystem, BurstsFireOncePerCycle) {
    Engine engine;
    ParticleSettings s = counting();
    s.bursts = {{0.0f, 5}, {0.5f, 3}};
    auto& oneShot = addSystem(engine.scene().createObject("OneShot"), s);
    // The one-shot system already has its own copy, so this affects just the second system.
    s.looping = true;
    auto& looping = addSystem(engine.scene().createObject("Looping"), s);
    oneShot.play();
    looping.play();

    engine.frame(kFrame);
    EXPECT_EQ(oneShot.particleCount(), 5u);
    runFrames(engine, 28);  // 0.483 s
    EXPECT_EQ(oneShot.particleCount(), 5u);
    runFrames(engine, 2);  // 0.517 s
    EXPECT_EQ(oneShot.particleCount(), 8u);
    runFrames(engine, 42);  // 1.2 s: the one-shot is done, the loop has begun again
    EXPECT_EQ(oneShot.particleCount(), 8u);
    // One full cycle gives 5 + 3 = 8, and the second cycle's opening burst adds 5.
    EXPECT_EQ(looping.particleCount(), 13u);
    runFrames(engine, 120);  // 3.2 s
    // Three full cycles give 24 and the fourth cycle's opening burst adds 5; its second burst is
    // not due until 3.5 s.
    EXPECT_EQ(looping.particleCount(), 29u);
}

TEST(ParticleSystem, StartDelayHoldsBackTheFirstBurst) {
    Engine engine;
    ParticleSettings s = counting();
    s.startDelay = 0.25f;
    s.bursts = {{0.0f, 4}};
    auto& ps = addSystem(engine.scene().createObject("P"), s);
    ps.play();
    runFrames(engine, 14);  // 0.233 s
    EXPECT_EQ(ps.particleCount(), 0u);
    // Waiting out the delay counts as emitting, although no particle exists yet.
    EXPECT_TRUE(ps.isEmitting());
    runFrames(engine, 2);  // 0.267 s
    EXPECT_EQ(ps.particleCount(), 4u);
}

TEST(ParticleSystem, OneShotStopsPlayingWhenItsLastParticleDies) {
    Engine engine;
    ParticleSettings s = counting();
    s.duration = 0.5f;
    s.startLifetime = 0.3f;
    // The first burst is dead by about 0.3 s. The second comes late enough to outlive the 0.5 s
    // cycle, which separates the end of emission from the end of playing.
    s.bursts = {{0.0f, 2}, {0.41f, 2}};
    auto& ps = addSystem(engine.scene().createObject("P"), s);
    ps.play();
    runFrames(engine, 33);  // 0.55 s: cycle over, the second burst still alive
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 2u);
    runFrames(engine, 12);  // 0.75 s: the second burst died at about 0.72 s
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());

    ps.play();  // a finished one-shot plays its cycle again
    engine.frame(kFrame);
    EXPECT_EQ(ps.particleCount(), 2u);
}

TEST(ParticleSystem, PlayWhileEmittingKeepsTheCycleGoing) {
    Engine engine;
    ParticleSettings s = counting();
    s.bursts = {{0.0f, 3}};
    auto& ps = addSystem(engine.scene().createObject("P"), s);
    ps.play();
    runFrames(engine, 10);
    ps.play();  // as when a parent plays its children, and a child is found twice
    runFrames(engine, 10);
    // A restart would have fired the opening burst again, giving 6 particles, and the playback
    // time would be 10 frames instead of 20.
    EXPECT_EQ(ps.particleCount(), 3u);
    EXPECT_NEAR(ps.playbackTime(), 20 * kFrame, 1e-4);
}

TEST(ParticleSystem, PlayReachesActiveDescendantsOnly) {
    Engine engine;
    Scene& scene = engine.scene();
    auto& root = scene.createObject("Burst");
    auto& child = scene.createObject("Sparks", &root);
    auto& grandchild = scene.createObject("Smoke", &child);
    auto& hidden = scene.createObject("Hidden", &root);
    hidden.setActive(false);
    const ParticleSettings s = counting();
    auto& rootPs = addSystem(root, s);
    auto& childPs = addSystem(child, s);
    auto& grandchildPs = addSystem(grandchild, s);
    auto& hiddenPs = addSystem(hidden, s);

    // With false the call stays on this system; the default argument used below also reaches the
    // descendants. No frame runs in this test, so the states must change within the calls
    // themselves.
    rootPs.play(false);
    EXPECT_TRUE(rootPs.isPlaying());
    EXPECT_FALSE(childPs.isPlaying());

    rootPs.play();
    EXPECT_TRUE(childPs.isPlaying());
    EXPECT_TRUE(grandchildPs.isPlaying());
    EXPECT_FALSE(hiddenPs.isPlaying());

    rootPs.stop();
    EXPECT_FALSE(rootPs.isPlaying());
    EXPECT_FALSE(grandchildPs.isPlaying());
}

TEST(ParticleSystem, TemplateCopyPlaysItsChildrenWithItsOwnBursts) {
    Engine engine;
    Scene& scene = engine.scene();
    auto& prefab = scene.createObject("BurstTemplate", &scene.templates());
    auto& sparks = scene.createObject("Sparks", &prefab);
    ParticleSettings s = counting();
    s.bursts = {{0.0f, 6}};
    addSystem(prefab, s);
    // Different bursts on parent and child show that each copied system kept its own list.
    s.bursts = {{0.0f, 2}, {0.1f, 2}};
    addSystem(sparks, s);

    auto& copy = scene.instantiate(prefab, &scene.root());
    engine.frame(kFrame);  // the copy starts; nothing plays on its own
    auto* copyPs = copy.getComponent<ParticleSystem>();
    auto* copySparks = copy.findChild("Sparks")->getComponent<ParticleSystem>();
    ASSERT_NE(copyPs, nullptr);
    ASSERT_NE(copySparks, nullptr);
    EXPECT_FALSE(copyPs->isPlaying());

    copyPs->play();
    // Seven frames are 0.117 s, just past the second burst at 0.1 s, so the child has emitted 2 +
    // 2.
    runFrames(engine, 7);
    EXPECT_EQ(copyPs->particleCount(), 6u);
    EXPECT_EQ(copySparks->particleCount(), 4u);
}

TEST(ParticleSystem, FullPoolDropsNewParticlesWithoutGrowing) {
    Engine engine;
    ParticleSettings s = counting();
    s.looping = true;
    s.maxParticles = 10;
    s.rateOverTime = 90.0f;
    s.startLifetime = 0.5f;
    s.bursts = {{0.0f, 25}};
    auto& ps = addSystem(engine.scene().createObject("P"), s);
    ps.play();
    engine.frame(kFrame);
    EXPECT_EQ(ps.particleCount(), 10u);
    EXPECT_EQ(ps.droppedCount(), 16u);  // 1 from the rate and 25 from the burst, 10 kept

    // Holding the address of the storage exposes a reallocation that the count alone would not
    // show.
    const Particle* pool = ps.particles().data();
    // Two seconds cover about four lifetimes of 0.5 s, so places in the pool must be freed and
    // used again for particles to remain at the end.
    for (int i = 0; i < 120; ++i) {
        engine.frame(kFrame);
        ASSERT_LE(ps.particleCount(), 10u);
        ASSERT_EQ(ps.particles().data(), pool) << "the pool moved at frame " << i;
    }
    EXPECT_GT(ps.particleCount(), 0u);
}

TEST(ParticleSystem, ParticlesMoveInTheirSimulationSpace) {
    Engine engine;
    ParticleSettings s = counting();
    s.shape = ParticleShape::Cone;  // radius 0, angle 0: straight out along local +z
    s.angle = 0.0f;
    s.startSpeedMin = s.startSpeedMax = 2.0f;
    s.gravityModifier = 1.0f;
    s.bursts = {{0.0f, 1}};
    auto& object = engine.scene().createObject("P");
    object.transform().setPosition({10, 0, 0});
    // The turn makes the local axes differ from the world axes, so gravity applied along local
    // down would give a visibly different flight.
    object.transform().setEulerAngles({0, 90, 90});  // rolled, then local +z turned to world +x
    auto& local = addSystem(object, s);
    s.simulationSpace = SimulationSpace::World;
    auto& world = addSystem(object, s);
    local.play();
    world.play();
    engine.frame(kFrame);  // both emit at the object's position
    runFrames(engine, 30);
    // The emitting frame is left out, since particles start to move on the frame after it. With t
    // = 0.5 s the expected x is 10 + 2 * 0.5 = 11.
    const float t = 30 * kFrame;

    ASSERT_EQ(world.particleCount(), 1u);
    const Particle& w = world.particles()[0];
    EXPECT_NEAR(w.position.x, 10 + 2 * t, 1e-3);
    EXPECT_NEAR(w.position.z, 0, 1e-3);
    EXPECT_NEAR(w.velocity.y, -ParticleSystem::kGravity * t, 1e-3);

    // The same flight, told relative to the object: gravity still pulls towards world down.
    ASSERT_EQ(local.particleCount(), 1u);
    const Particle& l = local.particles()[0];
    // Local particles are stored relative to the object, so both vectors are brought into world
    // space before they are compared with the other system's.
    const Vec3 seenPosition = object.transform().transformPoint(l.position);
    const Vec3 seenVelocity = object.transform().transformDirection(l.velocity);
    EXPECT_NEAR(distance(seenPosition, w.position), 0.0f, 1e-3f);
    EXPECT_NEAR(distance(seenVelocity, w.velocity), 0.0f, 1e-3f);
}

std::vector<Vec3> positionsAfterASecond(std::uint64_t engineSeed, int systemSeed) {
    Engine engine(engineSeed);
    ParticleSettings s = counting();
    s.looping = true;
    s.rateOverTime = 20.0f;
    // A nonzero radius and a range of speeds make the random draws show up in the positions; the
    // baseline would put every particle at one point.
    s.radius = 1.0f;
    s.startSpeedMin = 1.0f;
    s.startSpeedMax = 3.0f;
    s.seed = systemSeed;
    auto& ps = addSystem(engine.scene().createObject("P"), s);
    ps.play();
    runFrames(engine, 60);
    std::vector<Vec3> out;
    for (const Particle& p : ps.particles()) out.push_back(p.position);
    return out;
}

// A system seed of 0 follows the engine's seed, while 42 gives the same run under engines 7 and 8.
// Positions are compared exactly, so a change in the number or order of random draws that affects
// both runs alike still passes.
TEST(ParticleSystem, RunsRepeatFromTheirSeeds) {
    EXPECT_EQ(positionsAfterASecond(7, 0), positionsAfterASecond(7, 0));
    EXPECT_NE(positionsAfterASecond(7, 0), positionsAfterASecond(8, 0));
    EXPECT_EQ(positionsAfterASecond(7, 42), positionsAfterASecond(8, 42)) << "own seed wins";
}

TEST(ParticleSystem, DeactivatingStopsAndClears) {
    Engine engine;
    ParticleSettings s = counting();
    s.looping = true;
    s.rateOverTime = 30.0f;
    auto& object = engine.scene().createObject("P");
    auto& ps = addSystem(object, s);
    ps.play();
    runFrames(engine, 30);
    object.setActive(false);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());
    ps.play();  // ignored while inactive
    EXPECT_FALSE(ps.isPlaying());
}

}  // namespace
}  // namespace rf::test

/*
 * Checks when a trail lays points and when it lets them go, by letting a runner drag the object
 * through 60 Hz engine frames. The fixture starts the trail switched off, and the tests flip
 * emitting or the speed and then count points.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/fx/trail_renderer.hpp"
#include "fx_test_support.hpp"

namespace rf::test {
namespace {

// Moves its object along +x at a fixed speed.
class Runner : public ComponentOf<Runner> {
public:
    static constexpr std::string_view kTypeName = "Runner";
    float speed = 6.0f;

protected:
    void onFrame(float dt) override { transform().setPosition(transform().position() + Vec3{speed * dt, 0, 0}); }
};

class TrailRendererTest : public testing::Test {
protected:
    Engine engine;
    SceneObject& baddie = engine.scene().createObject("Baddie");
    Runner& runner = baddie.addComponent<Runner>();
    TrailRenderer& trail = addConfigured<TrailRenderer>(baddie, [](TrailRenderer& t) {
        t.emitting = false;
        t.time = 0.25f;
        t.minVertexDistance = 0.05f;
    });
};

TEST_F(TrailRendererTest, LaysPointsOnlyWhileEmittingAndDropsThemWithAge) {
    runFrames(engine, 10);
    EXPECT_TRUE(trail.points().empty());

    trail.emitting = true;
    // At 6 units a second a frame covers 0.1, past the 0.05 minimum, so no frame is skipped. Ages
    // run from 0 to 14/60 s; the next, 15/60, reaches 0.25.
    runFrames(engine, 30);
    // A point per frame (0.1 units apart), each kept for 0.25 s.
    EXPECT_EQ(trail.points().size(), 15u);
    EXPECT_NEAR(trail.points().back().position.x, baddie.transform().position().x, 1e-5f);
    EXPECT_LT(trail.points().front().position.x, trail.points().back().position.x);
    for (const TrailPoint& p : trail.points()) EXPECT_LT(p.age, 0.25f);

    trail.emitting = false;
    runFrames(engine, 8);
    EXPECT_FALSE(trail.points().empty());
    // Sixteen frames make 0.267 s, so even the newest point has expired.
    runFrames(engine, 8);
    EXPECT_TRUE(trail.points().empty());
}

TEST_F(TrailRendererTest, AStandingObjectLaysOnePoint) {
    runner.speed = 0.0f;
    trail.emitting = true;
    runFrames(engine, 10);
    EXPECT_EQ(trail.points().size(), 1u);
}

}  // namespace
}  // namespace rf::test

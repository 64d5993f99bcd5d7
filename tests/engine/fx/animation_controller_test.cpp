/*
 * Checks the named bool parameters and the playback clock of an animation controller. Setting a
 * bool creates or changes its parameter, and engine frames then advance both the clock and the
 * time since that parameter last changed.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/fx/animation_controller.hpp"
#include "fx_test_support.hpp"

namespace rf::test {
namespace {

TEST(AnimationController, ParametersAreCreatedOnFirstSetAndFalseUntilThen) {
    Engine engine;
    auto& anim = engine.scene().createObject("Farmer").addComponent<AnimationController>();
    EXPECT_FALSE(anim.getBool("isFencing"));
    // Reading must not create the parameter: null shows that the false above came from a missing
    // entry.
    EXPECT_EQ(anim.parameter("isFencing"), nullptr);

    anim.setBool("isFencing", true);
    anim.setBool("isFalling", false);
    EXPECT_TRUE(anim.getBool("isFencing"));
    EXPECT_FALSE(anim.getBool("isFalling"));
    EXPECT_FALSE(anim.getBool("isfencing")) << "names are case-sensitive";
    anim.setBool("isFencing", false);
    EXPECT_FALSE(anim.getBool("isFencing"));
    EXPECT_EQ(anim.parameters().size(), 2u);
}

TEST(AnimationController, ClockRunsAtThePlaybackSpeed) {
    Engine engine;
    auto& anim = engine.scene().createObject("Farmer").addComponent<AnimationController>();
    EXPECT_FLOAT_EQ(anim.speed, 1.0f);
    runFrames(engine, 30);
    EXPECT_NEAR(anim.clock(), 0.5, 1e-6);
    anim.speed = 2.2f;  // a fully deflected joystick
    runFrames(engine, 30);
    // Thirty frames last 0.5 s, which speed 2.2 turns into 1.1 s. The new speed applies from here
    // on and leaves the time already counted as it was.
    EXPECT_NEAR(anim.clock(), 0.5 + 1.1, 1e-5);
    anim.speed = 0.0f;  // joystick released: the pose freezes
    runFrames(engine, 30);
    EXPECT_NEAR(anim.clock(), 1.6, 1e-5);

    engine.setTimeScale(0.5f);  // game time, not real time
    anim.speed = 1.0f;
    runFrames(engine, 30);
    EXPECT_NEAR(anim.clock(), 1.6 + 0.25, 1e-5);
}

TEST(AnimationController, TimeSinceChangeRestartsOnlyWhenTheValueChanges) {
    Engine engine;
    auto& anim = engine.scene().createObject("Baddie").addComponent<AnimationController>();
    anim.setBool("isKicking", true);
    runFrames(engine, 30);
    anim.setBool("isKicking", true);  // same value: not a change
    // The 0.5 s since the first set are kept; a restart would read 0 here.
    EXPECT_NEAR(anim.parameter("isKicking")->secondsSinceChange, 0.5f, 1e-5f);
    anim.setBool("isKicking", false);
    EXPECT_FLOAT_EQ(anim.parameter("isKicking")->secondsSinceChange, 0.0f);
}

}  // namespace
}  // namespace rf::test

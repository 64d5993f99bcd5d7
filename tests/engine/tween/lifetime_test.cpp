/*
 * Checks how a tween begins, ends and is cancelled, and what its handle may still do afterwards.
 * The tests start tweens through the fixture's system, step whole frames of 1/60 s, and then read
 * transforms, activity and completion counters. Completion callbacks capture local counters by
 * reference, so a test has to finish or cancel its tweens while those locals are alive.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tween_fixture.hpp"

namespace rf::test {
namespace {

using TweenLifetime = TweenTest;

TEST_F(TweenLifetime, CancelLeavesTheValueWhereItIsWithoutCompletion) {
    struct Case {
        const char* name;
        std::function<void(TweenSystem&, SceneObject&, Tween&)> cancel;
    };
    const Case cases[] = {
        {"by object", [](TweenSystem& t, SceneObject& o, Tween&) { t.cancel(o); }},
        {"by handle", [](TweenSystem&, SceneObject&, Tween& h) { h.cancel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = make(c.name);
        int completions = 0;
        Tween handle = tweens.move(o, {10, 0, 0}, 1.0f).onComplete([&] { ++completions; });
        frames(20);
        // Twenty of sixty frames have run, so the object is part of the way; this exact position
        // must survive the sixty frames after the cancel.
        const Vec3 reached = o.transform().position();
        ASSERT_GT(reached.x, 0.0f);
        c.cancel(tweens, o, handle);
        EXPECT_FALSE(tweens.isTweening(o));
        EXPECT_FALSE(handle.active());
        frames(60);
        EXPECT_EQ(o.transform().position(), reached);
        EXPECT_EQ(completions, 0);
    }
}

TEST_F(TweenLifetime, CancelStopsEveryTweenOfThatObjectOnly) {
    SceneObject& o = make("Target");
    SceneObject& other = make("Other");
    tweens.move(o, {1, 0, 0}, 1.0f);
    tweens.rotate(o, Vec3{0, 90, 0}, 1.0f);
    // Still waiting out its delay when the cancel comes at frame 10, so the unchanged scale later
    // shows that pending tweens are dropped too.
    tweens.scale(o, 2.0f, 1.0f).delay(0.5f);
    int otherDone = 0;
    tweens.move(other, {1, 0, 0}, 1.0f).onComplete([&] { ++otherDone; });
    frames(10);
    tweens.cancel(o);
    EXPECT_EQ(tweens.activeCount(), 1u);
    frames(60);
    EXPECT_EQ(o.transform().localScale(), Vec3::one());
    EXPECT_EQ(otherDone, 1);
}

TEST_F(TweenLifetime, DestroyedObjectsTweensEndSilently) {
    SceneObject& doomed = make("Doomed");
    SceneObject& child = make("Child", &doomed);
    SceneObject& other = make("Other");
    int doomedDone = 0;
    int otherDone = 0;
    tweens.move(doomed, {5, 0, 0}, 1.0f).onComplete([&] { ++doomedDone; });
    tweens.scale(child, 2.0f, 0.5f).onComplete([&] { ++doomedDone; });
    tweens.move(other, {5, 0, 0}, 1.0f).onComplete([&] { ++otherDone; });
    frames(10);
    engine.scene().destroy(doomed);
    // Destruction takes effect at the end of a frame, and the child goes with its parent, so two
    // of the three tweens disappear here.
    frames(1);  // gone at the end of this frame
    EXPECT_EQ(tweens.activeCount(), 1u);
    frames(60);
    EXPECT_EQ(doomedDone, 0);
    EXPECT_EQ(otherDone, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenLifetime, CompletionRunsOnceAfterTheEndValueAndMayStartTheNextTween) {
    SceneObject& o = make("Bouncer");
    int outDone = 0;
    int backDone = 0;
    tweens.move(o, {1, 0, 0}, 0.5f).onComplete([&] {
        ++outDone;
        EXPECT_EQ(o.transform().position(), Vec3(1, 0, 0));
        // Starts a tween from inside the update that is completing the previous one, on the same
        // object and property.
        tweens.move(o, {0, 0, 0}, 0.5f).onComplete([&] { ++backDone; });
    });
    frames(30);
    EXPECT_EQ(outDone, 1);
    EXPECT_TRUE(tweens.isTweening(o));
    frames(90);
    EXPECT_EQ(outDone, 1);
    EXPECT_EQ(backDone, 1);
    EXPECT_EQ(o.transform().position(), Vec3::zero());
}

TEST_F(TweenLifetime, StaleHandleCannotReachTheTweenThatReusesItsSlot) {
    SceneObject& o = make("Target");
    // A zero-length tween ends in the next frame, which frees its slot for the tween started below
    // while this handle still refers to the old one.
    Tween stale = tweens.move(o, {1, 0, 0}, 0.0f);
    frames(1);
    EXPECT_FALSE(stale.active());
    int laterDone = 0;
    const Tween later = tweens.move(o, {2, 0, 0}, 0.5f).ease(Ease::Linear).onComplete([&] { ++laterDone; });
    int staleDone = 0;
    // Each of these calls must do nothing: an accepted ease or delay would spoil the 1.5 expected
    // halfway from 1 to 2.
    stale.ease(Ease::OutBounce).delay(5.0f).onComplete([&] { ++staleDone; });
    stale.cancel();
    EXPECT_TRUE(later.active());
    frames(15);
    EXPECT_NEAR(o.transform().position().x, 1.5f, 1e-4f);  // still linear, not delayed
    frames(15);
    EXPECT_EQ(laterDone, 1);
    EXPECT_EQ(staleDone, 0);
}

TEST_F(TweenLifetime, DelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    SceneObject& o = make("Late");
    tweens.moveAxis(o, Axis::X, 10.0f, 0.5f).ease(Ease::Linear).delay(0.5f);
    EXPECT_TRUE(tweens.isTweening(o));
    for (int frame = 1; frame <= 30; ++frame) {
        o.transform().setPosition({0.1f * frame, 0, 0});  // free to move until the delay ends
        frames(1);
        ASSERT_NEAR(o.transform().position().x, 0.1f * frame, 1e-5f) << "frame " << frame;
    }
    frames(15);
    // The start value was taken at 3.0, where the loop left the object at frame 30, not at 0 where
    // it stood when the tween was created. Half of the remaining 7 gives 6.5.
    EXPECT_NEAR(o.transform().position().x, 3.0f + 7.0f * 0.5f, 1e-3f);
    frames(15);
    EXPECT_EQ(o.transform().position().x, 10.0f);
    EXPECT_FALSE(tweens.isTweening(o));
}

}  // namespace
}  // namespace rf::test

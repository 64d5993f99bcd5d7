/*
 * Ties tweens to game time and to the order of work within a frame. Time scale changes must
 * stretch or freeze tweens and their delays, and a zero-length tween must take effect in the very
 * frame that started it, whether it came from a component's frame hook or from a sequence.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "tween_fixture.hpp"

namespace rf::test {
namespace {

using TweenGameTime = TweenTest;

TEST_F(TweenGameTime, HalfTimeScaleDoublesTheRealDuration) {
    SceneObject& o = make("Slow");
    int done = 0;
    tweens.moveAxis(o, Axis::X, 1.0f, 1.0f).ease(Ease::Linear).onComplete([&] { ++done; });
    engine.setTimeScale(0.5f);
    // 60 real frames at half speed are 0.5 s of game time.
    frames(60);
    EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
    // Frame 119 stands at about 0.992 s, one short of the end; frame 120 completes it.
    frames(59);
    EXPECT_EQ(done, 0);
    frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(o.transform().position().x, 1.0f);
}

TEST_F(TweenGameTime, ZeroTimeScaleFreezesTweensUntilTimeRunsAgain) {
    SceneObject& o = make("Frozen");
    tweens.moveAxis(o, Axis::X, 1.0f, 1.0f).ease(Ease::Linear);
    // The delay ends at frame 15, so at frame 30 the scale is halfway and both tweens are frozen
    // in mid-flight.
    tweens.scale(o, 3.0f, 0.5f).delay(0.25f);
    frames(30);
    const Vec3 position = o.transform().position();
    const Vec3 scale = o.transform().localScale();
    engine.setTimeScale(0.0f);
    frames(200);
    EXPECT_EQ(o.transform().position(), position);
    EXPECT_EQ(o.transform().localScale(), scale);
    EXPECT_EQ(tweens.activeCount(), 2u);
    engine.setTimeScale(1.0f);
    // Enough for both: the move still has 0.5 s left and the scale 0.25 s.
    frames(30);
    EXPECT_EQ(o.transform().position().x, 1.0f);
    EXPECT_EQ(o.transform().localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// Zero-length tweens are how the game snaps things into place: the value must be set before the
// frame that asked for it renders.
TEST_F(TweenGameTime, ZeroLengthTweenFromOnFrameIsSetByTheEndOfThatFrame) {
    SceneObject& o = make("Snapper");
    int completions = 0;
    auto& hook = o.addComponent<FrameHook>();
    hook.each = [&] {
        // The hook is called each frame; the test on the frame number starts the tweens just once.
        if (engine.time().frame != 3) return;
        tweens.move(o, {4, 5, 6}, 0.0f).onComplete([&] { ++completions; });
        tweens.rotate(o, Vec3{0, 90, 0}, 0.0f, Space::Local);
    };
    frames(2);
    EXPECT_EQ(o.transform().position(), Vec3::zero());
    frames(1);
    EXPECT_EQ(o.transform().position(), Vec3(4, 5, 6));
    EXPECT_LT(angleBetween(o.transform().localRotation(), Quat::euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(completions, 1);
}

class SnapAfterWait : public ComponentOf<SnapAfterWait> {
public:
    static constexpr std::string_view kTypeName = "SnapAfterWait";
    Vec3 target{};
    std::uint64_t snappedInFrame = 0;

protected:
    void onFirstFrame() override { startSequence(run()); }

private:
    Sequence run() {
        // Control returns here within a later frame's update, and the two tweens start at that
        // point.
        co_await wait(0.1);
        tweens(engine()).scaleAxis(object(), Axis::Y, 0.5f, 0.0f);
        tweens(engine()).move(object(), target, 0.0f);
        // Doubles as a flag: it stays 0 until the snap has happened, which the test's loop relies
        // on.
        snappedInFrame = engine().time().frame;
    }
};

TEST_F(TweenGameTime, ZeroLengthTweenFromASequenceIsSetByTheEndOfThatFrame) {
    SceneObject& o = make("Sequenced");
    auto& snap = o.addComponent<SnapAfterWait>();
    snap.target = {1, 2, 3};
    // Runs one frame at a time and stops at the snap, giving up after 20 frames; the wait needs
    // about 6.
    for (int i = 0; i < 20 && snap.snappedInFrame == 0; ++i) {
        frames(1);
        if (snap.snappedInFrame == 0) {
            EXPECT_EQ(o.transform().position(), Vec3::zero());
        }
    }
    // Shows that no further frame has run since the snap, so the values below were set within it.
    ASSERT_EQ(snap.snappedInFrame, engine.time().frame);
    EXPECT_EQ(o.transform().position(), Vec3(1, 2, 3));
    // Only y was tweened; x and z keep their scale of 1.
    EXPECT_EQ(o.transform().localScale(), Vec3(1, 0.5f, 1));
}

}  // namespace
}  // namespace rf::test

/*
 * Runs coroutine sequences on an engine and records the frame and game time of each step, so the
 * tests can check exactly when a wait ends. A sequence runs inside startSequence up to its first
 * wait, and its later steps run inside engine.frame. It is tied to its component: once the owner's
 * object is deactivated or destroyed, it does not resume.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/engine.hpp"

namespace rf {
namespace {

// A component whose sequences record the frame at which each step ran.
class Runner : public ComponentOf<Runner> {
public:
    static constexpr std::string_view kTypeName = "Runner";

    std::vector<std::uint64_t> marks;
    std::vector<double> times;
    bool finished = false;

    // The list is taken by value so that it lives in the coroutine frame; a reference to the
    // caller's temporary would dangle after the first wait. With n waits a full run leaves n + 1
    // marks.
    Sequence waits(std::vector<double> seconds) {
        mark();
        for (double s : seconds) {
            co_await wait(s);
            mark();
        }
        finished = true;
    }
    Sequence startsAnother() {
        mark();
        startSequence(waits({0.1}));  // runs to its first wait inside this call
        mark();
        co_await wait(0.0);
        mark();
    }
    Sequence deactivatesItsOwner() {
        co_await wait(0.0);
        mark();
        object().setActive(false);
        mark();  // still runs up to the next wait, then ends
        co_await wait(0.0);
        mark();
    }
    Sequence throws() {
        // This wait moves the throw out of startSequence and into a later engine.frame.
        co_await wait(0.0);
        throw std::runtime_error("boom");
    }

private:
    void mark() {
        marks.push_back(engine().time().frame);
        times.push_back(engine().time().time);
    }
};

struct SequenceFixture : ::testing::Test {
    Engine engine;
    Runner& runner = engine.scene().createObject("R").addComponent<Runner>();
    void frames(int n, double dt) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

TEST_F(SequenceFixture, RunsToTheFirstWaitAtOnce) {
    runner.startSequence(runner.waits({1.0}));
    EXPECT_EQ(runner.marks, std::vector<std::uint64_t>{0});
    EXPECT_EQ(engine.sequences().running(), 1u);
}

TEST_F(SequenceFixture, WaitResumesOnTheFirstFrameWithEnoughGameTime) {
    struct Case {
        double fps;
        double seconds;
        std::uint64_t frame;
    };
    // 7 fps frames are clamped to 0.1 s, so one second of game time takes ten of them.
    for (const Case c : {Case{60, 1.0, 60}, Case{60, 0.25, 15}, Case{60, 0.26, 16}, Case{7, 1.0, 10},
                         Case{7, 0.05, 1}, Case{30, 0.1, 3}}) {
        // A fresh engine for each case makes the frame numbers count from zero.
        Engine e;
        auto& r = e.scene().createObject("R").addComponent<Runner>();
        r.startSequence(r.waits({c.seconds}));
        while (r.marks.size() < 2 && e.time().frame < 500) e.frame(1.0 / c.fps);
        ASSERT_EQ(r.marks.size(), 2u);
        // At 60 fps, 0.25 s is exactly 15 frames, while 0.26 s is 15.6 and so resumes on frame 16.
        // At 7 fps a single clamped frame of 0.1 s already covers a wait of 0.05 s.
        EXPECT_EQ(r.marks[1], c.frame) << c.fps << " fps, wait " << c.seconds;
    }
}

TEST_F(SequenceFixture, WaitOfZeroResumesNextFrame) {
    frames(3, 1.0 / 60);
    runner.startSequence(runner.waits({0.0, 0.0}));
    frames(2, 1.0 / 60);
    // Started on frame 3, the sequence marks 3 at once, and each zero wait then costs one frame: 4
    // and 5.
    EXPECT_EQ(runner.marks, (std::vector<std::uint64_t>{3, 4, 5}));
    EXPECT_TRUE(runner.finished);
    EXPECT_EQ(engine.sequences().running(), 0u);
}

TEST_F(SequenceFixture, StartedFromASequenceRunsInsideTheStartingCall) {
    runner.startSequence(runner.startsAnother());
    // outer mark, inner mark (its first step), outer mark after the start
    EXPECT_EQ(runner.marks, (std::vector<std::uint64_t>{0, 0, 0}));
    frames(1, 1.0 / 60);
    // The outer wait of zero ended on frame 1 and added the fourth mark, while the inner sequence
    // is still waiting.
    EXPECT_EQ(runner.marks.size(), 4u);
    frames(6, 1.0 / 60);  // the inner 0.1 s wait ends on frame 6
    EXPECT_EQ(runner.marks.back(), 6u);
}

TEST_F(SequenceFixture, TimeScaleStretchesWaits) {
    engine.setTimeScale(0.7f);
    runner.startSequence(runner.waits({0.7}));
    int frames = 0;
    while (!runner.finished && frames < 500) {
        engine.frame(1.0 / 60);
        ++frames;
    }
    EXPECT_EQ(frames, 60);  // 0.7 s of game time at 0.7 is one real second
}

TEST_F(SequenceFixture, OwnerDeactivatedOrDestroyedStopsIt) {
    runner.startSequence(runner.waits({0.1, 0.1}));
    frames(1, 1.0 / 60);
    runner.object().setActive(false);
    // Deactivation drops the sequence at once, with no frame in between.
    EXPECT_EQ(engine.sequences().running(), 0u);
    runner.object().setActive(true);
    frames(30, 1.0 / 60);
    EXPECT_EQ(runner.marks.size(), 1u);  // never resumed, even once active again

    auto& other = engine.scene().createObject("Other").addComponent<Runner>();
    other.startSequence(other.waits({0.1}));
    engine.scene().destroy(other.object());
    frames(1, 1.0 / 60);
    EXPECT_EQ(engine.sequences().running(), 0u);
}

TEST_F(SequenceFixture, SequenceThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    runner.startSequence(runner.deactivatesItsOwner());
    frames(1, 1.0 / 60);
    // These are the marks on both sides of setActive. The one after the second wait is not
    // reached.
    EXPECT_EQ(runner.marks.size(), 2u);
    EXPECT_EQ(engine.sequences().running(), 0u);
    runner.object().setActive(true);
    frames(3, 1.0 / 60);
    EXPECT_EQ(runner.marks.size(), 2u);
}

TEST_F(SequenceFixture, AnErrorInASequenceReachesTheFrameAndFreesIt) {
    runner.startSequence(runner.throws());
    // The exception passes through engine.frame to its caller. The sequence must be gone by then,
    // or the next frame would meet it again.
    EXPECT_THROW(engine.frame(1.0 / 60), std::runtime_error);
    EXPECT_EQ(engine.sequences().running(), 0u);
    EXPECT_NO_THROW(engine.frame(1.0 / 60));
}

TEST_F(SequenceFixture, InactiveOwnerCannotStartOne) {
    runner.object().setActive(false);
    runner.startSequence(runner.waits({0.1}));
    // Not even the part before the first wait ran, as that would have left a mark.
    EXPECT_TRUE(runner.marks.empty());
    EXPECT_EQ(engine.sequences().running(), 0u);
}

}  // namespace
}  // namespace rf

/*
 * Checks which tween decides when two of them drive the position of one object. The tween started
 * later must win while both run, and the earlier one keeps its own clock underneath and takes over
 * again afterwards. The second test makes both end in one update and checks the final value, the
 * order of the callbacks and the frame in which they ran.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tween_fixture.hpp"

namespace rf::test {
namespace {

using TweenSameProperty = TweenTest;

float x(const SceneObject& o) { return o.transform().position().x; }

TEST_F(TweenSameProperty, LaterTweenWinsWhileBothRunThenTheEarlierOneCarriesOn) {
    SceneObject& o = make("Hammer");
    SceneObject& other = make("Other");
    // Holds the lowest slot for one frame, so that the later tween reuses a slot below the
    // earlier one's: start order, not storage order, must decide.
    tweens.move(other, {1, 1, 1}, 0.0f);
    tweens.moveAxis(o, Axis::X, 10.0f, 1.0f).ease(Ease::Linear);
    frames(15);
    const float laterFrom = x(o);
    ASSERT_NEAR(laterFrom, 2.5f, 1e-4f);
    tweens.moveAxis(o, Axis::X, -5.0f, 0.25f).ease(Ease::Linear);
    for (int frame = 16; frame <= 60; ++frame) {
        frames(1);
        // The later tween covers frames 16 to 30 from 2.5 to -5. At frame 31 the earlier one shows
        // again at 10 * 31 / 60, about 5.17, as if it had never been hidden.
        const float expected = frame <= 30 ? laterFrom + (-5.0f - laterFrom) * (frame - 15) / 15.0f
                                           : 10.0f * frame / 60.0f;
        ASSERT_NEAR(x(o), expected, 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(x(o), 10.0f);
}

TEST_F(TweenSameProperty, LaterEndValueStaysWhenBothEndInTheSameUpdate) {
    struct Case {
        const char* name;
        float firstSeconds;
        int secondStartsAfter;  // frames
        float secondSeconds;
    };
    const Case cases[] = {
        {"later starts later", 1.0f, 30, 0.5f},
        {"started in the same frame", 0.5f, 0, 0.5f},
        {"both zero-length", 0.0f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = make(c.name);
        std::vector<std::string> completed;
        std::uint64_t firstEnd = 0;
        std::uint64_t secondEnd = 0;
        tweens.move(o, {10, 0, 0}, c.firstSeconds).onComplete([&] {
            completed.push_back("first");
            firstEnd = engine.time().frame;
        });
        frames(c.secondStartsAfter);
        tweens.move(o, {-5, 0, 0}, c.secondSeconds).onComplete([&] {
            completed.push_back("second");
            secondEnd = engine.time().frame;
        });
        // Stops as soon as the object has no tween left; the limit of 120 frames keeps a tween
        // that never ends from hanging the test.
        for (int i = 0; i < 120 && tweens.isTweening(o); ++i) frames(1);
        EXPECT_EQ(x(o), -5.0f);
        EXPECT_EQ(completed, (std::vector<std::string>{"first", "second"}));
        // Guards the premise of the test: in the first row 60 frames must equal 30 + 30, or the
        // two ends would not meet in one update.
        EXPECT_EQ(firstEnd, secondEnd);
    }
}

}  // namespace
}  // namespace rf::test

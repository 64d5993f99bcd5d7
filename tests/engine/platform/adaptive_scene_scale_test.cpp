#include "engine/platform/adaptive_scene_scale.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace rf {
namespace {

constexpr double kOnTime = 1.0 / 60.0;

// That many frames of that length.
void frames(AdaptiveSceneScale& scale, int count, double seconds) {
    for (int i = 0; i < count; ++i) scale.frameTook(seconds);
}

TEST(AdaptiveSceneScaleTest, StartsAtTheWindowsPixelsCappedToAPhonesAndHoldsThereOnTime) {
    struct Case {
        int width, height;
        float start;
    };
    // A desktop's small window, a phone held upright at its device pixels, the same on its side.
    for (const Case& c : {Case{540, 1170, 1.0f}, Case{720, 1600, 1.0f}, Case{1170, 2532, 720.0f / 1170},
                          Case{2532, 1170, 720.0f / 1170}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        AdaptiveSceneScale scale(c.width, c.height);
        EXPECT_FLOAT_EQ(scale.scale(), c.start);
        frames(scale, 600, kOnTime);
        EXPECT_EQ(scale.step(), 0) << "frames on time changed it";
    }
}

TEST(AdaptiveSceneScaleTest, LateFramesLowerItAtOnceAsFarAsThePixelsShareSays) {
    AdaptiveSceneScale scale(1170, 2532);
    const float start = scale.scale();
    // 50 ms frames: a third of the pixels would be on time, a scale of about 0.58 of the start.
    frames(scale, AdaptiveSceneScale::kWindowFrames, 0.05);
    EXPECT_LE(scale.scale(), start * 0.58f);
    EXPECT_GE(scale.scale(), start * 0.58f * AdaptiveSceneScale::kStepRatio);
    // Slightly late: one step.
    AdaptiveSceneScale mild(1170, 2532);
    frames(mild, AdaptiveSceneScale::kWindowFrames, AdaptiveSceneScale::kLateSeconds * 1.02);
    EXPECT_EQ(mild.step(), 1);
    // Never below the least, however slow.
    frames(scale, 50 * AdaptiveSceneScale::kWindowFrames, 0.2);
    EXPECT_EQ(scale.step(), scale.lowestStep());
    EXPECT_FLOAT_EQ(scale.scale(), AdaptiveSceneScale::kLeast);
}

TEST(AdaptiveSceneScaleTest, OneLongFrameOrAPauseIsNoReasonToChange) {
    AdaptiveSceneScale scale(1170, 2532);
    for (int i = 0; i < 20; ++i) {
        frames(scale, AdaptiveSceneScale::kWindowFrames - 1, kOnTime);
        scale.frameTook(0.09);  // a level loading: one frame in a window
    }
    scale.frameTook(5.0);  // a hidden tab's gap
    scale.frameTook(0.0);
    EXPECT_EQ(scale.step(), 0);
}

TEST(AdaptiveSceneScaleTest, RoomRaisesItAStepAtATimeBackToWhereItStarted) {
    AdaptiveSceneScale scale(1170, 2532);
    frames(scale, AdaptiveSceneScale::kWindowFrames * 3, 0.2);
    const int low = scale.step();
    ASSERT_GT(low, 1);
    frames(scale, 100, kOnTime);  // under 2 s on time: not yet
    EXPECT_EQ(scale.step(), low);
    frames(scale, 40, kOnTime);
    EXPECT_EQ(scale.step(), low - 1);
    frames(scale, 60 * 60, kOnTime);
    EXPECT_EQ(scale.step(), 0);
}

TEST(AdaptiveSceneScaleTest, ARaiseThatBringsLateFramesWaitsTwiceAsLongBeforeTheNext) {
    AdaptiveSceneScale scale(1170, 2532);
    // A device that holds 60 a second at step 3 and not above it.
    auto frameAt = [&] { return scale.step() >= 3 ? kOnTime : 0.025; };
    int raises = 0;
    int last = scale.step();
    for (int i = 0; i < 60 * 60; ++i) {  // a minute of play
        scale.frameTook(frameAt());
        if (scale.step() < last) ++raises;
        last = scale.step();
    }
    // Waits of 2, 4, 8, 16 and 32 s: at most five tries in a minute, not thirty.
    EXPECT_GE(raises, 2);
    EXPECT_LE(raises, 5);
    EXPECT_GE(scale.step(), 3);
}

}  // namespace
}  // namespace rf

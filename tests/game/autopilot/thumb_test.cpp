// A person's thumb: the heading wavers a few degrees around the one meant, a sharp turn swings
// past the new heading and settles back, and the same seed wavers the same way.

#include "game/autopilot/thumb.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "game/autopilot/skill.hpp"

namespace rf::test {
namespace {

using game::autopilot::Skill;
using game::autopilot::Thumb;

// Frame i is handed to the thumb as i * kFrame seconds, so 60 frames are one second of its time.
constexpr double kFrame = 1.0 / 60.0;
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Degrees from `meant` to `pulled`, anticlockwise positive.
float offDegrees(Vec2 meant, Vec2 pulled) {
    // Cross product over dot product gives the signed angle whatever the lengths: meant (1, 0) and
    // pulled (0, 1) give atan2(1, 0), which is 90 degrees.
    return std::atan2(meant.x * pulled.y - meant.y * pulled.x, dot(meant, pulled)) * kDegrees;
}

std::vector<float> headings(const Skill& skill, std::uint64_t seed, int frames) {
    // A new thumb for each call, so equal results can come only from the seed and the frame times,
    // not from state left by an earlier run.
    Thumb thumb(skill, seed);
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
        thumb.frame(i * kFrame);
        out.push_back(offDegrees({0.0f, 1.0f}, thumb.aim({0.0f, 1.0f})));
    }
    return out;
}

class ThumbOf : public testing::TestWithParam<const Skill*> {};

TEST_P(ThumbOf, WaversAFewDegreesTheSameWayForTheSameSeed) {
    const Skill& skill = *GetParam();
    constexpr int kFrames = 60 * 60;
    const std::vector<float> one = headings(skill, 7, kFrames);
    EXPECT_EQ(one, headings(skill, 7, kFrames));
    EXPECT_NE(one, headings(skill, 8, kFrames));
    double squares = 0.0;
    float widest = 0.0f;
    for (const float off : one) {
        squares += off * off;
        widest = std::max(widest, std::abs(off));
    }
    // The root mean square is taken about zero, not about the mean, so a thumb that leans steadily
    // to one side fails as well. For a noise of 2 degrees the spread must lie between 1 and 3, and
    // no frame may reach 10.
    const double spread = std::sqrt(squares / kFrames);
    EXPECT_GT(spread, 0.5 * skill.aimNoiseDegrees);
    EXPECT_LT(spread, 1.5 * skill.aimNoiseDegrees);
    EXPECT_LT(widest, 5.0f * skill.aimNoiseDegrees);
}

TEST_P(ThumbOf, ASharpTurnSwingsPastAndSettles) {
    const Skill& skill = *GetParam();
    Thumb thumb(skill, 3);
    // The count runs on through all the stages, as the thumb's time must. The first 60 frames hold
    // the old heading, which puts the turn at t = 1 s, the 1.0 in the settling loop below.
    int frame = 0;
    for (; frame < 60; ++frame) {
        thumb.frame(frame * kFrame);
        (void)thumb.aim({0.0f, 1.0f});
    }
    // A right turn (clockwise): past it is further clockwise, below the new heading.
    thumb.frame(frame * kFrame);
    const float past = -offDegrees({1.0f, 0.0f}, thumb.aim({1.0f, 0.0f}));
    const float drift = 3.0f * skill.aimNoiseDegrees;
    // The turn is 90 degrees, so a share of 0.1 would call for a swing of 9 degrees, less the
    // drift allowed for the waver.
    EXPECT_GT(past, skill.overshootShare * 90.0f - drift);
    for (++frame; frame * kFrame < 1.0 + skill.overshootSeconds + kFrame; ++frame) {
        thumb.frame(frame * kFrame);
        (void)thumb.aim({1.0f, 0.0f});
    }
    thumb.frame(frame * kFrame);
    EXPECT_LT(std::abs(offDegrees({1.0f, 0.0f}, thumb.aim({1.0f, 0.0f}))), drift);
}

INSTANTIATE_TEST_SUITE_P(Skills, ThumbOf,
                         testing::Values(&game::autopilot::noviceSkill(), &game::autopilot::casualSkill()),
                         [](const testing::TestParamInfo<const Skill*>& info) {
                             return std::string(info.param->name);
                         });

TEST(Thumb, TheExpertsHandIsSteady) {
    Thumb thumb(game::autopilot::expertSkill(), 1);
    for (int i = 0; i < 120; ++i) {
        thumb.frame(i * kFrame);
        // The quarter turn at frame 60 makes this cover overshoot as well as waver.
        const Vec2 meant = i < 60 ? Vec2{0.0f, 1.0f} : Vec2{1.0f, 0.0f};
        EXPECT_NEAR(offDegrees(meant, thumb.aim(meant)), 0.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace rf::test

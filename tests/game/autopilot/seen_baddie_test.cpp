// What a person's bot knows of the baddie: nothing before it has been on the screen for a
// reaction time, then where it was a reaction ago moved straight on; out of view it is believed
// on that straight way for the memory's while, then forgotten. A bounce reaches the plan only a
// reaction after it was seen.

#include "game/autopilot/seen_baddie.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "game/autopilot/skill.hpp"

namespace rf::test {
namespace {

using game::autopilot::BaddieState;
using game::autopilot::SeenBaddie;
using game::autopilot::Skill;

constexpr double kFrame = 1.0 / 60.0;

class SeenBaddieOf : public testing::TestWithParam<const Skill*> {};

// Seen from t = 1 s, moving along +x at 3 units a second from x = 0, and out of view from t = 2 s.
std::optional<BaddieState> baddieAt(double t) {
    if (t < 1.0 || t >= 2.0) return std::nullopt;
    return BaddieState{{3.0f * static_cast<float>(t - 1.0), 5.0f}, {3.0f, 0.0f}, t};
}

TEST_P(SeenBaddieOf, ReachesThePlanAReactionAfterItIsSeenAndIsForgottenOutOfView) {
    const Skill& skill = *GetParam();
    SeenBaddie seen(skill);
    const double known = 1.0 + skill.reactionSeconds;
    const double forgotten = 2.0 + skill.reactionSeconds + skill.memorySeconds;
    for (int frame = 0; frame * kFrame < forgotten + 1.0; ++frame) {
        const double t = frame * kFrame;
        seen.look(t, baddieAt(t));
        const std::optional<BaddieState> believed = seen.believed(t);
        SCOPED_TRACE(testing::Message() << skill.name << " at " << t << " s");
        if (t < known - 1e-9 || t > forgotten + kFrame) {
            EXPECT_FALSE(believed);
            continue;
        }
        if (t < known + 1e-9 || (t > forgotten - kFrame && t <= forgotten + kFrame))
            continue;  // the edges' frames
        ASSERT_TRUE(believed);
        // Straight on at the speed seen: right while it goes straight, and on beyond the screen.
        EXPECT_NEAR(believed->position.x, 3.0f * static_cast<float>(t - 1.0), 1e-3f);
        EXPECT_NEAR(believed->position.y, 5.0f, 1e-6f);
    }
}

TEST_P(SeenBaddieOf, ABounceReachesThePlanOnlyAReactionLater) {
    const Skill& skill = *GetParam();
    SeenBaddie seen(skill);
    constexpr double kBounce = 1.0;
    for (int frame = 0; frame * kFrame < kBounce + 1.0; ++frame) {
        const double t = frame * kFrame;
        // From x = 0 along +x until the bounce at x = 3, then back along -x.
        const float x = t < kBounce ? 3.0f * static_cast<float>(t) : 3.0f - 3.0f * static_cast<float>(t - kBounce);
        const float vx = t < kBounce ? 3.0f : -3.0f;
        seen.look(t, BaddieState{{x, 0.0f}, {vx, 0.0f}, t});
        if (t < skill.reactionSeconds) continue;
        const std::optional<BaddieState> believed = seen.believed(t);
        ASSERT_TRUE(believed) << t;
        if (t < kBounce + skill.reactionSeconds - 1e-9) {
            EXPECT_GT(believed->velocity.x, 0.0f) << "the bounce known at " << t << " s, before the reaction";
        } else {
            EXPECT_LT(believed->velocity.x, 0.0f) << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Skills, SeenBaddieOf,
                         testing::Values(&game::autopilot::noviceSkill(), &game::autopilot::casualSkill()),
                         [](const testing::TestParamInfo<const Skill*>& info) {
                             return std::string(info.param->name);
                         });

}  // namespace
}  // namespace rf::test

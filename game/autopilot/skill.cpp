#include "game/autopilot/skill.hpp"

namespace rf::game::autopilot {
namespace {

constexpr Skill kExpert{.name = "expert"};

// A simple reaction to a sight takes a person about a quarter of a second, a new player more
// (300 ms); a moving thing left out of view is followed in the mind's eye for a second or two; a
// thumb on glass drifts a few degrees and swings past a sharp turn.
constexpr Skill kNovice{
    .name = "novice",
    .limited = true,
    .reactionSeconds = 0.30,
    .memorySeconds = 2.0,
    .aimNoiseDegrees = 6.0f,
    .aimDriftSeconds = 0.4,
    .overshootShare = 0.2f,
    .overshootSeconds = 0.3,
    .crumbleCaution = 3.0f,
    .hammerTrustSeconds = 1.2,
    .crossingGap = 5.0f,
};

constexpr Skill kCasual{
    .name = "casual",
    .limited = true,
    .reactionSeconds = 0.18,
    .memorySeconds = 3.5,
    .aimNoiseDegrees = 3.0f,
    .aimDriftSeconds = 0.5,
    .overshootShare = 0.1f,
    .overshootSeconds = 0.2,
    .crumbleCaution = 2.0f,
    .hammerTrustSeconds = 1.4,
    .crossingGap = 4.0f,
};

}  // namespace

const Skill& expertSkill() { return kExpert; }
const Skill& noviceSkill() { return kNovice; }
const Skill& casualSkill() { return kCasual; }

std::optional<Skill> skillNamed(std::string_view name) {
    for (const Skill* skill : {&kNovice, &kCasual, &kExpert}) {
        if (skill->name == name) return *skill;
    }
    return std::nullopt;
}

}  // namespace rf::game::autopilot

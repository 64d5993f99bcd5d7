#pragma once
// How well the bot plays. The expert knows every timer of the level and sees all of it at once.
// A person (novice, casual) plays from the screen alone, with a person's limits, each one of the
// constants below: a sight reaches the plan only after a reaction time; only what the camera shows
// clear of the interface is seen, and a moving thing out of view is remembered where it was last
// seen, moving straight on as it then moved, for a while; nothing is forecast beyond that (no
// bounce, no crumble timer: ground is known to go once it is seen dropping); the thumb's heading
// wavers and overshoots a turn; and the plan takes the nearest sensible line of poles, not the best.

#include <optional>
#include <string_view>

namespace rf::game::autopilot {

struct Skill {
    std::string_view name;
    // False for the expert, who forecasts everything and sees off the screen: none of the limits
    // below apply to it.
    bool limited = false;

    // From a thing appearing, moving or changing on the screen to the plan taking it in.
    double reactionSeconds = 0.0;
    // How long a moving thing out of view (the baddie, a saw) is still believed where it went.
    double memorySeconds = 0.0;
    // The thumb's heading drifts around the intended one: this much on average (a standard
    // deviation, in degrees), drifting over about this long.
    float aimNoiseDegrees = 0.0f;
    double aimDriftSeconds = 0.0;
    // A turn of more than kTurnDegrees first goes this share of the turn too far, and settles back
    // over about this long.
    float overshootShare = 0.0f;
    double overshootSeconds = 0.0;
    // Ground within this many units of a cube seen dropping is left alone: the crumble comes on.
    float crumbleCaution = 0.0f;
    // After a hammer is seen lifting again from a strike, the way under it is taken as clear for
    // this long; a hammer not yet seen striking is not walked under.
    double hammerTrustSeconds = 0.0;
    // Laying a fence across begins only with the baddie this far from the line on the pen's side
    // (or in the far half of a pen too shallow for that).
    float crossingGap = 0.0f;

    static constexpr float kTurnDegrees = 25.0f;
};

// Today's bot: all-knowing, exact.
[[nodiscard]] const Skill& expertSkill();
// A first-time player: slow to react, a short memory, a shaky thumb, wary of the crumble.
[[nodiscard]] const Skill& noviceSkill();
// A player who has played a few times: quicker, steadier.
[[nodiscard]] const Skill& casualSkill();

// "novice", "casual" or "expert"; none for any other name.
[[nodiscard]] std::optional<Skill> skillNamed(std::string_view name);

}  // namespace rf::game::autopilot

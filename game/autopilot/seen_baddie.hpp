#pragma once
// The baddie as a person knows it: where it was last seen, a reaction ago, moving straight on as
// it then moved. Out of view it is believed on that straight way for a while, then forgotten; a
// person does not work out its bounces.

#include <optional>

#include "game/autopilot/baddie_forecast.hpp"
#include "game/autopilot/reaction_queue.hpp"

namespace rf::game::autopilot {

struct Skill;

// `state` moved `seconds` on in a straight line.
[[nodiscard]] BaddieState movedStraight(const BaddieState& state, double seconds);

class SeenBaddie {
public:
    SeenBaddie() = default;
    explicit SeenBaddie(const Skill& skill);

    // What the eye takes in at `now`: the baddie as it is when it is on the screen, none otherwise.
    void look(double now, const std::optional<BaddieState>& inView);
    // Where the plan believes the baddie is at `now`, or none before it is first seen and once it
    // has been out of view for longer than the memory holds it.
    [[nodiscard]] std::optional<BaddieState> believed(double now) const;

private:
    double reaction_ = 0.0;
    double memory_ = 0.0;
    ReactionQueue<std::optional<BaddieState>> sights_;
    std::optional<BaddieState> last_;  // the latest sight of it that has reached the plan
    bool inView_ = false;              // as the plan last heard
};

}  // namespace rf::game::autopilot

/*
 * Keeps a delayed picture of the baddie: sights wait in a queue for the reaction time, and
 * `believed` carries the last one that arrived forward in a straight line to the present.
 */
#include "game/autopilot/seen_baddie.hpp"

#include "game/autopilot/skill.hpp"

namespace rf::game::autopilot {

BaddieState movedStraight(const BaddieState& state, double seconds) {
    BaddieState moved = state;
    moved.position += state.velocity * static_cast<float>(seconds);
    moved.time = state.time + seconds;
    return moved;
}

SeenBaddie::SeenBaddie(const Skill& skill)
    : reaction_(skill.reactionSeconds), memory_(skill.memorySeconds), sights_(skill.reactionSeconds) {}

void SeenBaddie::look(double now, const std::optional<BaddieState>& inView) {
    // An empty sight is queued too, so losing the baddie is noticed as late as seeing it. Pushing
    // before `arrive` lets a zero reaction time act at once.
    sights_.push(now, inView);
    sights_.arrive(now, [this](double, const std::optional<BaddieState>& sight) {
        inView_ = sight.has_value();
        if (sight) last_ = sight;
    });
}

std::optional<BaddieState> SeenBaddie::believed(double now) const {
    if (!last_) return std::nullopt;
    const double since = now - last_->time;
    // The sight of it leaving the screen reaches the plan a reaction after it left.
    if (!inView_ && since > reaction_ + memory_) return std::nullopt;
    return movedStraight(*last_, since);
}

}  // namespace rf::game::autopilot

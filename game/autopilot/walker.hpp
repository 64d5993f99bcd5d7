#pragma once
// Walks the farmer to a point: along a planned route, re-planned as the ground and the plan
// change, stopping short of a hazard's reach or the baddie's way until the way is clear, and
// stepping aside when standing still is not safe either.

#include <optional>
#include <vector>

#include "engine/core/vec2.hpp"
#include "game/autopilot/baddie_forecast.hpp"
#include "game/autopilot/route_planner.hpp"

namespace rf::game::autopilot {

class FieldView;
class TouchPilot;

class Walker {
public:
    enum class Progress { Walking, Waiting, Arrived, NoWay };

    // Heads for `target` this frame; `avoid` are the places the route keeps out of. A straight
    // walk skips the route planner (the way along a fence line, onto the slide).
    Progress walkTo(const FieldView& view, TouchPilot& finger, Vec2 target, const std::vector<Avoid>& avoid,
                    bool straight = false);
    // Stands still, or steps aside from what comes, keeping out of `avoid`.
    void hold(const FieldView& view, TouchPilot& finger, const std::vector<Avoid>& avoid);
    void forgetRoute() { route_.clear(); }

    // Where the baddie will be over the next seconds, as last forecast (empty off zone 2).
    [[nodiscard]] const std::vector<BaddieState>& baddiePath() const { return baddiePath_; }
    // Whether the farmer can be at `p` at `time` without a hazard, the baddie or a hole.
    [[nodiscard]] bool safeAt(const FieldView& view, Vec2 p, double time) const;

private:
    void forecastBaddie(const FieldView& view);
    // Seconds until walking along `direction` (or standing, for a zero one) first meets danger,
    // within the look-ahead; a huge number when it meets none.
    [[nodiscard]] double firstConflict(const FieldView& view, Vec2 p, double now, Vec2 direction) const;
    [[nodiscard]] std::optional<Vec2> escape(const FieldView& view, Vec2 p, double now, Vec2 preferred) const;

    std::vector<Avoid> avoid_;  // of the latest call
    std::vector<Vec2> route_;
    Vec2 routeTarget_;
    double routeAt_ = -1.0;
    int routeLevel_ = -1;
    std::vector<BaddieState> baddiePath_;
    double forecastAt_ = -1.0;
};

}  // namespace rf::game::autopilot

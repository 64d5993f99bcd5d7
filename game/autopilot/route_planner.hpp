#pragma once
// Routes across one zone's platform on a half-unit grid: the shortest walk at the farmer's speed
// over ground that will still stand when the farmer gets there, clear of the mowers' reach and
// of the places to keep away from (fence poles not meant to be touched). Moving hazards and the
// baddie are left to the pilot, which waits for them.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/vec2.hpp"
#include "game/autopilot/knowledge.hpp"

namespace rf::game::autopilot {

struct Avoid {
    Vec2 min;
    Vec2 max;

    [[nodiscard]] bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// The places to keep out of, but for those `p` is already in: walking out of a pole's reach
// touches nothing, only walking into one does.
[[nodiscard]] std::vector<Avoid> leavingFrom(const std::vector<Avoid>& avoid, Vec2 p);

class RoutePlanner {
public:
    static constexpr float kCell = 0.5f;
    static constexpr float kSpeed = 5.0f;  // units per second: 0.1 a physics step

    RoutePlanner(const GroundKnowledge& ground, const HazardKnowledge& hazards, std::vector<Avoid> avoid)
        : ground_(&ground), hazards_(&hazards), avoid_(std::move(avoid)) {}
    // Routes set out from `from`: the places it stands in are left out of those to avoid.

    // The corners of a route from `from` to `to` setting out at `start`, or none.
    [[nodiscard]] std::optional<std::vector<Vec2>> route(Vec2 from, Vec2 to, double start) const;
    // Whether the farmer may stand at `p` at `time` as far as the planner can tell.
    [[nodiscard]] bool open(Vec2 p, double time) const;
    // Whether the straight walk from `a` (at `start`) to `b` stays open.
    [[nodiscard]] bool clearLine(Vec2 a, Vec2 b, double start) const;

private:
    [[nodiscard]] std::optional<std::vector<Vec2>> routeFrom(Vec2 from, Vec2 to, double start) const;
    // The two steps of routeFrom: the cheapest way over the grid's open cells (their centres, the
    // last one `to` itself), then that way straightened into the corners of clear lines.
    [[nodiscard]] std::optional<std::vector<Vec2>> cellsOnWay(Vec2 from, Vec2 to, double start) const;
    [[nodiscard]] std::vector<Vec2> straightened(Vec2 from, const std::vector<Vec2>& cells, double start) const;

    const GroundKnowledge* ground_;
    const HazardKnowledge* hazards_;
    std::vector<Avoid> avoid_;
};

// Seconds the farmer takes along a route.
[[nodiscard]] double walkSeconds(Vec2 from, const std::vector<Vec2>& route);
// Where the farmer is `seconds` along a route from `from` (its end once it gets there).
[[nodiscard]] Vec2 pointAlong(Vec2 from, const std::vector<Vec2>& route, double seconds);

}  // namespace rf::game::autopilot

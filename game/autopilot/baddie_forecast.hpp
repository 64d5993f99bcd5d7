#pragma once
// Where the baddie will go: it slides without friction and rebounds from fence with no loss, so
// a point of its radius moving straight and reflecting from the walls of the pasture follows it
// closely for several seconds. The same walls answer the ring test: 24 horizontal rays, each
// meeting fence within 15 units.

#include <functional>
#include <vector>

#include "engine/core/vec2.hpp"
#include "game/autopilot/ground.hpp"

namespace rf {
class Scene;
}

namespace rf::game::autopilot {

class CrumbleForecast;

struct BaddieState {
    Vec2 position;
    Vec2 velocity;
    double time = 0.0;
    bool fallen = false;  // the ground under it dropped
};

class BaddieForecast {
public:
    static constexpr float kRadius = 0.6f;
    static constexpr double kStep = 0.02;

    // The walls: every box collider on the "Fence" layer, seen from above.
    void readWalls(Scene& scene);
    [[nodiscard]] const std::vector<Wall>& walls() const { return walls_; }

    // Walls that a plan adds at a given time (a fence being laid).
    using ExtraWalls = std::function<void(double time, std::vector<Wall>& out)>;

    // Moves `state` on to `until`, calling `visit` after every step; stops early when `visit`
    // returns false or the baddie falls.
    void run(BaddieState& state, double until, const CrumbleForecast* ground, const ExtraWalls& extra,
             const std::function<bool(const BaddieState&)>& visit) const;

    // The ring test at `p` against the walls and `extra` ones.
    [[nodiscard]] bool ringed(Vec2 p, const std::vector<Wall>& extra = {}) const;

private:
    std::vector<Wall> walls_;
};

}  // namespace rf::game::autopilot

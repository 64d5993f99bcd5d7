#pragma once
// When each cube of a zone's platform drops, from its crumble's settings and the time the zone
// started crumbling (the schedule the crumbling platform follows), so the bot knows which ground
// will still stand when it gets there.

#include <limits>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/vec2.hpp"
#include "game/autopilot/knowledge.hpp"

namespace rf {
class SceneObject;
}

namespace rf::game {
class PlatformCrumble;
}

namespace rf::game::autopilot {

inline constexpr double kNever = std::numeric_limits<double>::infinity();

class CrumbleForecast : public GroundKnowledge {
public:
    CrumbleForecast() = default;
    // Reads the platform's cubes and settings; the zone has not started yet.
    explicit CrumbleForecast(const PlatformCrumble& platform);

    [[nodiscard]] bool valid() const { return rows_ > 0; }
    // Notes which cubes have begun to fall by `now`; once a frame, before the queries. Only
    // cubes whose turn has come can fall, so only those are looked at.
    void observe(double now);
    // The zone started crumbling at `time` (or, for planning, is expected to then).
    void startAt(double time) { start_ = time; }
    [[nodiscard]] bool started() const { return start_ < kNever; }

    // Whether the ground at `p` (x, z in the world) still stands at `time`: over a cube that has
    // not dropped, with `margin` seconds to spare.
    [[nodiscard]] bool standsAt(Vec2 p, double time, double margin = 0.0) const override;
    // When the cube under `p` drops (kNever for one that never does; minus infinity off the
    // platform or for a cube already falling).
    [[nodiscard]] double dropTimeAt(Vec2 p) const;
    // The platform's extent on the ground.
    [[nodiscard]] Vec2 min() const override { return min_; }
    [[nodiscard]] Vec2 max() const override { return max_; }

private:
    [[nodiscard]] double scheduledDrop(int row, int column) const;
    [[nodiscard]] bool cellOf(Vec2 p, int& row, int& column) const;

    struct Cube {
        Vec2 centre;
        Ref<SceneObject> object;
        bool falling = false;  // as last observed
    };
    std::vector<Cube> cubes_;  // row by row
    int rows_ = 0;
    int columns_ = 0;
    Vec2 origin_;      // the centre of row 0, column 0
    Vec2 rowStep_;     // from one row's centres to the next
    Vec2 columnStep_;  // from one column's centres to the next
    Vec2 min_;
    Vec2 max_;
    int type_ = 0;
    double waitDrop_ = 0.0;
    double waitRow_ = 0.0;
    double waitColumn_ = 0.0;
    double start_ = kNever;
};

}  // namespace rf::game::autopilot

#pragma once
// A zone's ground as a person knows it: every cube stands until it is seen dropping (or seen gone,
// a hole where it stood), and the ground close to what has dropped is trusted only for the moment
// it takes to step off it, since the crumble comes on from there. No timer of the crumble is known.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/autopilot/knowledge.hpp"
#include "game/autopilot/reaction_queue.hpp"

namespace rf {
class SceneObject;
}

namespace rf::game {
class PlatformCrumble;
}

namespace rf::game::autopilot {

struct Skill;

class SeenGround final : public GroundKnowledge {
public:
    SeenGround() = default;
    SeenGround(const PlatformCrumble& platform, const Skill& skill);

    // Takes in the cubes the eye sees dropping or gone at `now`; once a frame.
    void look(double now, const Eye& eye);

    // A person knows no more of the future than of the present, but that the crumble spreads.
    [[nodiscard]] bool standsAt(Vec2 p, double time, double margin = 0.0) const override;
    [[nodiscard]] Vec2 min() const override { return min_; }
    [[nodiscard]] Vec2 max() const override { return max_; }

private:
    [[nodiscard]] int cellOf(Vec2 p) const;  // -1 off the platform

    struct Cube {
        Vec3 world;
        Ref<SceneObject> object;
        bool seenGoing = false;
        bool knownGone = false;  // the sight of it going has reached the plan
    };
    std::vector<Cube> cubes_;
    std::vector<int> grid_;  // cube index by cell, -1 for none
    int columns_ = 0;
    int rows_ = 0;
    Vec2 min_;
    Vec2 max_;
    float caution_ = 0.0f;
    double now_ = 0.0;
    ReactionQueue<std::size_t> going_;
};

}  // namespace rf::game::autopilot

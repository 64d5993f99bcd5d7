#pragma once
// Where the hazards of the level will be: a mower's spinning reach never moves; a saw slides on
// its fixed legs and a hammer strikes on its fixed beat, both followed from what the bot sees
// frame by frame so that the forecast keeps their phase.

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/vec2.hpp"
#include "game/autopilot/knowledge.hpp"

namespace rf {
class Scene;
class SceneObject;
}  // namespace rf

namespace rf::game {
class HammerRotate;
class MowerSpin;
class SawSidetoSide;
}  // namespace rf::game

namespace rf::game::autopilot {

// Whether a hammer's pivot shows it striking or lifting, not at rest.
[[nodiscard]] bool hammerAwayFromRest(const SceneObject& pivot);

class HazardForecast : public HazardKnowledge {
public:
    // The hazards under the given placement holders, first seen at `now`.
    void track(const SceneObject& placements, double now);
    void clear();
    // Follows the hazards' phases from what they show at `now`.
    void observe(double now);

    // Whether a farmer standing at `p` (x, z) at `time` is out of every hazard's reach, with
    // `margin` units to spare.
    [[nodiscard]] bool safe(Vec2 p, double time, float margin = 0.25f) const override;
    // Whether `p` lies in a mower's reach, which never moves.
    [[nodiscard]] bool underMower(Vec2 p, float margin = 0.25f) const override;

    struct Saw {
        Ref<SawSidetoSide> saw;
        Ref<SceneObject> carriage;
        float startX = 0.0f;
        float z = 0.0f;
        double firstLeg = 0.0;  // when its first leg began
    };
    struct Hammer {
        Ref<HammerRotate> hammer;
        Ref<SceneObject> pivot;
        Vec2 at;  // the pivot on the ground
        double firstStrike = 0.0;
        bool striking = false;  // seen away from rest in the last frame
    };
    struct Mower {
        Ref<MowerSpin> mower;
        Vec2 at;
    };

    [[nodiscard]] static float sawX(const Saw& saw, double time);
    [[nodiscard]] const std::vector<Saw>& saws() const { return saws_; }
    [[nodiscard]] const std::vector<Hammer>& hammers() const { return hammers_; }
    [[nodiscard]] const std::vector<Mower>& mowers() const { return mowers_; }

private:
    std::vector<Saw> saws_;
    std::vector<Hammer> hammers_;
    std::vector<Mower> mowers_;
};

}  // namespace rf::game::autopilot

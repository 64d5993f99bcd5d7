#pragma once
// What the bot's routes and steps ask of the level, whoever answers: the expert's forecasts
// (CrumbleForecast, HazardForecast) or what a person has seen of it (SeenGround, SeenHazards).

#include <functional>

#include "engine/core/math.hpp"
#include "engine/core/vec2.hpp"

namespace rf::game::autopilot {

// Whether a person sees a world point: on the screen and not under the interface.
using Eye = std::function<bool(const Vec3& world)>;

class GroundKnowledge {
public:
    virtual ~GroundKnowledge() = default;
    // Whether the ground at `p` (x, z in the world) is taken to stand at `time`, with `margin`
    // seconds to spare.
    [[nodiscard]] virtual bool standsAt(Vec2 p, double time, double margin = 0.0) const = 0;
    // The platform's extent on the ground.
    [[nodiscard]] virtual Vec2 min() const = 0;
    [[nodiscard]] virtual Vec2 max() const = 0;

protected:
    GroundKnowledge() = default;
    GroundKnowledge(const GroundKnowledge&) = default;
    GroundKnowledge& operator=(const GroundKnowledge&) = default;
};

class HazardKnowledge {
public:
    virtual ~HazardKnowledge() = default;
    // Whether a farmer standing at `p` (x, z) at `time` is taken to be out of every hazard's
    // reach, with `margin` units to spare.
    [[nodiscard]] virtual bool safe(Vec2 p, double time, float margin = 0.25f) const = 0;
    // Whether `p` lies in a mower's reach, which never moves.
    [[nodiscard]] virtual bool underMower(Vec2 p, float margin = 0.25f) const = 0;

protected:
    HazardKnowledge() = default;
    HazardKnowledge(const HazardKnowledge&) = default;
    HazardKnowledge& operator=(const HazardKnowledge&) = default;
};

}  // namespace rf::game::autopilot

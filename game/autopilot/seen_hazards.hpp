#pragma once
// The hazards as a person knows them, each from the moment it is first seen (a reaction later):
// a mower stays where it was seen; a saw is believed to slide on as it was last seen sliding, and
// once out of view for longer than the memory holds it, anywhere along its way; a hammer's cell is
// walked into only in the moment after it was seen lifting from a strike.

#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/autopilot/knowledge.hpp"
#include "game/autopilot/reaction_queue.hpp"

namespace rf {
class SceneObject;
}

namespace rf::game::autopilot {

class HazardForecast;
struct Skill;

class SeenHazards final : public HazardKnowledge {
public:
    SeenHazards() = default;
    // The hazards the forecast tracks, none of them seen yet.
    SeenHazards(const HazardForecast& hazards, const Skill& skill);

    // Takes in what the eye sees of them at `now`; once a frame.
    void look(double now, const Eye& eye);

    [[nodiscard]] bool safe(Vec2 p, double time, float margin = 0.25f) const override;
    [[nodiscard]] bool underMower(Vec2 p, float margin = 0.25f) const override;

private:
    struct Glimpse {
        enum class Kind { Mower, Saw, SawLeft, Hammer };
        Kind kind = Kind::Mower;
        std::size_t index = 0;
        float x = 0.0f;         // a saw's blade
        bool striking = false;  // a hammer
    };
    struct SawSight {
        double time = 0.0;
        float x = 0.0f;
    };
    struct Mower {
        Vec2 at;
        Vec3 world;
        bool seen = false;
        bool known = false;
    };
    struct Saw {
        Ref<SceneObject> carriage;
        float z = 0.0f;
        bool inSight = false;  // on the screen last frame
        bool inView = false;   // as the plan last heard
        std::optional<SawSight> last;
        std::optional<SawSight> before;
    };
    struct Hammer {
        Ref<SceneObject> pivot;
        Vec2 at;
        std::optional<bool> strikingSeen;  // as the eye last saw it
        bool known = false;
        bool striking = false;   // as the plan last heard
        double liftedAt = -1e9;  // when it was last seen back at rest from a strike
    };

    void take(double seenAt, const Glimpse& glimpse);
    [[nodiscard]] bool sawSafe(const Saw& saw, Vec2 p, double time, float margin) const;

    double now_ = 0.0;
    double reaction_ = 0.0;
    double memory_ = 0.0;
    double hammerTrust_ = 0.0;
    std::vector<Mower> mowers_;
    std::vector<Saw> saws_;
    std::vector<Hammer> hammers_;
    ReactionQueue<Glimpse> glimpses_;
};

}  // namespace rf::game::autopilot

#pragma once
// What a person playing has seen of the level: only what the camera shows clear of the
// interface, each sight reaching the plan a reaction time after it was on the screen. The fixed
// field (rails, poles, the platforms' extent) is known, as a player who has looked at it once
// knows it; the rest is the ground, the hazards, the fence pickups and the baddie as seen.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/ref.hpp"
#include "game/autopilot/seen_baddie.hpp"
#include "game/autopilot/seen_ground.hpp"
#include "game/autopilot/seen_hazards.hpp"
#include "game/autopilot/skill.hpp"

namespace rf {
class Camera;
class Engine;
}  // namespace rf

namespace rf::game {
class PickupFence;
class PlatformCrumble;
}  // namespace rf::game

namespace rf::game::autopilot {

struct FencePickup;

class Sight {
public:
    // Throws std::runtime_error when the scene has no main camera to see through.
    Sight(Engine& engine, const Skill& skill);

    // A new level: nothing of it seen yet.
    void readLevel(const PlatformCrumble& one, const PlatformCrumble& two, const HazardForecast& hazards,
                   const std::vector<FencePickup>& pickups);
    // What the screen shows at `now` (the baddie where it stands, if there is one); once a frame.
    void look(double now, const std::optional<BaddieState>& baddie, const Vec3& baddieCentre);

    [[nodiscard]] const GroundKnowledge& ground(int zone) const {
        return ground_[static_cast<std::size_t>(zone - 1)];
    }
    [[nodiscard]] const HazardKnowledge& hazards() const { return hazards_; }
    [[nodiscard]] std::optional<BaddieState> baddie(double now) const { return baddie_.believed(now); }
    [[nodiscard]] bool knows(const FencePickup& pickup) const;

    // Whether the player sees `world` now.
    [[nodiscard]] bool sees(const Vec3& world) const;

private:
    struct SeenPickup {
        const PickupFence* pickup = nullptr;
        Vec3 world;
        bool seen = false;
        bool known = false;
    };

    Engine* engine_;
    const Camera* camera_;
    Skill skill_;
    std::array<SeenGround, 2> ground_;
    SeenHazards hazards_;
    SeenBaddie baddie_;
    std::vector<SeenPickup> pickups_;
    ReactionQueue<std::size_t> pickupSights_;
};

}  // namespace rf::game::autopilot

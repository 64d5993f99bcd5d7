#pragma once
// The level as the bot sees it, read from the scene: the farmer and the game's flags, both
// platforms with their crumble forecasts, the hazards, the fence pickups, the poles, the walls
// of fence and the baddie. Read again whenever a level is laid out. For a skill with a person's
// limits, the ground, the hazards, the pickups and the baddie are what its sight has taken in.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/vec2.hpp"
#include "game/autopilot/baddie_forecast.hpp"
#include "game/autopilot/crumble_forecast.hpp"
#include "game/autopilot/hazard_forecast.hpp"
#include "game/autopilot/route_planner.hpp"
#include "game/autopilot/skill.hpp"

namespace rf {
class Engine;
class SceneObject;
}  // namespace rf

namespace rf::game {
class BaddieBounce;
class GameManager;
class LevelLoader;
class PickupFence;
class PlayerController;
}  // namespace rf::game

namespace rf::game::autopilot {

struct FencePickup {
    Ref<PickupFence> pickup;
    Vec2 at;
    int zone = 1;
};

struct Pole {
    Ref<SceneObject> object;
    Vec2 at;
    Avoid reach;  // where the farmer's centre touches its trigger
};

// Two poles facing each other across the pasture.
struct PoleLine {
    Pole left;
    Pole right;
    [[nodiscard]] float z() const { return left.at.y; }
};

class Sight;

class FieldView {
public:
    // Throws std::runtime_error when the scene lacks the game's objects.
    explicit FieldView(Engine& engine, const Skill& skill = expertSkill());
    ~FieldView();
    FieldView(const FieldView&) = delete;
    FieldView& operator=(const FieldView&) = delete;

    // Follows the scene; a new level is read once its platforms have found their cubes.
    void refresh();
    [[nodiscard]] bool ready() const { return ready_; }
    // Counts up with every level the view has read.
    [[nodiscard]] int levelSerial() const { return serial_; }

    [[nodiscard]] double now() const;
    [[nodiscard]] PlayerController& farmer() const { return *farmer_; }
    [[nodiscard]] GameManager& manager() const { return *manager_; }
    [[nodiscard]] Vec2 farmerAt() const;
    // 1 on zone 1 (or on the way down the slide), 2 once past the slide's end.
    [[nodiscard]] int farmerZone() const;

    // The crumble's schedule and the hazards' beat, which only the expert reads.
    [[nodiscard]] const CrumbleForecast& crumble(int zone) const {
        return ground_[static_cast<std::size_t>(zone - 1)];
    }
    [[nodiscard]] const HazardForecast& hazardForecast() const { return hazards_; }
    // What the bot knows of the ground and the hazards: the forecasts, or what it has seen.
    [[nodiscard]] const GroundKnowledge& ground(int zone) const;
    [[nodiscard]] const HazardKnowledge& hazards() const;
    [[nodiscard]] const BaddieForecast& fence() const { return fence_; }
    // Whether the baddie's way is forecast with its bounces (the expert) or guessed straight on.
    [[nodiscard]] bool forecastsBounces() const { return !sight_; }
    [[nodiscard]] const std::vector<FencePickup>& pickups() const { return pickups_; }
    // Whether the bot knows of the pickup: always for the expert, once seen for a person.
    [[nodiscard]] bool knows(const FencePickup& pickup) const;
    [[nodiscard]] const std::vector<PoleLine>& poleLines() const { return lines_; }
    // Every pole's reach, for routes that must not touch one.
    [[nodiscard]] std::vector<Avoid> poleReaches(const Pole* except1 = nullptr,
                                                 const Pole* except2 = nullptr) const;

    [[nodiscard]] BaddieBounce* baddie() const;
    // Where the bot takes the baddie to be now: where it is, or where a person believes it is.
    [[nodiscard]] std::optional<BaddieState> baddieState() const;

    // The far end of zone 1, where the slide begins.
    [[nodiscard]] Vec2 slideEntry() const;

private:
    void readLevel();
    [[nodiscard]] std::optional<BaddieState> baddieAsItIs() const;

    Engine* engine_;
    PlayerController* farmer_ = nullptr;
    GameManager* manager_ = nullptr;
    LevelLoader* loader_ = nullptr;
    Ref<SceneObject> platform1_;
    bool ready_ = false;
    int serial_ = 0;
    bool zone1Started_ = false;
    bool zone2Started_ = false;
    std::size_t panelsSeen_ = 0;
    std::array<CrumbleForecast, 2> ground_;
    HazardForecast hazards_;
    BaddieForecast fence_;
    std::vector<FencePickup> pickups_;
    std::vector<PoleLine> lines_;
    std::unique_ptr<Sight> sight_;  // none for the expert
};

}  // namespace rf::game::autopilot

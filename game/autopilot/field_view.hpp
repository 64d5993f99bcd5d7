#pragma once
// The level as the bot sees it, read from the scene: the farmer and the game's flags, both
// platforms with their crumble forecasts, the hazards, the fence pickups, the poles, the walls
// of fence and the baddie. Read again whenever a level is laid out.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/vec2.hpp"
#include "game/autopilot/baddie_forecast.hpp"
#include "game/autopilot/crumble_forecast.hpp"
#include "game/autopilot/hazard_forecast.hpp"
#include "game/autopilot/route_planner.hpp"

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

class FieldView {
public:
    // Throws std::runtime_error when the scene lacks the game's objects.
    explicit FieldView(Engine& engine);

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

    [[nodiscard]] const CrumbleForecast& ground(int zone) const { return ground_[static_cast<std::size_t>(zone - 1)]; }
    [[nodiscard]] const HazardForecast& hazards() const { return hazards_; }
    [[nodiscard]] const BaddieForecast& fence() const { return fence_; }
    [[nodiscard]] const std::vector<FencePickup>& pickups() const { return pickups_; }
    [[nodiscard]] const std::vector<PoleLine>& poleLines() const { return lines_; }
    // Every pole's reach, for routes that must not touch one.
    [[nodiscard]] std::vector<Avoid> poleReaches(const Pole* except1 = nullptr, const Pole* except2 = nullptr) const;

    [[nodiscard]] BaddieBounce* baddie() const;
    [[nodiscard]] std::optional<BaddieState> baddieState() const;

    // The far end of zone 1, where the slide begins.
    [[nodiscard]] Vec2 slideEntry() const;

private:
    void readLevel();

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
};

}  // namespace rf::game::autopilot

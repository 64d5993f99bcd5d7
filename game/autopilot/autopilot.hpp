#pragma once
// The bot that plays the real game through the finger only. Before each frame it reads the
// scene (the farmer, the panels, pickups, hazards and their phases, poles, the baddie, the cubes
// still standing) and says what the finger does: it taps to play, collects fence on zone 1 and
// rides the slide, collects more on zone 2 when it has little, lays fence from pole to pole to
// close the baddie in, and taps the next-level (or replay) button. How much it knows and how
// well it steers is its skill: the expert knows every timer, a person plays from the screen.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/autopilot/fence_planner.hpp"
#include "game/autopilot/nearest_line_planner.hpp"
#include "game/autopilot/skill.hpp"
#include "game/autopilot/thumb.hpp"
#include "game/autopilot/touch_pilot.hpp"
#include "game/autopilot/walker.hpp"

namespace rf {
class Engine;
class SceneObject;
}  // namespace rf

namespace rf::game::autopilot {

class FieldView;

class Autopilot {
public:
    // Throws std::runtime_error when the scene is not the game's. A person's skill wavers as
    // `seed` draws it, so a run repeats exactly.
    explicit Autopilot(Engine& engine, const Skill& skill = expertSkill(), std::uint64_t seed = 1);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    void setScreen(int width, int height);
    // Whether to tap the cleared and failed panels' buttons (a run of one level does not).
    void setPlaysOn(bool playsOn) { playsOn_ = playsOn; }

    // The finger's events for the coming frame; call right before Engine::frame.
    [[nodiscard]] std::vector<TouchEvent> think();

    // What the bot is doing, for a demo's caption and for tests.
    [[nodiscard]] const std::string& doing() const { return doing_; }
    // Where the bot takes the baddie to be, for tests: none when it does not know.
    [[nodiscard]] std::optional<Vec2> baddieBelievedAt() const;

private:
    enum class PenStep { Plan, Approach, Hold, Cross, AwaitRing };

    void onPanel(const SceneObject& panel);
    void onZone1();
    void onZone2();
    void collect(int zone);
    void pen();
    // The steps of pen(): to the plan's approach point and holding there until it is time to go;
    // along the line from pole to pole; then waiting for the ring.
    void approachLine(double now);
    void crossLine(double now, bool laying);
    void awaitRing(double now);
    [[nodiscard]] std::optional<Vec2> nextPickup(int zone) const;
    [[nodiscard]] bool landingClear() const;
    [[nodiscard]] std::optional<FencePlan> choosePlan() const;
    // What standing still keeps out of: the poles, on zone 2.
    [[nodiscard]] std::vector<Avoid> holdAvoid() const;
    void newLevel();

    Skill skill_;
    std::unique_ptr<FieldView> view_;
    std::optional<Thumb> thumb_;  // a person's
    TouchPilot finger_;
    Walker walker_;
    FencePlanner planner_;
    NearestLinePlanner nearestLine_;
    bool playsOn_ = true;
    std::string doing_ = "waiting";
    int level_ = -1;

    double panelSeenAt_ = -1.0;
    std::optional<Vec2> target_;
    double targetChosenAt_ = -1.0;
    bool ontoSlide_ = false;
    double slideWaitFrom_ = -1.0;
    double nextLandingCheck_ = 0.0;
    bool landingClear_ = false;

    PenStep step_ = PenStep::Plan;
    std::optional<FencePlan> plan_;
    double planAt_ = -1.0;
    double ringDeadline_ = 0.0;
    bool laying_ = false;
    bool onLine_ = false;
    std::vector<std::size_t> laid_;
};

}  // namespace rf::game::autopilot

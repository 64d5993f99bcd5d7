#pragma once
// Marks the poles that fence can start from: while the farmer carries fence on zone 2 and is not
// laying, each pole whose ground still stands shows its marker (a ring on the ground that throbs
// and an arrow bobbing above the pole). On zone 2's pole holder; each pole's marker is its child
// "Marker", with the children "Ring" and "Arrow".

#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace rf {
class SceneObject;
}

namespace rf::game {

class GameManager;
class PlayerController;

class PoleMarkers : public ComponentOf<PoleMarkers> {
public:
    static constexpr std::string_view kTypeName = "PoleMarkers";
    // A pole's ground is the cube this far into the pasture from it, where the farmer meets its
    // trigger; gone once that cube has dropped this far.
    static constexpr float kGroundInset = 1.5f;
    static constexpr float kDroppedBy = 0.3f;
    static constexpr float kArrowBob = 0.25f;
    static constexpr float kRingThrob = 0.12f;
    static constexpr float kBeatsPerSecond = 1.5f;

    void describe(FieldVisitor& fields) override;

    [[nodiscard]] bool shown() const { return shown_; }

    // Scene fields.
    Ref<GameManager> manager;
    Ref<PlayerController> player;

protected:
    void onFirstFrame() override;
    void onFrame(float dt) override;

private:
    struct Marked {
        Ref<SceneObject> pole;
        Ref<SceneObject> marker;
        Ref<SceneObject> ring;
        Ref<SceneObject> arrow;
        float arrowRestY = 0.0f;
        Ref<SceneObject> ground;  // the cube under the pole's reach on the current platform
    };

    [[nodiscard]] bool wanted() const;
    // Finds each pole's ground cube on zone 2's newest platform, once per platform.
    void findGround();
    [[nodiscard]] bool standing(const Marked& pole) const;
    void animate(Marked& pole) const;

    std::vector<Marked> poles_;
    Ref<SceneObject> platform_;  // the platform the ground cubes belong to
    float beat_ = 0.0f;
    bool shown_ = false;
};

}  // namespace rf::game

#pragma once
// The fence count above the farmer warns when the fence left will not reach the pole opposite:
// on zone 2 it turns red, throbs and sounds once, for as long as the fence carried is no more
// than the panels still to lay (the panel that uses the last section fails the level). While
// laying, the panels are those from the last panel's end to the pole opposite the start pole;
// before, those of the shortest fence from a pole to its opposite. On the farmer, so that it
// follows the laying while the count is hidden (on the slide, after a kick).

#include <string_view>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/guide/fence_crossing.hpp"

namespace rf {
class SceneObject;
class Text3D;
}  // namespace rf

namespace rf::game {

class PlayerController;

class FenceCountWarning : public ComponentOf<FenceCountWarning> {
public:
    static constexpr std::string_view kTypeName = "FenceCountWarning";
    static constexpr float kThrobScale = 0.35f;
    static constexpr float kThrobSeconds = 0.6f;

    void describe(FieldVisitor& fields) override;

    [[nodiscard]] bool warning() const { return warning_; }
    // The panels still to lay that the warning weighs the fence against; −1 when none applies.
    [[nodiscard]] int panelsNeeded() const { return needed_; }

    // Scene fields.
    Ref<PlayerController> player;
    Ref<SceneObject> poles;  // zone 2's poles
    Ref<Text3D> label;
    Color warningColour{1.0f, 0.29f, 0.23f, 1.0f};

protected:
    void onFirstFrame() override;
    void onFrame(float dt) override;

private:
    [[nodiscard]] int panelsStillNeeded() const;
    void setWarning(bool on);

    FenceCrossing crossing_;
    Color restingColour{};
    int shortestCrossing_ = -1;
    int needed_ = -1;
    bool warning_ = false;
    float throb_ = 0.0f;
};

}  // namespace rf::game

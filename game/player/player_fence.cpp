// Fence laying: touching a pole while carrying fence starts it, a panel follows the farmer each
// time it is fenceDistance from the last panel's end, touching a pole again ends it with a last
// panel up to that pole, and the panel that uses the last section fails the level.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/required.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/ui/text_3d.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_sounds.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_fence_stack.hpp"

namespace rf::game {
namespace {

// The unsigned angle between two points taken as vectors from the world origin, 0 to 180
// degrees; 0 when either is the origin itself.
float angleFromOrigin(const Vec3& a, const Vec3& b) {
    const float lengths = a.length() * b.length();
    if (lengths < 1e-15f) return 0.0f;
    return std::acos(std::clamp(dot(a, b) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

}  // namespace

void PlayerController::CollectFence(int qty) {
    fenceSections += qty;
    required(tmpFenceQty).setText(std::to_string(fenceSections));
    required(stack).SetFenceAmount(fenceSections);
    // Large counts lift the label a step per ten sections above 80, so it clears the pile.
    float height = fenceQtyStartY;
    if (fenceSections > kLabelRiseAbove) {
        height += static_cast<float>((fenceSections - kLabelRiseAbove) / kLabelRiseStep) * kLabelRisePerStep;
    }
    required(goOverHeadQty).transform().setLocalPosition({0.0f, height, 0.0f});
    engine().trace().event("fence").field("count", fenceSections);
}

void PlayerController::onTriggerEnter(Collider& other) {
    const SceneObject& touched = other.object();
    if (touched.layer() != layerFencePoles) return;  // slides, pickups and hazards act themselves
    const Vec3 pole = touched.transform().position();
    const Vec3 poleAtFarmerHeight{pole.x, transform().position().y, pole.z};
    if (fenceMode) {
        setFenceMode(false);
        playSound(engine(), GameSound::FenceEnd);
        if (distance(fencePanelStart, poleAtFarmerHeight) >= fenceDistance) {
            (void)MakeFencePanel(fencePanelStart, pole);
        }
        startSequence(MoveChickenWireToCarry());
        return;
    }
    if (fenceSections < 1) return;
    fencePanelStart = poleAtFarmerHeight;
    fencePanelStartRotY = touched.transform().localEulerAngles().y;
    skipFirstPanel = kPanelsSkippedAtPole;
    setFenceMode(true);
    playSound(engine(), GameSound::FenceStart);
    startSequence(MoveChickenWireToUnroll());
}

// Runs every frame, controls frozen or not: a farmer still laying when the level was reset finds
// no fence at its first far-enough frame and stops laying then.
void PlayerController::layFenceCheck() {
    if (!fenceMode) return;
    const Vec3 here = transform().position();
    if (distance(fencePanelStart, here) < fenceDistance) return;
    // The start point stays: the next far-enough frame counts again.
    if (skipFirstPanel >= 1) {
        --skipFirstPanel;
        return;
    }
    if (!MakeFencePanel(fencePanelStart, here)) {
        setFenceMode(false);
        startSequence(MoveChickenWireToCarry());
    }
}

bool PlayerController::MakeFencePanel(const Vec3& start, const Vec3& end) {
    if (fenceSections < 1) return false;
    // Turned a quarter from the heading the farmer had at the previous panel (the pole's own yaw
    // for the first), plus the angle between the two ends seen from the origin.
    const float yaw = angleFromOrigin(start, end) + (fencePanelStartRotY + kPanelTurnDegrees);
    const Vec3 root = transform().position();
    const Vec3 middle{(start.x + end.x) * 0.5f, root.y + kPanelRise, (start.z + end.z) * 0.5f};
    SceneObject& panel = scene().instantiate(required(prefabFence), middle, Quat::identity());
    panel.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
    fencePanelStartRotY = transform().localEulerAngles().y;
    fencePanelStart = root;
    panel.setParent(&required(goFenceHolder), true);

    --fenceSections;
    required(stack).SetFenceAmount(fenceSections);
    required(tmpFenceQty).setText(std::to_string(fenceSections));
    engine()
        .trace()
        .event("panel_laid")
        .field("x", static_cast<double>(middle.x))
        .field("z", static_cast<double>(middle.z))
        .field("yaw", static_cast<double>(wrapDegrees360(yaw)))
        .field("sections", fenceSections);
    playSound(engine(), GameSound::PanelLaid);
    engine().trace().event("fence").field("count", fenceSections);
    if (fenceSections == 0) required(manager).LevelFailed(FailureCause::LastFenceSection);
    return true;
}

void PlayerController::setFenceMode(bool on) {
    if (fenceMode != on) engine().trace().event("fence_mode").field("on", on);
    fenceMode = on;
}

// Both set their mode whatever the mode is by then.
Sequence PlayerController::MoveChickenWireToUnroll() {
    co_await wait(kChickenWireDelay);
    SetPlayerAnimation(PlayerAnimationMode::MakingFence);
}

Sequence PlayerController::MoveChickenWireToCarry() {
    co_await wait(kChickenWireDelay);
    SetPlayerAnimation(PlayerAnimationMode::Walking);
}

}  // namespace rf::game

#include "game/player/player_controller.hpp"

#include <cassert>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/required.hpp"
#include "engine/fx/animation_controller.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/text_3d.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/camera_follow.hpp"
#include "game/player/player_fence_stack.hpp"

namespace rf::game {

void PlayerController::describe(FieldVisitor& fields) {
    field(fields, "manager", manager, FieldRule::required());
    field(fields, "anim", anim, FieldRule::required());
    field(fields, "goJoystick", goJoystick, FieldRule::requiredCarrying<OnScreenJoystick>());
    field(fields, "moveDampening", moveDampening, FieldRule::awayFromZero(1e-3));
    field(fields, "fenceSections", fenceSections);
    field(fields, "fenceDistance", fenceDistance);
    field(fields, "prefabFence", prefabFence, FieldRule::requiredTemplate());
    field(fields, "goChickenWireBundle", goChickenWireBundle, FieldRule::required());
    field(fields, "tmpFenceQty", tmpFenceQty, FieldRule::required());
    field(fields, "rb", rb, FieldRule::required());
    field(fields, "goPlayer", goPlayer, FieldRule::required());
    field(fields, "goPlayerMesh", goPlayerMesh, FieldRule::required());
    field(fields, "goShadowSpot", goShadowSpot, FieldRule::required());
    field(fields, "goGroundCheck1", goGroundCheck1, FieldRule::required());
    field(fields, "goGroundCheck2", goGroundCheck2, FieldRule::required());
    field(fields, "cameraFollow", cameraFollow, FieldRule::required());
    field(fields, "stack", stack, FieldRule::required());
    field(fields, "goOverHeadQty", goOverHeadQty, FieldRule::required());
    // The laid panels, which the level loader removes with everything else in it.
    field(fields, "goFenceHolder", goFenceHolder, FieldRule::requiredHolding(Holding::Nothing));
    // The farmer falls through the floor by widening and switching off its own capsule.
    fields.visitConsistency([this]() -> std::string {
        if (object().getComponent<CapsuleCollider>() != nullptr) return "";
        return "PlayerController needs a capsule collider on its own object \"" + object().name() + "\"";
    });
}

// Replaces the pointer tracker's own start: the farmer never needs the screen density.
void PlayerController::onFirstFrame() {
    playerStartY = required(goPlayer).transform().localPosition().y;
    fenceQtyStartY = required(goOverHeadQty).transform().localPosition().y;
    const LayerTable& layers = scene().layers();
    // layerOf gives one layer's index, compared with an object's layer(); mask gives a set of
    // bits, which is why it can be inverted below.
    layerFencePoles = layers.layerOf("FencePoles");
    layerNotFloor = ~layers.mask({"Floor"});
    layerPlatform = layers.mask({"Platform"});
    layerBaddie = layers.layerOf("Baddie");
    required(tmpFenceQty).setText(std::to_string(fenceSections));
    startMeshScale = required(goPlayerMesh).transform().localScale();
    playerStartPos = transform().position();
    startRadius = capsule().radius();
}

void PlayerController::PlayerReset() {
    setPlaybackSpeed(1.0f);
    fenceSections = 0;
    required(tmpFenceQty).setText("0");
    SceneObject& label = required(goOverHeadQty);
    label.transform().setLocalPosition({0.0f, fenceQtyStartY, 0.0f});
    label.setActive(true);
    required(stack).SetFenceAmount(fenceSections);
    capsule().setEnabled(true);
    SetPlayerAnimation(PlayerAnimationMode::Stop);
    required(cameraFollow).StartFollow();
    required(goPlayerMesh).transform().setLocalScale(startMeshScale);
    required(goChickenWireBundle).setActive(true);
    slideToLevel2 = false;
    kicked = false;
    transform().setPosition(playerStartPos);
    capsule().setRadius(startRadius);
    transform().setRotation(Quat::identity());
    // A fall or a kick leaves the body moving; carried into the new level, that motion would
    // throw the farmer off its start cell.
    RigidBody& body = required(rb);
    body.setVelocity(Vec3::zero());
    body.setAngularVelocity(Vec3::zero());
    // A slide is over with the level: the slide volume the farmer is taken out of never hears
    // it leave and a stand-up still running stops, so zone 2 starts only when the farmer gets
    // off the slide in the new level.
    body.leaveTriggersQuietly();
    ++resets;
    required(stack).ResetStack();
}

void PlayerController::setPlaybackSpeed(float speed) { required(anim).speed = speed; }

CapsuleCollider& PlayerController::capsule() const {
    auto* collider = object().getComponent<CapsuleCollider>();
    assert(collider != nullptr && "the farmer's root needs a capsule collider");
    return *collider;
}

// While this is true, onFrame lets go of the joystick even if the pointer is still down.
bool PlayerController::controlsFrozen() const { return required(manager).FreezeControls; }

}  // namespace rf::game

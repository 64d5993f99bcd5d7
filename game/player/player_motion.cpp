// The physics step (walking, turning, noticing the edge of the platform) and the blob shadow.

#include <cassert>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/required.hpp"
#include "engine/fx/animation_controller.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/flow/game_sounds.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {
namespace {

const PhysicsWorld& physics(Engine& engine) {
    const auto* world = engine.subsystem<PhysicsWorld>();
    assert(world != nullptr && "the engine needs a physics world");
    return *world;
}

}  // namespace

// Moves the farmer by movingDirection once per physics step, with no time factor, so walking speed
// depends on the step rate. pressJoystick fills that vector during the frame; here it counts only
// while the joystick is held.
void PlayerController::onPhysicsStep() {
    if (isControllable(currentAnimMode)) {
        const OnScreenJoystick* steering = namedJoystick();
        if (steering != nullptr && steering->held()) {
            setPlaybackSpeed(steering->handleDistance() * kFullSpeedPlayback);
            Transform& root = transform();
            // The look-ahead factor only pushes the target further along the same heading; it does
            // not change the distance walked.
            root.lookAt(root.position() + movingDirection * kLookAheadSteps, Vec3::up());
            root.setPosition(root.position() + movingDirection);
            SetPlayerAnimation(PlayerAnimationMode::Walking);
        } else {
            // Zero speed freezes the animation while nobody steers.
            setPlaybackSpeed(0.0f);
            SetPlayerAnimation(PlayerAnimationMode::Stop);
        }
    } else {
        setPlaybackSpeed(1.0f);
    }
    // Only a walking farmer can step off the edge; standing over a gap is left alone.
    if (currentAnimMode == PlayerAnimationMode::Walking) probeGround();
}

// Casts down from two points, and one hit is enough to keep the farmer up; the fall starts only
// when both miss.
void PlayerController::probeGround() {
    const PhysicsWorld& world = physics(engine());
    const Vec3 down = -Vec3::up();
    const bool underFirst =
        world.raycast(required(goGroundCheck1).transform().position(), down, kGroundProbeLength, layerNotFloor)
            .has_value();
    const bool underSecond =
        world.raycast(required(goGroundCheck2).transform().position(), down, kGroundProbeLength, layerNotFloor)
            .has_value();
    if (underFirst || underSecond) return;

    log::info("FLOOR DETECTED so falling");
    // The Falling pose keeps the current playback speed, which a barely pushed joystick may have
    // left near zero.
    setPlaybackSpeed(1.0f);
    // Sound and sequence depend on the mode change being accepted. Once the mode is Falling,
    // onPhysicsStep no longer probes, so one fall does not start them again.
    if (SetPlayerAnimation(PlayerAnimationMode::Falling)) {
        playSound(engine(), GameSound::Fall);
        startSequence(FallOffPlatform());
    }
}

void PlayerController::onAfterFrame() { placeShadow(); }

void PlayerController::placeShadow() {
    SceneObject& shadow = required(goShadowSpot);
    // Starts above the farmer's position, so that ground level with it is still in the ray's path.
    const Vec3 origin = required(goPlayer).transform().position() + Vec3{0.0f, kShadowProbeRise, 0.0f};
    const auto hit = physics(engine()).raycast(origin, -Vec3::up(), kShadowProbeLength, layerPlatform);
    if (!hit) {
        // With no platform in reach there is nothing to cast the shadow on; the next hit shows it
        // again.
        shadow.setActive(false);
        return;
    }
    shadow.transform().setPosition(hit->point + Vec3{0.0f, kShadowLift, 0.0f});
    if (!shadow.activeSelf()) shadow.setActive(true);
}

}  // namespace rf::game

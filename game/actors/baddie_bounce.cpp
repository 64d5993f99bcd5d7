/*
 * Launches the baddie on its first frame, then reacts from three sides: collisions nudge and turn
 * it, physics steps run the ring test, and HitPlayer starts the kick sequence. The mode and the
 * kick latch link them: a rebound counts only while the mode is Running and no kick has begun. The
 * first frame must come before the rest, since it fills in the fence mask, the player layer, the
 * body and the manager that they read.
 */
#include "game/actors/baddie_bounce.hpp"

#include <cassert>
#include <cmath>
#include <cstddef>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/required.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/fx/animation_controller.hpp"
#include "engine/fx/feedback_player.hpp"
#include "engine/fx/trail_renderer.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_sounds.hpp"
#include "game/levels/level_loader.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_fence_stack.hpp"

namespace rf::game {
namespace {

constexpr Vec3 kRingRiseOffset{0.0f, BaddieBounce::kRingRise, 0.0f};

[[nodiscard]] std::string_view nameOf(BaddieAnimationMode mode) {
    // A negative mode turns into a huge index in this cast, so it too fails the bound check and
    // reads as "?".
    const auto index = static_cast<std::size_t>(mode);
    return index < kBaddieAnimationModeNames.size() ? kBaddieAnimationModeNames[index] : "?";
}

// Game time must never stay slowed: a kick sequence that ends before its step 5 (its baddie
// destroyed or deactivated, e.g. by a level load) puts the time scale back to 1 as its frame goes.
class TimeScaleRestore {
public:
    explicit TimeScaleRestore(Engine& engine) : engine_(&engine) {}
    TimeScaleRestore(const TimeScaleRestore&) = delete;
    TimeScaleRestore& operator=(const TimeScaleRestore&) = delete;
    ~TimeScaleRestore() {
        if (armed_) engine_->setTimeScale(1.0f);
    }
    // Step 5 restored it itself.
    void disarm() { armed_ = false; }

private:
    Engine* engine_;
    bool armed_ = true;
};

}  // namespace

void BaddieBounce::describe(FieldVisitor& fields) {
    enumField(fields, "startDirection", startDirection, kBaddieBounceStartDirectionNames);
    field(fields, "minStartSpeed", minStartSpeed);
    field(fields, "maxStartSpeed", maxStartSpeed);
    field(fields, "goBaddie", goBaddie, FieldRule::required());
    field(fields, "rb", rb, FieldRule::required());
    field(fields, "goInnerStable", goInnerStable);
    field(fields, "anim", anim, FieldRule::required());
    field(fields, "trail", trail, FieldRule::required());
}

void BaddieBounce::onFirstFrame() {
    if (goInnerStable) innerReset = goInnerStable->transform().localPosition();
    const LayerTable& layers = scene().layers();
    layerMask = layers.mask({"Fence"});
    layerPlayer = layers.layerOf("Player");
    SceneObject* scripts = scene().find("/GameScripts");
    manager = scripts != nullptr ? scripts->getComponent<GameManager>() : nullptr;
    SceneObject* cameraRig = scene().find("/CameraRig");
    effects = cameraRig != nullptr ? cameraRig->getComponent<FeedbackPlayer>() : nullptr;

    const Vec3 start = drawStartVelocity();
    rb = object().getComponent<RigidBody>();
    RigidBody& body = required(rb);
    body.addForce(start, ForceMode::VelocityChange);
    if (body.velocity() != Vec3::zero()) turnToFaceTravel();
}

Vec3 BaddieBounce::drawStartVelocity() {
    switch (startDirection) {
        case BaddieBounceStartDirection::UpDown: return {0.0f, 0.0f, drawSignedSpeed()};
        case BaddieBounceStartDirection::LeftRight: return {drawSignedSpeed(), 0.0f, 0.0f};
        // Both axes get a full draw, so the ground speed can exceed maxStartSpeed: 3 on x and 4 on
        // z make 5.
        case BaddieBounceStartDirection::Random: {
            const float x = drawSignedSpeed();  // x first, then z
            const float z = drawSignedSpeed();
            return {x, 0.0f, z};
        }
    }
    return Vec3::zero();
}

float BaddieBounce::drawSignedSpeed() {
    Random& random = engine().random();
    // The integer range leaves out its upper bound, so this draws 0 or 1. With speeds from 3 to 5,
    // a 0 followed by a 4 gives -4.
    const float sign = random.range(0, 2) == 0 ? -1.0f : 1.0f;
    return sign * random.range(minStartSpeed, maxStartSpeed);
}

// Needs a nonzero velocity, which both callers check first: a body at rest gives no direction to
// look along.
void BaddieBounce::turnToFaceTravel() {
    const Quat look = Quat::lookRotation(required(rb).velocity(), transform().up());
    tweens(engine()).rotate(object(), look.eulerAngles(), kTurnSeconds, Space::Local);
}

void BaddieBounce::onCollisionBegin(const Collision& collision) {
    if (collision.other != nullptr && collision.other->object().layer() == layerPlayer) return;
    // The latch is tested besides the mode because the mode stays Running through the 0.1 s
    // wind-up of a kick; a rebound then would start a turn that competes with the one toward the
    // farmer.
    if (currentAnimMode != BaddieAnimationMode::Running || startPlayerHit) return;

    // Without contact points the normal counts as zero: the push is then purely random, and the
    // contact sounds like a wall hit because 0 lies below the limit.
    const Vec3 n = collision.pointCount > 0 ? collision.points[0].normal : Vec3::zero();
    Random& random = engine().random();
    const int rx = random.range(-1, 1);  // -1 or 0, never +1
    const int ry = random.range(-1, 1);
    const int rz = random.range(-1, 1);
    RigidBody& body = required(rb);
    // With normal (1, 0, 0) and draws -1, 0, -1 the push is (-2, 0, -1).
    body.addForce(Vec3{static_cast<float>(rx) - n.x, static_cast<float>(ry) - n.y, static_cast<float>(rz) - n.z},
                  ForceMode::Force);
    if (body.velocity() != Vec3::zero()) turnToFaceTravel();
    // Off a rail or a fence, not the floor it slides on.
    if (std::abs(n.y) < kReboundNormalMaxY) {
        playSound(engine(), GameSound::BaddieRebound, transform().position());
    }
}

void BaddieBounce::onPhysicsStep() {
    if (goInnerStable) goInnerStable->transform().setLocalPosition(innerReset);
    // The counter starts at 0, so the first physics step tests; it is then set to 5 and falls by
    // one per step, which puts the next tests at steps 6 and 11.
    if (ringedCheck <= 0) {
        ringedCheck = kStepsBetweenRingTests;
        const bool ringed = IsRinged();
        if (ringed && !ringedAtLastTest) {
            engine().trace().event("ringed").field("object", object().name());
        }
        ringedAtLastTest = ringed;
        if (ringed) {
            // Repeated at every test that finds the ring closed, not just the first, so speed
            // gained in between is taken away again and the level loader is told each time.
            RigidBody& body = required(rb);
            body.setVelocity(Vec3::zero());
            body.setAngularVelocity(Vec3::zero());
            (void)SetBaddieAnimation(BaddieAnimationMode::Captured);
            required(required(manager).level).BaddieRinged(object());
        }
    }
    --ringedCheck;
}

bool BaddieBounce::IsRinged() {
    const PhysicsWorld* world = engine().subsystem<PhysicsWorld>();
    if (world == nullptr) return false;
    const Vec3 origin = required(goBaddie).transform().position() + kRingRiseOffset;
    for (int n = 0; n < kRingRays; ++n) {
        // Starts at the remembered gap and wraps round: with ringGapRay at 7 the order is 7 to 23,
        // then 0 to 6.
        const int i = (ringGapRay + n) % kRingRays;
        const float theta = static_cast<float>(i) * kRingRayStepDegrees * kDegToRad;
        // Ray 0 points along -z and ray 6, at 90 degrees, along -x; 24 steps of 15 degrees close
        // the circle.
        const Vec3 direction{-std::sin(theta), 0.0f, -std::cos(theta)};
        if (!world->raycast(origin, direction, kRingReach, layerMask)) {
            ringGapRay = i;
            return false;
        }
    }
    return true;
}

bool BaddieBounce::SetBaddieAnimation(BaddieAnimationMode mode) {
    if (mode == currentAnimMode) return false;
    currentAnimMode = mode;
    engine().trace().event("baddie_mode").field("object", object().name()).field("mode", nameOf(mode));
    AnimationController& animation = required(anim);
    switch (mode) {
        case BaddieAnimationMode::Captured: animation.setBool("isCaptured", true); break;
        case BaddieAnimationMode::Kicking: animation.setBool("isKicking", true); break;
        case BaddieAnimationMode::Running: animation.setBool("isKicking", false); break;
    }
    return true;
}

void BaddieBounce::HitPlayer(SceneObject& goPlayer, PlayerFenceStack& stack, PlayerController& playerController) {
    if (startPlayerHit) return;
    // Set before the sequence starts, so a second contact cannot begin another kick and rebounds
    // are ignored from this moment.
    startPlayerHit = true;
    engine().trace().event("kicked").field("object", object().name());
    playSound(engine(), GameSound::Kick, transform().position());
    startSequence(KickPlayer(Ref<SceneObject>(goPlayer), Ref<PlayerFenceStack>(stack),
                             Ref<PlayerController>(playerController)));
}

void BaddieBounce::setTimeScale(float scale) { engine().setTimeScale(scale); }

// Seconds of game time since the contact in brackets; from step 1 to step 5 game time runs at 0.7.
Sequence BaddieBounce::KickPlayer(Ref<SceneObject> player, Ref<PlayerFenceStack> stack,
                                  Ref<PlayerController> playerController) {
    TimeScaleRestore restore(engine());
    TweenSystem& tween = tweens(engine());

    // 0. [0.0] Freeze the farmer, stop dead and turn toward it, keeping the local x angle.
    required(manager).FreezeControls = true;
    RigidBody* own = object().getComponent<RigidBody>();
    assert(own != nullptr && "the baddie's object needs a rigid body");
    RigidBody& body = *own;
    body.setVelocity(Vec3::zero());
    body.setAngularVelocity(Vec3::zero());
    // From here on contacts and forces no longer move the body, so it stands its ground during the
    // kick. Nothing in this sequence makes it dynamic again.
    body.setKinematic(true);
    const Vec3 toPlayer = required(player).transform().position() - transform().position();
    const Vec3 facing = Quat::lookRotation(toPlayer, transform().up()).eulerAngles();
    // A farmer standing higher or lower would tilt the look rotation, and that tilt sits in its x
    // angle; using the current x instead turns the baddie without tipping it.
    tween.rotate(object(), Vec3{transform().localEulerAngles().x, facing.y, facing.z}, kKickTurnSeconds,
                 Space::Local);
    co_await wait(kKickWindUp);

    // 1. [0.1] Effects, the kicking animation, the stretch, and slowed game time.
    if (effects) effects->play();
    (void)SetBaddieAnimation(BaddieAnimationMode::Kicking);
    // Read before the stretch, as step 5 needs the unstretched height: a scale of 2 grows to 2.6
    // and later returns to 2.
    const float restoreScale = required(goBaddie).transform().localScale().y;
    tween.scaleAxis(required(goBaddie), Axis::Y, restoreScale * kKickStretch, kKickStretchSeconds);
    // The waits count game time, so the 1.6 s from here to step 5 last about 2.3 real seconds at
    // 0.7.
    setTimeScale(kKickTimeScale);
    co_await wait(kKickBeforeTrail);

    // 2. [0.4]
    required(trail).emitting = true;
    co_await wait(kKickBeforeThrow);

    // 3. [0.7] The fence scatters and the farmer flies, both away from the baddie.
    required(stack).SpillOnFloor(transform().position());
    required(playerController).WasKickedByBaddie(transform().position());
    co_await wait(kKickThrowToTrailOff);

    // 4. [1.1]
    required(trail).emitting = false;
    co_await wait(kKickTrailOffToRestore);

    // 5. [1.7] Game time at full speed again; the body shrinks back.
    setTimeScale(1.0f);
    // The sequence lives on for another 0.5 s; still armed, its end would overwrite a time scale
    // set by other code in the meantime.
    restore.disarm();
    tween.scaleAxis(required(goBaddie), Axis::Y, restoreScale, kKickRestoreSeconds);
    // As long as the shrinking tween, so the body has its old height back when the level fails.
    co_await wait(kKickRestoreToFailure);

    // 6. [2.2]
    required(manager).LevelFailed(FailureCause::Kick);
}

}  // namespace rf::game

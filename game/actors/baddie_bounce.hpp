#pragma once
// The bouncing baddie, on the root of the baddie template (layer "Baddie", a solid collider and a
// rigid body). Physics moves it: a random start velocity, rebounds from whatever it meets (its
// material keeps the speed), a small push and a turn to face its travel after each rebound.
// Every fifth physics step it casts 24 horizontal rays against the "Fence" layer; when all of
// them meet fence within reach it is captured and reports itself to the level loader. When the
// farmer runs into it, it kicks the farmer: a sequence in slowed game time that spills the
// farmer's fence, throws the farmer away and fails the level.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/sequence.hpp"
#include "game/actors/baddie_animation_mode.hpp"
#include "game/levels/baddie_bounce_start_direction.hpp"

namespace rf {
class SceneObject;
class RigidBody;
class AnimationController;
class FeedbackPlayer;
class TrailRenderer;
}  // namespace rf

namespace rf::game {

class GameManager;
class PlayerController;
class PlayerFenceStack;

class BaddieBounce : public ComponentOf<BaddieBounce> {
public:
    static constexpr std::string_view kTypeName = "BaddieBounce";

    static constexpr float kTurnSeconds = 0.5f;
    // A contact whose normal rises less than this is a rebound off a wall, and sounds.
    static constexpr float kReboundNormalMaxY = 0.5f;
    // The ring test: a fan of horizontal rays from just above the body.
    static constexpr int kRingRays = 24;
    static constexpr float kRingRayStepDegrees = 15.0f;
    static constexpr float kRingReach = 15.0f;
    static constexpr float kRingRise = 1.0f;
    static constexpr int kStepsBetweenRingTests = 5;
    // The kick, step by step (seconds of game time).
    static constexpr float kKickTurnSeconds = 0.2f;
    static constexpr double kKickWindUp = 0.1;
    static constexpr float kKickStretch = 1.3f;
    static constexpr float kKickStretchSeconds = 0.5f;
    static constexpr float kKickTimeScale = 0.7f;
    static constexpr double kKickBeforeTrail = 0.3;
    static constexpr double kKickBeforeThrow = 0.3;
    static constexpr double kKickThrowToTrailOff = 0.4;
    static constexpr double kKickTrailOffToRestore = 0.6;
    static constexpr float kKickRestoreSeconds = 0.5f;
    static constexpr double kKickRestoreToFailure = 0.5;

    // The farmer ran into this baddie: starts the kick, once in the baddie's life.
    void HitPlayer(SceneObject& goPlayer, PlayerFenceStack& stack, PlayerController& playerController);
    // True when the mode changed.
    bool SetBaddieAnimation(BaddieAnimationMode mode);

    [[nodiscard]] BaddieAnimationMode animationMode() const { return currentAnimMode; }
    [[nodiscard]] bool kickStarted() const { return startPlayerHit; }

    void describe(FieldVisitor& fields) override;

    // Scene fields, in declaration order.
    BaddieBounceStartDirection startDirection = BaddieBounceStartDirection::UpDown;
    float minStartSpeed = 0.0f;
    float maxStartSpeed = 0.0f;
    Ref<SceneObject> goBaddie;       // origin of the ring test; stretched during the kick
    Ref<RigidBody> rb;               // replaced on the first frame by the body on this object
    Ref<SceneObject> goInnerStable;  // optional: held at its starting local position
    Ref<AnimationController> anim;   // "isCaptured", "isKicking"
    Ref<TrailRenderer> trail;        // emits while the kick throws the farmer

protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;
    void onCollisionBegin(const Collision& collision) override;

private:
    // All 24 rays meet fence within reach; stops at the first that does not, trying first the
    // ray that found the last gap (the answer does not depend on the order of the rays).
    [[nodiscard]] bool IsRinged();
    Sequence KickPlayer(Ref<SceneObject> player, Ref<PlayerFenceStack> stack,
                        Ref<PlayerController> playerController);
    [[nodiscard]] Vec3 drawStartVelocity();
    // One axis's start speed: a sign, then a magnitude in [minStartSpeed, maxStartSpeed].
    [[nodiscard]] float drawSignedSpeed();
    // Tweens this object's rotation to look along the body's velocity.
    void turnToFaceTravel();
    void setTimeScale(float scale);

    Ref<FeedbackPlayer> effects;
    LayerMask layerMask = 0;
    int layerPlayer = -1;
    int ringedCheck = 0;
    // The ray that last found no fence: while the baddie runs free, its gap is the first ray
    // tried, so a test casts one ray instead of a dozen.
    int ringGapRay = 0;
    Vec3 innerReset{};
    BaddieAnimationMode currentAnimMode = BaddieAnimationMode::Running;
    Ref<GameManager> manager;
    bool startPlayerHit = false;
    // The last ring test's result, so that the trace shows the capture once, not every test.
    bool ringedAtLastTest = false;
};

}  // namespace rf::game

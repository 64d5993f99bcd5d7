#pragma once
// The farmer on "/Player": turns the pointer into on-screen joystick input, walks and turns the
// farmer each physics step, notices when it walks off the platform, keeps its blob shadow on the
// platform, switches its animation modes and puts it back to its start at every level load.
// It also lays fence from a touched pole (player_fence.cpp) and takes what happens to it: the
// slide, falls, the baddie's kick and the hazards' hits (player_mishaps.cpp).

#include <string_view>

#include "engine/core/layers.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/sequence.hpp"
#include "game/flow/failure_cause.hpp"
#include "game/player/player_animation_mode.hpp"
#include "game/player/swipe_common.hpp"

namespace rf {
class SceneObject;
class AnimationController;
class Text3D;
class RigidBody;
class CapsuleCollider;
class OnScreenJoystick;
class Collider;
struct Collision;
}  // namespace rf

namespace rf::game {

class GameManager;
class CameraFollow;
class PlayerFenceStack;

class PlayerController : public ComponentOf<PlayerController, SwipeCommon> {
public:
    static constexpr std::string_view kTypeName = "PlayerController";
    // Its first frame captures the start values that the level loader's first load restores,
    // and that load happens on the game manager's first frame: so it runs before everything.
    static constexpr int kExecutionOrder = -100;
    static constexpr std::string_view kJoystickName = "Player";
    static constexpr float kFullSpeedPlayback = 2.2f;
    static constexpr float kLookAheadSteps = 10.0f;
    static constexpr float kGroundProbeLength = 40.0f;
    static constexpr float kShadowProbeRise = 0.5f;
    static constexpr float kShadowProbeLength = 8.0f;
    static constexpr float kShadowLift = 0.05f;
    static constexpr double kFallWidenDelay = 0.1;
    static constexpr float kFallRadiusFactor = 4.0f;
    static constexpr double kFallReportDelay = 0.3;
    static constexpr double kFallColliderOffSeconds = 0.8;
    // Fence laying.
    static constexpr int kPanelsSkippedAtPole = 4;
    static constexpr float kPanelRise = 1.05f;
    static constexpr float kPanelTurnDegrees = 90.0f;
    static constexpr int kLabelRiseAbove = 80;
    static constexpr int kLabelRiseStep = 10;
    static constexpr float kLabelRisePerStep = 0.2f;
    static constexpr double kChickenWireDelay = 0.2;
    // Getting off the slide: the motion is halved twice, then the joystick steers again.
    static constexpr float kSlideDamping = 0.5f;
    static constexpr double kSlideFirstDamping = 0.3;
    static constexpr double kSlideSecondDamping = 0.2;
    static constexpr double kSlideControlBack = 0.5;
    // The baddie's kick.
    static constexpr float kKickStrength = 500.0f;
    static constexpr float kKickRadius = 2.2f;
    static constexpr float kKickUpwardsModifier = 2.5f;
    // A hazard's hit squashes the mesh.
    static constexpr float kSquashedHeight = 0.3f;
    static constexpr float kSquashSeconds = 0.2f;

    [[nodiscard]] int executionOrder() const override { return kExecutionOrder; }
    void describe(FieldVisitor& fields) override;

    // Back to the start state and place; the level loader calls it after laying out a level.
    // It ends any slide quietly: no zone-2 start, no stand-up sequence.
    void PlayerReset();
    // Switches the mode and applies its pose; false (and nothing done) when the mode is unchanged.
    bool SetPlayerAnimation(PlayerAnimationMode mode);
    // A fence pickup's award; fence mode starts at the next pole, not here.
    void CollectFence(int qty);
    // The slide volume: a collider entered or left it.
    void SlideStart();
    void SlideStop();
    // The baddie's kick throws the farmer away from `pos` (the baddie's world position).
    void WasKickedByBaddie(const Vec3& pos);
    // A hammer, mower or saw (`blow` says which) knocked the farmer out.
    void HitByHammer(FailureCause blow);
    // The kill floor's report.
    void FellToDeath();

    // What the guides and the bot read: whether the farmer has got off the slide onto zone 2 in
    // this level, whether it is laying fence, and the point the panel being laid starts from.
    [[nodiscard]] bool reachedZone2() const { return slideToLevel2; }
    [[nodiscard]] bool layingFence() const { return fenceMode; }
    [[nodiscard]] const Vec3& fenceStart() const { return fencePanelStart; }

    [[nodiscard]] int skipFirstPanelForTests() const { return skipFirstPanel; }
    [[nodiscard]] const Vec3& fencePanelStartForTests() const { return fencePanelStart; }
    [[nodiscard]] float fencePanelStartRotYForTests() const { return fencePanelStartRotY; }

    // Scene fields, in declaration order.
    Ref<GameManager> manager;
    Ref<AnimationController> anim;
    PlayerAnimationMode currentAnimMode = PlayerAnimationMode::Stop;
    Ref<SceneObject> goJoystick;
    float moveDampening = 10.0f;
    Vec3 movingDirection{};
    bool moved = false;
    int fenceSections = 99;
    float fenceDistance = 2.0f;
    Ref<SceneObject> prefabFence;
    Ref<SceneObject> goChickenWireBundle;
    Ref<Text3D> tmpFenceQty;
    Ref<RigidBody> rb;
    Ref<SceneObject> goPlayer;
    Ref<SceneObject> goPlayerMesh;
    Ref<SceneObject> goShadowSpot;
    Ref<SceneObject> goGroundCheck1;
    Ref<SceneObject> goGroundCheck2;
    Ref<CameraFollow> cameraFollow;
    Ref<PlayerFenceStack> stack;
    Ref<SceneObject> goOverHeadQty;
    Ref<SceneObject> goFenceHolder;

protected:
    void onFirstFrame() override;
    void onFrame(float dt) override;
    void onPhysicsStep() override;
    void onAfterFrame() override;
    // A pole starts or ends fence laying.
    void onTriggerEnter(Collider& other) override;
    // Running into a baddie starts its kick.
    void onCollisionBegin(const Collision& collision) override;

private:
    [[nodiscard]] const OnScreenJoystick* namedJoystick() const;
    void releaseJoystick(OnScreenJoystick& joystick);
    void pressJoystick(OnScreenJoystick& joystick);
    void probeGround();
    void placeShadow();
    void setPlaybackSpeed(float speed);
    [[nodiscard]] CapsuleCollider& capsule() const;
    [[nodiscard]] bool controlsFrozen() const;

    // The end of the per-frame step: lays the next panel once the farmer is far enough.
    void layFenceCheck();
    // Lays one panel from `start` to `end`; false (and nothing done) without fence.
    bool MakeFencePanel(const Vec3& start, const Vec3& end);
    void setFenceMode(bool on);

    Sequence FallOffPlatform();
    Sequence MoveChickenWireToUnroll();
    Sequence MoveChickenWireToCarry();
    Sequence StopSlide();

    int layerFencePoles = -1;
    LayerMask layerNotFloor = 0;
    int layerBaddie = -1;
    LayerMask layerPlatform = 0;
    Vec3 fencePanelStart{};
    float fencePanelStartRotY = 0.0f;
    bool fenceMode = false;
    int skipFirstPanel = 0;
    float playerStartY = 0.0f;
    float fenceQtyStartY = 0.0f;
    Vec3 playerStartPos{};
    Vec3 startMeshScale = Vec3::one();
    bool slideToLevel2 = false;
    // Thrown by the baddie's kick in this level: a fall or a splash that follows is the kick's
    // doing, and the failure says so.
    bool kicked = false;
    float startRadius = 0.0f;
    // Counts the resets: a stand-up sequence from before the last one ends at its next wait.
    unsigned resets = 0;
};

}  // namespace rf::game

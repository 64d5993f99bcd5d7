#pragma once
// The farmer's small level (tests/game/player/farmer_scene.hpp) with what a baddie needs beside
// it: the "Fence" layer, a level loader and a celebration ring on "/GameScripts" (so that a
// capture clears the level through the real game manager), a feedback-effects player on
// "/CameraRig", and builders for a baddie shaped like the scene's template and for rings of fence
// panels in the plane of the baddie's ring test.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/fx/animation_controller.hpp"
#include "engine/fx/feedback_player.hpp"
#include "engine/fx/trail_renderer.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/actors/baddie_bounce.hpp"
#include "game/actors/particle_ring_effects.hpp"
#include "game/flow/game_manager.hpp"
#include "game/levels/level_loader.hpp"
#include "tests/game/player/farmer_scene.hpp"

namespace rf::game::test::baddie {

using rf::game::test::FarmerScene;
using rf::game::test::kLayerBaddie;
using rf::game::test::kLayerPlayer;

inline constexpr int kLayerFence = 10;
// One physics step per frame: frame i runs physics step i.
inline constexpr double kStepFrame = Engine::kFixedStep;
// Every wait of the kick ends exactly on a frame at this rate, at time scale 1 (1/70 s of game
// time) and at 0.7 (1/100 s).
inline constexpr double kKickFrame = 1.0 / 70.0;
// Far from the farmer and its platform: nothing there but what a test puts there.
inline constexpr Vec3 kFarAway{0.0f, 2.0f, 40.0f};

// The ring test's direction number `k` (θ = 15° × k): (−sin θ, 0, −cos θ).
[[nodiscard]] inline Vec3 ringDirection(int k) {
    const float theta = static_cast<float>(k) * BaddieBounce::kRingRayStepDegrees * kDegToRad;
    return {-std::sin(theta), 0.0f, -std::cos(theta)};
}

class BaddieScene : public FarmerScene {
protected:
    BaddieScene() {
        engine.scene().layers().setName(kLayerFence, "Fence");
        SceneObject& scripts = *engine.scene().find("/GameScripts");
        loader = &scripts.addComponent<LevelLoader>();
        loader->manger = manager;
        loader->player = farmer;
        manager->level = loader;
        SceneObject& ringHolder = make("Ring", &scripts);
        ring = &ringHolder.addComponent<ParticleRingEffects>();
        ring->goParentHolder = &ringHolder;
        ring->prefabParticle = &make("Burst", &engine.scene().templates());
        manager->ringEffects = ring;
        manager->effectsLevelClear = &scripts.addComponent<FeedbackPlayer>();

        // The kick's camera effects: one punch of a second, so that a play shows for a while.
        cameraEffects = &rig->addComponent<FeedbackPlayer>();
        FeedbackEffect punch;
        punch.kind = FeedbackKind::ScalePunch;
        punch.duration = 1.0f;
        punch.target = &make("Punched", rig);
        cameraEffects->effects.push_back(punch);
    }

    struct BaddieOptions {
        BaddieBounceStartDirection direction = BaddieBounceStartDirection::UpDown;
        float minSpeed = 0.0f;
        float maxSpeed = 0.0f;
        bool innerStable = true;
        Vec3 bodyOffset{};  // goBaddie's local position
        Vec3 bodyScale = Vec3::one();
        std::string name = "Baddie";
    };

    // A baddie like the scene's template: on the "Baddie" layer, a bouncy capsule and a body
    // without gravity (the tests' floor is small), its body model with the animation, an inner
    // child and the trail. Its `rb` field points elsewhere until its first frame replaces it.
    BaddieBounce& addBaddie(const Vec3& at, const BaddieOptions& options) {
        baddieObject = &make(options.name);
        baddieObject->setLayer(kLayerBaddie);
        baddieObject->transform().setPosition(at);
        auto& collider = baddieObject->addComponent<CapsuleCollider>(0.6f, 1.6f);
        collider.setMaterial(PhysicsMaterial{0.0f, 1.0f, MaterialCombine::Minimum, MaterialCombine::Maximum});
        baddieRb = &baddieObject->addComponent<RigidBody>(1.0f);
        baddieRb->setUseGravity(false);
        baddieRb->setConstraints(Freeze::Rotation);
        baddieRb->setAngularDrag(0.0f);

        goBaddie = &make("Body", baddieObject);
        goBaddie->transform().setLocalPosition(options.bodyOffset);
        goBaddie->transform().setLocalScale(options.bodyScale);
        baddieAnim = &goBaddie->addComponent<AnimationController>();
        inner = options.innerStable ? &make("Inner", baddieObject) : nullptr;
        if (inner != nullptr) inner->transform().setLocalPosition(kInnerStart);
        SceneObject& trailObject = make("Trail", baddieObject);
        trail = &trailObject.addComponent<TrailRenderer>();
        trail->emitting = false;

        baddie = &baddieObject->addComponent<BaddieBounce>();
        baddie->startDirection = options.direction;
        baddie->minStartSpeed = options.minSpeed;
        baddie->maxStartSpeed = options.maxSpeed;
        baddie->goBaddie = goBaddie;
        baddie->rb = body;  // the farmer's: the first frame must replace it
        baddie->goInnerStable = inner;
        baddie->anim = baddieAnim;
        baddie->trail = trail;
        return *baddie;
    }
    BaddieBounce& addBaddie(const Vec3& at) { return addBaddie(at, BaddieOptions{}); }

    // Where the ring test's rays start: one unit above goBaddie.
    [[nodiscard]] Vec3 ringOrigin() const { return goBaddie->transform().position() + Vec3{0.0f, 1.0f, 0.0f}; }

    // One fence panel (1 wide, `height` tall, 0.2 thick) across each of the ring test's 24
    // directions from `centre`, its face `radius` − 0.1 away. A ray meets only its own panel:
    // the next direction passes 1.3 units beside it at radius 5. `gap` leaves one direction out;
    // `farDirection` puts that one direction's panel at `farRadius` instead.
    SceneObject& addFenceRing(const Vec3& centre, float radius = 5.0f, int gap = -1, int farDirection = -1,
                              float farRadius = 0.0f, float height = 2.0f) {
        SceneObject& holder = make("FenceRing");
        for (int k = 0; k < BaddieBounce::kRingRays; ++k) {
            if (k == gap) continue;
            const float r = k == farDirection ? farRadius : radius;
            SceneObject& panel = make("Fence" + std::to_string(k), &holder);
            panel.setLayer(ringLayer);
            panel.transform().setPosition(centre + ringDirection(k) * r);
            panel.transform().setEulerAngles(
                {0.0f, static_cast<float>(k) * BaddieBounce::kRingRayStepDegrees, 0.0f});
            panel.addComponent<BoxCollider>(Vec3{1.0f, height, 0.2f});
        }
        return holder;
    }

    void framesOf(double dt, int count) {
        for (int i = 0; i < count; ++i) engine.frame(dt);
    }
    // Frames of `dt` until the frame that ran the first physics step.
    void untilFirstPhysicsStep(double dt = kFrame) {
        for (int i = 0; i < 10; ++i) {
            engine.frame(dt);
            if (engine.time().stepsThisFrame > 0) return;
        }
        FAIL() << "no physics step ran";
    }

    [[nodiscard]] int traceCount(std::string_view type) { return static_cast<int>(traceOf(type).size()); }
    // The text after "key":" in a trace line.
    [[nodiscard]] static std::string textIn(const std::string& line, std::string_view key) {
        const std::string tag = "\"" + std::string(key) + "\":\"";
        const std::size_t at = line.find(tag);
        if (at == std::string::npos) return {};
        const std::size_t from = at + tag.size();
        return line.substr(from, line.find('"', from) - from);
    }
    // The number after "key": in a trace line, or NaN.
    [[nodiscard]] static double numberIn(const std::string& line, std::string_view key) {
        const std::string tag = "\"" + std::string(key) + "\":";
        const std::size_t at = line.find(tag);
        if (at == std::string::npos) return std::nan("");
        return std::strtod(line.c_str() + at + tag.size(), nullptr);
    }
    // The "value" of every traced time-scale change, oldest first.
    [[nodiscard]] std::vector<double> timeScaleTrace() {
        std::vector<double> values;
        for (const std::string& line : traceOf("time_scale")) values.push_back(numberIn(line, "value"));
        return values;
    }

    static constexpr Vec3 kInnerStart{0.0f, 0.4f, 0.1f};

    // The layer of the panels that addFenceRing builds.
    int ringLayer = kLayerFence;

    LevelLoader* loader = nullptr;
    ParticleRingEffects* ring = nullptr;
    FeedbackPlayer* cameraEffects = nullptr;

    SceneObject* baddieObject = nullptr;
    SceneObject* goBaddie = nullptr;
    SceneObject* inner = nullptr;
    RigidBody* baddieRb = nullptr;
    AnimationController* baddieAnim = nullptr;
    TrailRenderer* trail = nullptr;
    BaddieBounce* baddie = nullptr;
};

}  // namespace rf::game::test::baddie

#include "engine/core/scene_object.hpp"
#include "fence_scene.hpp"
#include "game/levels/level_loader.hpp"
#include "game/levels/platform_crumble.hpp"

namespace rf::game::test {
namespace {

// With a level loader behind the game manager, so that leaving the slide can start zone 2.
class PlayerMishaps : public FenceScene {
protected:
    PlayerMishaps() {
        loader = &manager->object().addComponent<LevelLoader>();
        manager->level = loader;
        loader->manger = manager;
        loader->player = farmer;
        // Zone 2's platform never crumbles here (no crumble type): only its start is traced.
        SceneObject& zone2 = make("Zone2Cubes");
        make("PlatformCubes", &zone2).addComponent<PlatformCrumble>().setEnabled(false);
        loader->goPlatform2CubeHolder = &zone2;
    }

    [[nodiscard]] std::size_t zone2Starts() { return traceOf("zone2_started").size(); }
    [[nodiscard]] std::size_t failures() { return traceOf("level_failed").size(); }

    LevelLoader* loader = nullptr;
};

TEST_F(PlayerMishaps, TheSlideSeatsTheFarmerAndLeavingItStandsItUp) {
    frames(1);
    anim->speed = 0.0f;
    farmer->SlideStart();
    EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Sitting);
    EXPECT_FLOAT_EQ(anim->speed, 1.0f);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_FALSE(bundle->activeSelf());
    EXPECT_EQ(traceOf("slide_start").size(), 1u);

    run(0.3);
    anim->speed = 0.0f;
    farmer->SlideStop();
    EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::SlideToStand);
    EXPECT_FLOAT_EQ(anim->speed, 1.0f);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_TRUE(bundle->activeSelf());
    EXPECT_EQ(traceOf("slide_stop").size(), 1u);
}

TEST_F(PlayerMishaps, OnlyTheFirstSlideStopOfALevelStartsZoneTwo) {
    frames(1);
    farmer->SlideStop();
    EXPECT_EQ(zone2Starts(), 1u);
    EXPECT_TRUE(farmer->reachedZone2());
    EXPECT_EQ(failures(), 0u);  // it brought fence
    farmer->SlideStop();
    EXPECT_EQ(zone2Starts(), 1u);

    farmer->PlayerReset();  // a new level
    farmer->fenceSections = 5;
    farmer->SlideStop();
    EXPECT_EQ(zone2Starts(), 2u);
    EXPECT_FALSE(manager->GameOver);
}

TEST_F(PlayerMishaps, LeavingTheSlideWithoutFenceStartsZoneTwoThenFailsAtOnce) {
    frames(1);
    farmer->fenceSections = 0;
    farmer->SlideStop();
    EXPECT_TRUE(manager->GameOver);
    const std::vector<std::string> lines = engine.trace().lines();
    const auto first = [&](std::string_view type) {
        const std::string tag = "\"type\":\"" + std::string(type) + "\"";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(tag) != std::string::npos) return i;
        }
        return lines.size();
    };
    EXPECT_LT(first("zone2_started"), first("level_failed"));
    EXPECT_LT(first("level_failed"), lines.size());
}

TEST_F(PlayerMishaps, ASecondSlideStopStillFailsAFarmerOutOfFence) {
    frames(1);
    farmer->SlideStop();
    ASSERT_FALSE(manager->GameOver);
    farmer->fenceSections = 0;
    farmer->SlideStop();
    EXPECT_TRUE(manager->GameOver);
    EXPECT_EQ(failures(), 1u);
    EXPECT_EQ(zone2Starts(), 1u);
}

// In the air, without gravity or drag, only the slide-stop sequence changes the farmer's motion.
TEST_F(PlayerMishaps, LeavingTheSlideHalvesItsMotionTwiceThenGivesControlBack) {
    frames(1);
    body->setUseGravity(false);
    body->setAngularDrag(0.0f);
    body->setConstraints(Freeze::None);
    root->transform().setPosition({0.0f, 30.0f, 0.0f});
    const Vec3 velocity{2.0f, 0.0f, -4.0f};
    const float spin = 3.0f;
    body->setVelocity(velocity);
    body->setAngularVelocity({0.0f, spin, 0.0f});
    farmer->SlideStop();
    const std::optional<double> left = traceTime("slide_stop");
    ASSERT_TRUE(left.has_value());

    std::optional<double> halved;
    std::optional<double> quartered;
    while (engine.time().time < *left + 1.2) {
        frames(1);
        const float factor = body->velocity().x / velocity.x;
        if (!halved && factor < 0.75f) halved = engine.time().time;
        if (!quartered && factor < 0.375f) quartered = engine.time().time;
        // Both motions are damped together, by half each time.
        const float expected = quartered ? 0.25f : halved ? 0.5f : 1.0f;
        EXPECT_NEAR(factor, expected, 1e-4f);
        EXPECT_NEAR(body->velocity().z, velocity.z * expected, 1e-3f);
        EXPECT_NEAR(body->angularVelocity().y, spin * expected, 1e-3f);
        if (engine.time().time < *left + 0.99) {
            ASSERT_EQ(farmer->currentAnimMode, PlayerAnimationMode::SlideToStand);
        }
    }
    ASSERT_TRUE(halved.has_value());
    ASSERT_TRUE(quartered.has_value());
    EXPECT_NEAR(*halved, *left + 0.3, 1e-6);
    EXPECT_NEAR(*quartered, *left + 0.5, 1e-6);
    const std::optional<double> walking = traceTime("player_mode", "\"Walking\"");
    ASSERT_TRUE(walking.has_value());
    EXPECT_NEAR(*walking, *left + 1.0, 1e-4);  // the trace keeps six digits
}

// A level reset during the stand-up ends it: the new level's farmer keeps still and steers.
TEST_F(PlayerMishaps, AResetEndsTheStandUpAfterTheSlide) {
    frames(1);
    body->setUseGravity(false);
    farmer->SlideStop();
    run(0.2);
    farmer->PlayerReset();
    root->transform().setPosition({0.0f, 30.0f, 0.0f});
    const Vec3 drift{0.0f, 0.0f, 1.0f};
    body->setVelocity(drift);
    run(1.0);
    EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Stop);
    EXPECT_FALSE(traceTime("player_mode", "\"Walking\"").has_value());
    EXPECT_NEAR(body->velocity().z, drift.z, 1e-3f) << "the old stand-up halved the new level's motion";
}

struct KickCase {
    float behind;  // how far the baddie is on the pole's side of the farmer's axis
    Vec3 push;     // the velocity it gives the farmer (mass 1)
};

TEST_F(PlayerMishaps, TheKickEndsLayingAndThrowsTheFarmerWithinItsReach) {
    // 2.5 from the axis is 2.0 from the capsule's side: 500 × (1 − 2 ÷ 2.2) along the line from
    // 2.5 below the baddie to that side. The farmer flies away from the pole, which would
    // otherwise start laying again as it passes.
    const float strength = 500.0f * (1.0f - 2.0f / 2.2f);
    const Vec3 along = Vec3{2.0f, 2.5f, 0.0f}.normalized();
    const KickCase cases[] = {
        {2.5f, along * strength}, {2.8f, Vec3::zero()},  // 2.3 from the side: out of reach
    };
    frames(1);
    const SceneObject& pole = addPole(-4.0f, 0.0f);
    for (const KickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kicked from " << c.behind);
        farmer->PlayerReset();
        farmer->fenceSections = 10;
        touch(pole);
        ASSERT_TRUE(farmer->layingFence());
        standAt(-2.5f, 0.0f);  // too close to the pole to lay a panel
        run(0.5);              // resting, the wire long unrolled
        const std::size_t modesBefore = traceOf("player_mode").size();

        const Vec3 at = farmerAt();
        farmer->WasKickedByBaddie(at - Vec3{c.behind, 0.0f, 0.0f});
        EXPECT_FALSE(farmer->layingFence());
        EXPECT_NEAR(body->velocity().x, c.push.x, 1e-2f);
        EXPECT_NEAR(body->velocity().y, c.push.y, 1e-2f);
        EXPECT_NEAR(body->velocity().z, c.push.z, 1e-2f);
        EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Kicked);
        EXPECT_FLOAT_EQ(anim->speed, 1.0f);
        EXPECT_FALSE(bundle->activeSelf());

        // No closing panel and no carry sequence: the farmer stays kicked.
        run(0.4);
        EXPECT_EQ(holder->childCount(), 0u);
        EXPECT_EQ(traceOf("player_mode").size(), modesBefore + 1);
        EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Kicked);
        EXPECT_FALSE(manager->GameOver);  // the baddie reports it
    }
}

TEST_F(PlayerMishaps, AHammerHitFreezesSpillsSquashesAndFailsAtOnce) {
    frames(1);
    farmer->fenceSections = 30;
    stack->SetFenceAmount(30);
    root->transform().setPosition({1.5f, 2.0f, 0.5f});
    run(0.6);
    std::vector<Ref<SceneObject>> bodies;
    for (std::size_t i = 0; i < 2; ++i) {
        bodies.emplace_back(&stack->goStackParent->child(i).child(0));  // the two above the root
    }

    farmer->HitByHammer(FailureCause::Hammer);
    EXPECT_TRUE(manager->FreezeControls);
    EXPECT_FALSE(bundle->activeSelf());
    EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Stop);
    EXPECT_TRUE(manager->GameOver);
    EXPECT_EQ(failures(), 1u);
    EXPECT_EQ(farmer->fenceSections, 30);  // the pile goes, the count stays

    // Spilled from the farmer's own position: the bundles above it fly straight up.
    EXPECT_EQ(stack->bundleCount(), 0);
    for (const Ref<SceneObject>& b : bodies) {
        const RigidBody* spilled = b->getComponent<RigidBody>();
        ASSERT_NE(spilled, nullptr);
        EXPECT_GT(spilled->velocity().y, 1.0f);
        EXPECT_NEAR(spilled->velocity().x, 0.0f, 1e-3f);
        EXPECT_NEAR(spilled->velocity().z, 0.0f, 1e-3f);
    }

    run(0.1);
    const Vec3 midway = mesh->transform().localScale();
    EXPECT_GT(midway.y, 0.3f);
    EXPECT_LT(midway.y, kMeshScale.y);
    run(0.1);
    EXPECT_EQ(mesh->transform().localScale(), (Vec3{kMeshScale.x, 0.3f, kMeshScale.z}));
}

// The bundle is hidden before the farmer is stopped, so a farmer hit while walking gets it back
// with the standing pose.
TEST_F(PlayerMishaps, AHammerHitHidesTheBundleBeforeStoppingTheFarmer) {
    frames(1);
    ASSERT_TRUE(farmer->SetPlayerAnimation(PlayerAnimationMode::Walking));
    farmer->HitByHammer(FailureCause::Hammer);
    EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Stop);
    EXPECT_TRUE(bundle->activeSelf());
}

TEST_F(PlayerMishaps, AHammerHitAfterTheLevelIsOverStillFreezesTheControls) {
    frames(1);
    manager->GameOver = true;  // the manager ignores the report
    farmer->HitByHammer(FailureCause::Hammer);
    EXPECT_TRUE(manager->FreezeControls);
    EXPECT_EQ(failures(), 0u);
}

struct CauseCase {
    const char* cause;  // as level_failed names it
    void (*mishap)(PlayerController&);
};

// Each mishap names its own cause; once the baddie's kick has thrown the farmer, whatever ends
// the level after it is the kick's doing, until the next level's reset.
TEST_F(PlayerMishaps, EachMishapNamesItsCauseAndAKickNamesWhatFollowsIt) {
    const CauseCase cases[] = {
        {"hammer", [](PlayerController& f) { f.HitByHammer(FailureCause::Hammer); }},
        {"mower", [](PlayerController& f) { f.HitByHammer(FailureCause::Mower); }},
        {"saw", [](PlayerController& f) { f.HitByHammer(FailureCause::Saw); }},
        {"kill floor", [](PlayerController& f) { f.FellToDeath(); }},
        {"no fence at zone 2", [](PlayerController& f) { f.SlideStop(); }},
        {"kick",
         [](PlayerController& f) {
             f.WasKickedByBaddie(f.transform().position() + Vec3{0.0f, 0.0f, 5.0f});
             f.FellToDeath();
         }},
        {"kill floor",
         [](PlayerController& f) {
             f.WasKickedByBaddie(f.transform().position() + Vec3{0.0f, 0.0f, 5.0f});
             f.PlayerReset();  // the next level
             f.FellToDeath();
         }},
    };
    frames(1);
    for (const CauseCase& c : cases) {
        SCOPED_TRACE(c.cause);
        farmer->PlayerReset();
        manager->GameOver = false;
        c.mishap(*farmer);
        const std::vector<std::string> failed = traceOf("level_failed");
        ASSERT_FALSE(failed.empty());
        EXPECT_NE(failed.back().find("\"cause\":\"" + std::string(c.cause) + "\""), std::string::npos)
            << failed.back();
    }
}

struct ContactCase {
    const char* what;
    int layer;
    bool hidesLabel;
};

// The baddie itself decides whether the touch starts its kick; the farmer's part is the label.
TEST_F(PlayerMishaps, TouchingABaddieHidesTheHeadLabel) {
    const ContactCase cases[] = {
        {"a crate", LayerTable::kDefault, false},
        {"a baddie", kLayerBaddie, true},
    };
    frames(1);
    float x = -6.0f;
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.what);
        standAt(x, 0.0f);
        run(0.1);
        ASSERT_TRUE(label->activeSelf());
        // Solid and already touching the farmer's side.
        SceneObject& other = make(c.what);
        other.setLayer(c.layer);
        other.transform().setPosition({x + 0.9f, 2.0f, 0.0f});
        other.addComponent<BoxCollider>(Vec3{1.0f, 1.0f, 1.0f});
        run(0.1);
        EXPECT_EQ(label->activeSelf(), !c.hidesLabel);
        x += 6.0f;
    }
}

}  // namespace
}  // namespace rf::game::test

// The fixed scene pieces that talk to the farmer and the camera: the kill floor reports every
// collision of the "Player" layer, the slide volume seats and stands the farmer for whatever
// enters and leaves it, and a billboard looks the way the camera looks without its roll.

#include <gtest/gtest.h>

#include <string>

#include "farmer_actor_scene.hpp"
#include "game/actors/face_camera.hpp"
#include "game/actors/fall_to_death.hpp"
#include "game/actors/slide.hpp"

namespace rf::game::test {
namespace {

class KillFloorTest : public FarmerActorScene {
protected:
    KillFloorTest() {
        // The farmer scene's floor: a solid box whose top is at y = -19.5.
        engine.scene().find("/KillFloor")->addComponent<FallToDeath>().player = farmer;
    }
    static constexpr float kAboveFloor = -18.5f;
};

TEST_F(KillFloorTest, OnlyThePlayerLayerFailsTheLevelAndEachLandingReports) {
    addStray("Baddie", {20.0f, kAboveFloor, 0.0f}, kLayerBaddie, true);
    addStray("ScatteredBundle", {20.0f, kAboveFloor, 4.0f}, LayerTable::kDefault, true);
    addStray("DroppedCube", {20.0f, kAboveFloor, 8.0f}, kLayerPlatform, true);
    run(1.5);
    EXPECT_EQ(logCount("FellToDeath"), 0u);
    EXPECT_FALSE(manager->GameOver);

    // Any object of the farmer's layer stands for the farmer set on the floor.
    RigidBody& part = addStray("FarmerPart", {30.0f, kAboveFloor, 0.0f}, kLayerPlayer, true);
    run(1.5);
    EXPECT_EQ(logCount("FellToDeath"), 1u);
    EXPECT_TRUE(manager->GameOver);

    // Bounced back up, it lands again: no latch, but the level fails only once.
    part.object().transform().setPosition({30.0f, kAboveFloor, 0.0f});
    run(1.5);
    EXPECT_EQ(logCount("FellToDeath"), 2u);
    EXPECT_EQ(traceCount("level_failed"), 1u);
}

TEST_F(KillFloorTest, TheFarmerFallingOntoItFailsTheLevel) {
    frames(1);
    root->transform().setPosition({20.0f, kAboveFloor, 0.0f});
    run(0.4);
    EXPECT_GE(logCount("FellToDeath"), 1u);
    EXPECT_EQ(traceCount("level_failed"), 1u);
}

class SlideTest : public FarmerActorScene {
protected:
    SlideTest() {
        volume.transform().setPosition(kOutOfReach);
        addVolume(volume);
        volume.addComponent<Slide>().player = farmer;
    }
    SceneObject& volume = make("SlideVolume");
};

struct SlideCase {
    const char* name;
    const char* strayName;  // null: the farmer itself
    int colliders;
};

TEST_F(SlideTest, EachColliderThatEntersSeatsTheFarmerAndEachThatLeavesStandsItUp) {
    const SlideCase cases[] = {
        {"the farmer", nullptr, 1},
        {"a scattered bundle", "ScatteredBundle", 1},
        {"a body of two colliders", "Body", 2},
    };
    float z = -6.0f;
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* subject = root;
        if (c.strayName != nullptr) {
            subject =
                &addStray(c.strayName, {0.0f, 6.0f, z += 3.0f}, LayerTable::kDefault, false, c.colliders).object();
        }
        run(0.1);
        const std::size_t starts = traceCount("slide_start");
        const std::size_t stops = traceCount("slide_stop");

        volume.transform().setPosition(subject->transform().position());
        run(0.1);
        EXPECT_EQ(traceCount("slide_start"), starts + static_cast<std::size_t>(c.colliders));
        EXPECT_EQ(traceCount("slide_stop"), stops);
        EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Sitting);

        volume.transform().setPosition(kOutOfReach);
        run(0.1);
        EXPECT_EQ(traceCount("slide_stop"), stops + static_cast<std::size_t>(c.colliders));
        EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::SlideToStand);
        run(1.1);  // the farmer walks again before the next case
    }
    EXPECT_FALSE(manager->GameOver) << "the farmer carries fence";
}

class FaceCameraTest : public FarmerActorScene {
protected:
    FaceCameraTest() {
        view.transform().setPosition({5.0f, 10.0f, -10.0f});
        // Turned itself, so that only a world rotation lands right.
        SceneObject& holder = make("Holder");
        holder.transform().setLocalEulerAngles({10.0f, 20.0f, 30.0f});
        label.setParent(&holder, false);
        label.transform().setLocalPosition({-3.0f, 4.0f, 7.0f});
        label.addComponent<FaceCamera>().camera = &view;
    }
    SceneObject& view = make("ViewCamera");
    SceneObject& label = make("Label");
};

TEST_F(FaceCameraTest, LooksAlongTheViewWithTheWorldsUpEveryFrame) {
    const Vec3 cameraAngles[] = {
        {30.0f, 45.0f, 0.0f}, {30.0f, 45.0f, 25.0f},  {-20.0f, -90.0f, 60.0f},
        {0.0f, 180.0f, 0.0f}, {60.0f, 10.0f, -40.0f},
    };
    for (const Vec3& angles : cameraAngles) {
        SCOPED_TRACE("camera at " + std::to_string(angles.x) + ", " + std::to_string(angles.y) + ", " +
                     std::to_string(angles.z));
        view.transform().setEulerAngles(angles);
        frames(1);
        const Transform& placed = label.transform();
        // Parallel to the view direction, not turned towards the camera's position.
        EXPECT_NEAR(dot(placed.forward(), view.transform().forward()), 1.0f, 1e-5f);
        EXPECT_NEAR(placed.right().y, 0.0f, 1e-5f) << "no roll";
        EXPECT_GT(placed.up().y, 0.0f);
        EXPECT_LT(angleBetween(placed.rotation(), Quat::euler(angles.x, angles.y, 0.0f)), 0.05f);
    }
}

}  // namespace
}  // namespace rf::game::test

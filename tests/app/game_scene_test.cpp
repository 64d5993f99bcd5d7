// The game scene as laid out after start-up: the things a level needs stand where the design
// needs them (zones, slide, front pieces, camera, kill floor).

#include <gtest/gtest.h>

#include "app/asset_paths.hpp"
#include "app/game_runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/colliders.hpp"

namespace rf::app {
namespace {

struct GameScene : ::testing::Test {
    static void SetUpTestSuite() {
        runtime = std::make_unique<GameRuntime>(RuntimeSettings{});
        runtime->loadScene(defaultScenePath());
        // The game manager lays out level 1 on the first frame; the placeholders go at its end.
        runtime->engine().frame(1.0 / 60);
        runtime->engine().frame(1.0 / 60);
    }
    static void TearDownTestSuite() { runtime.reset(); }

    static SceneObject& at(std::string_view path) {
        SceneObject* found = runtime->engine().scene().find(path);
        if (found == nullptr) throw std::runtime_error("no " + std::string(path));
        return *found;
    }
    static SceneObject& platform(int zone) { return at(zone == 1 ? "/Zone1/Cubes" : "/Zone2/Cubes").child(0); }
    static Vec3 cube(int zone, int row, int col) {
        return platform(zone)
            .find("Cubes/Row" + std::to_string(row) + "_" + std::to_string(col))
            ->transform()
            .position();
    }
    // Whether the world point lies over the front piece (in x and z).
    static bool overFront(int zone, const Vec3& p) {
        const SceneObject& front = *platform(zone).find("Front");
        const Vec3 local = front.transform().inverseTransformPoint(p);
        const Vec3 half = front.getComponent<BoxCollider>()->size() * 0.5f;
        return std::abs(local.x) <= half.x && std::abs(local.z) <= half.z;
    }

    static inline std::unique_ptr<GameRuntime> runtime;
};

TEST_F(GameScene, EachZoneHoldsOneWholePlatformOfNamedCubes) {
    for (int zone : {1, 2}) {
        SceneObject& cubes = *platform(zone).find("Cubes");
        EXPECT_EQ((zone == 1 ? at("/Zone1/Cubes") : at("/Zone2/Cubes")).childCount(), 1u);
        ASSERT_EQ(cubes.childCount(), 9u * 24u);
        EXPECT_EQ(cubes.child(0).name(), "Row1_1");
        EXPECT_EQ(cubes.child(215).name(), "Row24_9");
        // 2 units apart, so that the walkable collider's 2-unit steps match the rows and columns.
        EXPECT_NEAR(distance(cube(zone, 1, 1), cube(zone, 2, 1)), 2.0f, 1e-4f);
        EXPECT_NEAR(distance(cube(zone, 1, 1), cube(zone, 1, 2)), 2.0f, 1e-4f);
    }
}

TEST_F(GameScene, TheFarmerStartsOnZoneOneAndWalksForwardToTheSlide) {
    const Vec3 start = at("/Player").transform().position();
    const Vec3 slideTop = at("/Slide").transform().transformPoint({0, 0, -15});
    EXPECT_FALSE(overFront(1, start));
    EXPECT_NEAR(start.z, cube(1, 2, 5).z + 1.0f, 1.5f);   // at the first rows, away from the slide
    EXPECT_GT(slideTop.z, start.z);                       // forward is +z, up the screen
    EXPECT_LT(distance(slideTop, cube(1, 24, 5)), 3.0f);  // the slide leaves zone 1's far end
}

TEST_F(GameScene, ZoneTwosCrumbleStartsWhereTheSlideLandsAndChasesTheFarmer) {
    const Vec3 landing = at("/Slide").transform().transformPoint({0, 0, 15});
    EXPECT_FALSE(overFront(2, landing));
    // Row 1 drops first: it is the row nearest the landing, and the rows run on the way forward.
    EXPECT_LT(distance(landing, cube(2, 1, 5)), 3.0f);
    EXPECT_GT(cube(2, 24, 5).z, cube(2, 1, 5).z);
    // The cells of the level grid lie on the platform's cubes.
    const Vec3 holder = at("/Zone2/Placements").transform().position();
    EXPECT_NEAR(distance(holder + Vec3{-8, 0, -23}, cube(2, 1, 9)), 0.0f, 1e-3f);
    EXPECT_EQ(at("/Zone2/Baddies").childCount(), 1u);
}

TEST_F(GameScene, TheCameraLooksAheadAndDownOverTheFarmer) {
    const Transform& camera = at("/CameraRig/MainCamera").transform();
    const Vec3 toFarmer = at("/Player").transform().position() - camera.position();
    EXPECT_GT(camera.forward().z, 0.3f);
    EXPECT_LT(camera.forward().y, -0.3f);
    EXPECT_GT(dot(camera.forward(), toFarmer.normalized()), 0.9f);  // the farmer is in view
}

TEST_F(GameScene, TheKillFloorLiesFarBelowBothZones) {
    const float floor = at("/KillFloor").transform().position().y;
    EXPECT_LT(floor, cube(2, 1, 1).y - 20.0f);
    EXPECT_LT(floor, cube(1, 1, 1).y - 20.0f);
}

}  // namespace
}  // namespace rf::app

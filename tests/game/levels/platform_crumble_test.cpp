#include "game/levels/platform_crumble.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/colliders.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/flow/game_manager.hpp"
#include "tests/game/levels/level_test_scene.hpp"

namespace rf::test {
namespace {

using game::LevelDefinitionCrumbleType;
using game::PlatformCrumble;

std::string cubeName(int row, int column) { return "Row" + std::to_string(row) + "_" + std::to_string(column); }

struct ExpectedDrop {
    double t;
    std::string object;
};

class PlatformCrumbleTest : public LevelTestScene {
protected:
    // A fresh platform of zone 2, away from the level's own, set up and past its first frame.
    PlatformCrumble& readyPlatform(LevelDefinitionCrumbleType type, float drop, float row, float col) {
        SceneObject& holder = scene.createObject("TestZone");
        holder.transform().setPosition({-60.0f, 0.0f, 0.0f});
        PlatformCrumble& crumble = makePlatform(holder, 2);
        crumble.SetupLevel(type, drop, row, col);
        frames(1);
        return crumble;
    }

    [[nodiscard]] const BoxCollider& walkable(const PlatformCrumble& crumble) const {
        return *crumble.goPlatform->getComponent<BoxCollider>();
    }

    // Each drop on the first frame at or after its nominal time: a wait of 0 takes a frame.
    void expectDrops(const std::vector<ExpectedDrop>& expected, double start) {
        const std::vector<Drop> actual = drops();
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("drop " + std::to_string(i) + " of " + expected[i].object);
            EXPECT_EQ(actual[i].object, expected[i].object);
            EXPECT_EQ(actual[i].zone, 2);
            EXPECT_GE(actual[i].t - start, expected[i].t - 1e-4);
            EXPECT_LE(actual[i].t - start, expected[i].t + kFrame + 1e-4);
        }
    }
};

TEST_F(PlatformCrumbleTest, FindsItsCubesByNameOnItsFirstFrame) {
    SceneObject& holder = scene.createObject("TestZone");
    PlatformCrumble& crumble = makePlatform(holder, 2);
    crumble.firstRow = false;
    EXPECT_TRUE(crumble.rows.empty());
    frames(1);
    ASSERT_EQ(crumble.rows.size(), 24u);
    for (const auto& row : crumble.rows) ASSERT_EQ(row.col.size(), 9u);
    EXPECT_EQ(crumble.rows[0].col[0]->name(), "Row1_1");
    EXPECT_EQ(crumble.rows[4].col[6]->name(), "Row5_7");
    EXPECT_EQ(crumble.rows[23].col[8]->name(), "Row24_9");
    EXPECT_TRUE(crumble.rows[23].col[8]->isDescendantOf(crumble.object()));
    EXPECT_TRUE(crumble.firstRow);
}

// Level 5, zone 2: no initial wait, 0.5 s between rows, 0.1 s between cubes.
TEST_F(PlatformCrumbleTest, BackRowsDropRowByRowFromTheFrontToTheLastRow) {
    manager.GameOver = false;
    PlatformCrumble& crumble = makePlatform(scene.createObject("TestZone"), 2);
    crumble.SetupLevel(LevelDefinitionCrumbleType::BackRows, 0.0f, 0.5f, 0.1f);
    frames(1);
    const double start = now();
    crumble.StartLevel();
    runUntil(start + 0.05);
    // Row 1 has started: its cubes stand alone and the walkable area ends before them.
    EXPECT_EQ(walkable(crumble).size(), (Vec3{18.0f, 2.0f, 46.0f}));
    EXPECT_EQ(walkable(crumble).center(), (Vec3{0.0f, 0.0f, -1.0f}));
    EXPECT_NE(cubeOf(crumble.object(), 1, 9).getComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(cubeOf(crumble.object(), 1, 9).layer(), kPlatformLayer);
    EXPECT_EQ(cubeOf(crumble.object(), 2, 1).getComponent<BoxCollider>(), nullptr);

    runUntil(start + 40.0);
    std::vector<ExpectedDrop> expected{{0.0, "Front"}};
    for (int row = 0; row < 24; ++row) {
        for (int col = 0; col < 9; ++col) {
            expected.push_back({row * 1.4 + (col + 1) * 0.1, cubeName(row + 1, col + 1)});
        }
    }
    EXPECT_NEAR(expected[10].t - 0.1, 1.4, 1e-9);  // row 2 starts at 1.4 s
    EXPECT_NEAR(expected.back().t, 33.1, 1e-9);    // row 24's last cube at 33.1 s
    expectDrops(expected, start);
    // 24 rows gone: 48 units shorter, the far face still in place; and nothing left running.
    EXPECT_NEAR(walkable(crumble).size().z, 0.0f, 1e-4f);
    EXPECT_NEAR(walkable(crumble).center().z, -24.0f, 1e-4f);
    EXPECT_EQ(engine.sequences().running(), 0u);
}

// Level 5, zone 1: no initial wait, 2.5 s between passes, 0.2 s between pairs. The game is over
// (the fixture's default): the sides crumble never asks.
TEST_F(PlatformCrumbleTest, SidesDropFourColumnPairsAndLeaveTheMiddleColumn) {
    ASSERT_TRUE(manager.GameOver);
    PlatformCrumble& crumble = makePlatform(scene.createObject("TestZone"), 2);
    crumble.SetupLevel(LevelDefinitionCrumbleType::SidesThenBackRows, 0.0f, 2.5f, 0.2f);
    frames(1);
    const double start = now();
    crumble.StartLevel();
    runUntil(start + 0.05);
    EXPECT_EQ(walkable(crumble).size(), (Vec3{14.0f, 2.0f, 48.0f}));
    EXPECT_EQ(walkable(crumble).center(), Vec3::zero());
    for (int row = 1; row <= 24; ++row) {
        EXPECT_EQ(cubeOf(crumble.object(), row, 1).layer(), kPlatformLayer);
        EXPECT_NE(cubeOf(crumble.object(), row, 9).getComponent<BoxCollider>(), nullptr);
        EXPECT_EQ(cubeOf(crumble.object(), row, 2).getComponent<BoxCollider>(), nullptr);
    }

    runUntil(start + 33.0);
    std::vector<ExpectedDrop> expected{{0.0, "Front"}};
    for (int pass = 0; pass < 4; ++pass) {
        for (int row = 0; row < 24; ++row) {
            const double t = pass * 7.3 + (row + 1) * 0.2;
            expected.push_back({t, cubeName(row + 1, pass + 1)});
            expected.push_back({t, cubeName(row + 1, 9 - pass)});
        }
    }
    EXPECT_NEAR(expected[48].t, 4.8, 1e-9);  // pass 1's last pair
    EXPECT_NEAR(expected[49].t - 0.2, 7.3, 1e-9);
    expectDrops(expected, start);
    EXPECT_NEAR(walkable(crumble).size().x, 2.0f, 1e-4f);
    EXPECT_EQ(walkable(crumble).center(), Vec3::zero());
    for (int row = 1; row <= 24; ++row) {
        const SceneObject& middle = cubeOf(crumble.object(), row, 5);
        EXPECT_EQ(middle.getComponent<BoxCollider>(), nullptr);
        EXPECT_EQ(middle.getComponent<RigidBody>(), nullptr);
        EXPECT_EQ(middle.transform().localPosition(), (Vec3{0.0f, 0.0f, 23.0f - 2.0f * (row - 1)}));
    }
    EXPECT_EQ(engine.sequences().running(), 0u);
}

// A cube standing alone fills its 2-unit cell at the walkable surface's height, whether the
// template builds it as a 2-unit model or as a unit cube scaled to 2.
struct OwnColliderCase {
    float cubeScale;
    LevelDefinitionCrumbleType type;
    int row, column;  // a cube of the first line, both from 1
};

class ACubeOfAStartedLine : public PlatformCrumbleTest, public testing::WithParamInterface<OwnColliderCase> {};

TEST_P(ACubeOfAStartedLine, GetsAColliderFillingItsCell) {
    const OwnColliderCase& c = GetParam();
    PlatformCrumble& crumble = makePlatform(scene.createObject("TestZone"), 2);
    for (std::size_t i = 0; i < crumble.goPlatform->childCount(); ++i) {
        crumble.goPlatform->child(i).transform().setLocalScale(Vec3::one() * c.cubeScale);
    }
    crumble.SetupLevel(c.type, 0.0f, 1.0f, 0.5f);
    frames(1);
    crumble.StartLevel();
    frames(2);  // the line has started; its first cube drops 0.5 s later
    const SceneObject& cube = cubeOf(crumble.object(), c.row, c.column);
    const auto* own = cube.getComponent<BoxCollider>();
    ASSERT_NE(own, nullptr);
    const Vec3 world = own->size() * c.cubeScale;
    EXPECT_NEAR(world.x, 2.0f, 1e-5f);
    EXPECT_NEAR(world.y, walkable(crumble).size().y, 1e-5f);
    EXPECT_NEAR(world.z, 2.0f, 1e-5f);
    EXPECT_EQ(own->center(), Vec3::zero());
}

INSTANTIATE_TEST_SUITE_P(
    TemplateCubes, ACubeOfAStartedLine,
    testing::Values(OwnColliderCase{1.0f, LevelDefinitionCrumbleType::BackRows, 1, 1},
                    OwnColliderCase{1.0f, LevelDefinitionCrumbleType::SidesThenBackRows, 24, 9},
                    OwnColliderCase{2.0f, LevelDefinitionCrumbleType::BackRows, 1, 9},
                    OwnColliderCase{2.0f, LevelDefinitionCrumbleType::SidesThenBackRows, 12, 1}));

TEST_F(PlatformCrumbleTest, NoneLeavesThePlatformWhole) {
    PlatformCrumble& crumble = readyPlatform(LevelDefinitionCrumbleType::None, 0.0f, 0.1f, 0.1f);
    crumble.StartLevel();
    frames(300);
    EXPECT_TRUE(drops().empty());
    EXPECT_EQ(engine.sequences().running(), 0u);
    EXPECT_EQ(walkable(crumble).size(), kWalkableSize);
}

// The level ends during row 1's cubes, or in the pause after them: row 1 finishes, row 2 never
// starts.
class GameOverDuringARow : public PlatformCrumbleTest, public testing::WithParamInterface<double> {};

TEST_P(GameOverDuringARow, FinishesTheRowAndStartsNoOther) {
    manager.GameOver = false;
    PlatformCrumble& crumble = readyPlatform(LevelDefinitionCrumbleType::BackRows, 0.0f, 0.5f, 0.1f);
    const double start = now();
    crumble.StartLevel();
    runUntil(start + GetParam());
    manager.GameOver = true;
    runUntil(start + 5.0);
    std::vector<ExpectedDrop> expected{{0.0, "Front"}};
    for (int col = 0; col < 9; ++col) expected.push_back({(col + 1) * 0.1, cubeName(1, col + 1)});
    expectDrops(expected, start);
    EXPECT_EQ(walkable(crumble).size().z, 46.0f);
}

INSTANTIATE_TEST_SUITE_P(LevelFiveZoneTwo, GameOverDuringARow, testing::Values(0.45, 1.2));

// Waits of 1, 1 and 0.5: the front at 1 s, Row1_1 at 1.5 s (a line's first cube waits too).
TEST_F(PlatformCrumbleTest, ADroppedCubeFallsForThreeSecondsThenRestsWithoutBodyOrCollider) {
    PlatformCrumble& crumble = readyPlatform(LevelDefinitionCrumbleType::BackRows, 1.0f, 1.0f, 0.5f);
    SceneObject& cube = cubeOf(crumble.object(), 1, 1);
    const float startY = cube.transform().position().y;
    const double start = now();
    crumble.StartLevel();

    runUntil(start + 1.2);
    ASSERT_NE(cube.getComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(cube.getComponent<BoxCollider>()->size(), Vec3::one());
    EXPECT_EQ(cube.getComponent<RigidBody>(), nullptr);

    runUntil(start + 1.5 + 0.01 + kFrame);
    ASSERT_EQ(drops().size(), 2u);
    EXPECT_EQ(drops()[1].object, "Row1_1");
    EXPECT_NEAR(drops()[1].t - start, 1.5, kFrame);
    const RigidBody* body = cube.getComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass(), 5.0f);
    EXPECT_FALSE(body->isKinematic());
    const Vec3 shrunk = cube.getComponent<BoxCollider>()->size();
    EXPECT_NEAR(shrunk.x, 0.9f, 1e-6f);
    EXPECT_NEAR(shrunk.y, 0.9f, 1e-6f);
    EXPECT_NEAR(shrunk.z, 0.9f, 1e-6f);

    runUntil(start + 1.5 + 0.01 + 2.9);
    EXPECT_NE(cube.getComponent<RigidBody>(), nullptr);
    EXPECT_LT(cube.transform().position().y, startY - 10.0f);  // falling under gravity

    runUntil(start + 1.5 + 0.01 + 3.0 + kFrame);
    EXPECT_EQ(cube.getComponent<RigidBody>(), nullptr);
    EXPECT_EQ(cube.getComponent<BoxCollider>(), nullptr);
    const Vec3 restingAt = cube.transform().position();
    frames(30);
    EXPECT_EQ(cube.transform().position(), restingAt);  // left where it fell
    EXPECT_TRUE(cube.isDescendantOf(crumble.object()));
    // The front piece carried a collider of its own: it shrank, fell and lost it the same way.
    EXPECT_EQ(crumble.goFront->getComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(crumble.goFront->getComponent<RigidBody>(), nullptr);
}

// Never done by the game: a second start owes neither the initial wait nor the front piece.
TEST_F(PlatformCrumbleTest, ASecondStartSkipsTheInitialWaitAndTheFront) {
    PlatformCrumble& crumble = readyPlatform(LevelDefinitionCrumbleType::BackRows, 1.0f, 1.0f, 0.5f);
    const double start = now();
    crumble.StartLevel();
    runUntil(start + 2.0);
    crumble.StartLevel();
    SceneObject& cube = cubeOf(crumble.object(), 1, 1);
    for (int i = 0; i < 60; ++i) {
        frames(1);
        ASSERT_LE(cube.getComponents<RigidBody>().size(), 1u);
    }
    std::vector<Drop> seen = drops();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].object, "Front");
    EXPECT_EQ(seen[1].object, "Row1_1");
    // The second sequence's first cube: one column interval after its start, at 2.5 s.
    const auto again = std::find_if(seen.begin() + 2, seen.end(),
                                    [](const Drop& d) { return d.object == "Row1_1"; });
    ASSERT_NE(again, seen.end());
    EXPECT_NEAR(again->t - start, 2.5, kFrame);
    runUntil(start + 12.0);
    seen = drops();
    EXPECT_EQ(seen.size(), 1u + 9u + 9u);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i].object, "Front");
}

}  // namespace
}  // namespace rf::test

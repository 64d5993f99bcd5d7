/*
 * Runs the real level loader in a prepared scene and follows a level from its number to the
 * objects on the platforms. LoadLevel picks a definition, resets the farmer, marks the old objects
 * for removal and builds platforms, items and the baddie in their holders. StartLevel1 and
 * StartLevel2 then set off the crumble of one zone each, and BaddieRinged passes the win on to the
 * game manager. Tests that count children run a frame after the load, because the old objects stay
 * in their holders until that frame ends.
 */
#include "game/levels/level_loader.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/core/ref.hpp"
#include "game/flow/game_manager.hpp"
#include "game/levels/platform_crumble.hpp"
#include "game/player/player_controller.hpp"
#include "tests/game/levels/level_test_scene.hpp"

namespace rf::test {
namespace {

using game::LevelDefinitionCrumbleType;
using game::PlatformCrumble;

using LevelLoaderTest = LevelTestScene;

// A unit quaternion and its negative describe the same turn, so the absolute dot product is
// compared with 1. Comparing the components could reject an equal rotation.
void expectSameRotation(const Quat& actual, const Quat& expected) {
    const float d = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w;
    EXPECT_NEAR(std::abs(d), 1.0f, 1e-5f);
}

// Takes the expected count from the loaded definition itself, so the loop over the levels needs no
// table of its own.
int itemsInZone(const game::LevelDefinition& level, int zone) {
    int count = 0;
    for (const auto& p : level.placements) count += p.zone == zone ? 1 : 0;
    return count;
}

// Level 6 gives 5 % 5 = 0 and level 12 gives 11 % 5 = 1. For level 0 a plain C++ remainder of -1
// would stay -1, so the loader has to bring it up to 4.
TEST_F(LevelLoaderTest, LevelNumbersWrapOntoTheCatalogue) {
    struct Case {
        int lev, definition;
    };
    // Below 1 the number still wraps instead of indexing before the list.
    const std::array<Case, 8> cases{{{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 0}, {12, 1}, {0, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("LoadLevel(" + std::to_string(c.lev) + ")");
        loader.LoadLevel(c.lev);
        frames(1);
        EXPECT_EQ(loader.playerLevelForTests(), c.lev);
        EXPECT_EQ(loader.levelForTests(), c.definition);
        // currentLevel points at the catalogue's own entry, not at a copy, so it depends on the
        // list that owns the definition.
        EXPECT_EQ(loader.currentLevel, loader.levelsForTests().at(static_cast<std::size_t>(c.definition)).get());
        // The comma and the closing brace end the two numbers, so a traced level 12 cannot pass
        // for level 1.
        const std::string expected = "\"type\":\"level_loaded\",\"level\":" + std::to_string(c.lev) +
                                     ",\"definition\":" + std::to_string(c.definition) + "}";
        EXPECT_NE(engine.trace().lines().back().find(expected), std::string::npos)
            << engine.trace().lines().back();
    }
}

// A loader that has not been created holds no levels: a load leaves the scene and the farmer be.
TEST_F(LevelLoaderTest, WithoutLevelsALoadTouchesNothing) {
    game::LevelLoader bare(loader);  // a copy starts without the catalogue
    ASSERT_TRUE(bare.levelsForTests().empty());
    // The reference turns false once its object is destroyed, so it shows that the platform
    // survived and was not merely replaced by another.
    const Ref<SceneObject> platform1 = &zone1Cubes.child(0);
    // Gives the load a fence panel it would normally remove.
    scene.createObject("Panel", &fences);
    bare.LoadLevel(3);
    frames(1);
    // The requested 3 is not even stored: the loader gives up before it changes its own state.
    EXPECT_EQ(bare.playerLevelForTests(), 0);
    EXPECT_EQ(bare.currentLevel, nullptr);
    EXPECT_TRUE(platform1);
    EXPECT_EQ(zone1Cubes.childCount(), 1u);
    EXPECT_EQ(zone2Cubes.childCount(), 1u);
    EXPECT_EQ(zone1Items.childCount(), 0u);
    EXPECT_EQ(fences.childCount(), 1u);
    EXPECT_EQ(farmer.fenceSections, 99);  // not reset
    EXPECT_EQ(traceCount("level_loaded"), 0);
}

TEST_F(LevelLoaderTest, TheOldLevelGoesAtTheEndOfTheFrameAndOnlyTheNewOneStays) {
    scene.createObject("Panel", &fences);
    scene.createObject("Panel", &fences);
    const Ref<SceneObject> oldPlatform1 = &zone1Cubes.child(0);
    const Ref<SceneObject> oldPlatform2 = &zone2Cubes.child(0);

    loader.LoadLevel(1);
    // Until the end of the frame the old objects stay first in their holders.
    EXPECT_EQ(zone1Cubes.childCount(), 2u);
    // New objects are added behind the old ones, so child(0) is still the old platform in the
    // frame of the load. Code that looks up a platform by its position in the holder must wait for
    // the next frame.
    EXPECT_EQ(&zone1Cubes.child(0), oldPlatform1.get());
    EXPECT_EQ(fences.childCount(), 2u);
    frames(1);
    EXPECT_FALSE(oldPlatform1);
    EXPECT_FALSE(oldPlatform2);
    EXPECT_EQ(zone1Cubes.childCount(), 1u);
    EXPECT_EQ(zone2Cubes.childCount(), 1u);
    // These are level 1's 20 placements, split by zone.
    EXPECT_EQ(zone1Items.childCount(), 12u);
    EXPECT_EQ(zone2Items.childCount(), 8u);
    EXPECT_EQ(baddies.childCount(), 1u);
    EXPECT_EQ(fences.childCount(), 0u);

    // Every level, each a replay of a fresh layout over the one before.
    for (int lev : {2, 3, 4, 5, 5}) {
        SCOPED_TRACE("level " + std::to_string(lev));
        // A new panel is added on every pass; otherwise the fence holder would already be empty
        // and the check for 0 would prove nothing.
        scene.createObject("Panel", &fences);
        loader.LoadLevel(lev);
        frames(1);
        const game::LevelDefinition& level = *loader.currentLevel;
        EXPECT_EQ(zone1Cubes.childCount(), 1u);
        EXPECT_EQ(zone2Cubes.childCount(), 1u);
        EXPECT_EQ(zone1Items.childCount(), static_cast<std::size_t>(itemsInZone(level, 1)));
        EXPECT_EQ(zone2Items.childCount(), static_cast<std::size_t>(itemsInZone(level, 2)));
        EXPECT_EQ(baddies.childCount(), 1u);
        EXPECT_EQ(fences.childCount(), 0u);
    }
}

TEST_F(LevelLoaderTest, PlatformsGetTheirZonesCrumbleAndTheTemplatesTurn) {
    loader.LoadLevel(1);
    frames(1);
    // The zones share the drop wait of 5.0 but differ in type and in the other two waits, so
    // crumbles given to the wrong zone would be noticed.
    const struct {
        SceneObject& holder;
        LevelDefinitionCrumbleType type;
        float drop, row, col;
    } zones[] = {{zone1Cubes, LevelDefinitionCrumbleType::SidesThenBackRows, 5.0f, 7.5f, 5.2f},
                 {zone2Cubes, LevelDefinitionCrumbleType::BackRows, 5.0f, 5.5f, 5.1f}};
    for (const auto& zone : zones) {
        SCOPED_TRACE(zone.holder.name());
        const SceneObject& platform = zone.holder.child(0);
        EXPECT_EQ(platform.transform().localPosition(), Vec3::zero());
        // The platform takes over the template's rotation in the scene, whatever the turn of its
        // holder.
        expectSameRotation(platform.transform().rotation(), platformTemplate.transform().rotation());
        const auto* crumble = platform.getComponent<PlatformCrumble>();
        ASSERT_NE(crumble, nullptr);
        EXPECT_EQ(crumble->crumbleType, zone.type);
        EXPECT_EQ(crumble->waitBeforeDropStarts, zone.drop);
        EXPECT_EQ(crumble->waitBeforeNextRowDropStarts, zone.row);
        EXPECT_EQ(crumble->waitBeforeNextColDropStarts, zone.col);
    }
}

TEST_F(LevelLoaderTest, ItemsAndTheBaddieStandOnTheirCellsUnturned) {
    loader.LoadLevel(1);
    frames(1);
    // Level 1's first item: a fence stack on cell (2, 3) of zone 1.
    const SceneObject& first = zone1Items.child(0);
    EXPECT_EQ(first.name(), "CollectStack");
    // Cell (2, 3) gives x = 2 * (2 - 4) = -4 and z = 2 * 3 - 23 = -17, at the placement height of
    // 1.22.
    EXPECT_EQ(first.transform().localPosition(), (Vec3{-4.0f, 1.22f, -17.0f}));
    // Zone 2's fifth and sixth items share cell (2, 16): a fence stack and a mower.
    const SceneObject& stack = zone2Items.child(4);
    const SceneObject& mower = zone2Items.child(5);
    EXPECT_EQ(stack.name(), "CollectStack");
    EXPECT_EQ(mower.name(), "LawnMower");
    // Row 16 gives z = 32 - 23 = 9. Local positions are compared because the cells are measured
    // from the zone's holder.
    EXPECT_EQ(stack.transform().localPosition(), (Vec3{-4.0f, 1.22f, 9.0f}));
    EXPECT_EQ(mower.transform().localPosition(), stack.transform().localPosition());
    // The zone 2 holder is turned; its items are not.
    expectSameRotation(mower.transform().rotation(), Quat::identity());

    const SceneObject& baddie = baddies.child(0);
    EXPECT_EQ(baddie.name(), "BlueRainbow");
    // The baddie uses the same grid at its own height: cell (4, 11) gives x 0 and z -1.
    EXPECT_EQ(baddie.transform().localPosition(), (Vec3{0.0f, 1.5f, -1.0f}));
    expectSameRotation(baddie.transform().rotation(), Quat::identity());
}

TEST_F(LevelLoaderTest, LoadingResetsTheFarmer) {
    // Makes sure the scene really starts with a count other than 0. No frame runs before the check
    // below, so the reset has to happen inside LoadLevel.
    ASSERT_EQ(farmer.fenceSections, 99);
    loader.LoadLevel(1);
    EXPECT_EQ(farmer.fenceSections, 0);
}

TEST_F(LevelLoaderTest, EachZoneStartsTheCrumbleOfItsNewPlatform) {
    loader.LoadLevel(5);  // no initial wait in level 5: the front drops on the next frame
    frames(1);            // the old platforms go and the new ones find their cubes
    loader.StartLevel1();
    frames(2);
    ASSERT_EQ(drops().size(), 1u);
    // Nothing from zone 2 has dropped yet, so starting zone 1 leaves the other platform whole.
    EXPECT_EQ(drops()[0].zone, 1);
    EXPECT_EQ(drops()[0].object, "Front");
    loader.StartLevel2();
    frames(2);
    // Exactly one more drop is expected, and the newest entry must come from zone 2.
    ASSERT_EQ(drops().size(), 2u);
    EXPECT_EQ(drops()[1].zone, 2);
    EXPECT_EQ(drops()[1].object, "Front");
}

TEST_F(LevelLoaderTest, ARingedBaddieClearsThePlayedLevelOnce) {
    loader.LoadLevel(1);
    frames(1);
    // Sets the playing state by hand instead of running a start sequence, since the manager takes
    // a report only during play.
    manager.GameOver = false;  // playing
    manager.FreezeControls = false;
    loader.BaddieRinged(baddies.child(0));
    EXPECT_TRUE(manager.GameOver);
    EXPECT_TRUE(manager.FreezeControls);
    EXPECT_EQ(traceCount("level_cleared"), 1);
    // The first ring has already ended the level, so the manager refuses this second one and the
    // trace still holds a single clear.
    loader.BaddieRinged(baddies.child(0));
    frames(1);
    EXPECT_EQ(traceCount("level_cleared"), 1);
}

}  // namespace
}  // namespace rf::test

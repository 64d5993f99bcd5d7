// Half a second after launch, without a tap: level 1 stands as the loader laid it out at start-up,
// read from the scene dump. The holders are the ones the level loader names in its fields.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "tests/game_e2e/game_session.hpp"
#include "tests/game_e2e/scene_dump_tree.hpp"

namespace rf::e2e {
namespace {

constexpr float kItemHeight = 1.22f;

struct LevelOneLaidOut : ::testing::Test {
    static void SetUpTestSuite() {
        folder = std::make_unique<TempFolder>();
        GameSession session("", folder->path());
        session.runUntil(0.5);
        dump = std::make_unique<json::Value>(session.dump());
    }
    static void TearDownTestSuite() {
        dump.reset();
        folder.reset();
    }

    // The object that the loader's field `holderField` refers to.
    static const json::Value& holder(std::string_view holderField) {
        const json::Value& path = dumpedField(dumpedObject(*dump, "/GameScripts"), "LevelLoader", holderField);
        return dumpedObject(*dump, path.asString());
    }
    static std::size_t childCount(std::string_view holderField) {
        return dumpedChildren(holder(holderField)).size();
    }

    static inline std::unique_ptr<TempFolder> folder;
    static inline std::unique_ptr<json::Value> dump;
};

TEST_F(LevelOneLaidOut, EachHolderHoldsWhatLevelOnePutsThere) {
    EXPECT_EQ(childCount("goPlatform1PlacementHolder"), 12u);
    EXPECT_EQ(childCount("goPlatform2PlacementHolder"), 8u);
    EXPECT_EQ(childCount("goFenceHolder"), 0u);
    // The placeholders the scene starts with are gone: one fresh platform each.
    for (const char* cubes : {"goPlatform1CubeHolder", "goPlatform2CubeHolder"}) {
        const auto platforms = dumpedChildren(holder(cubes));
        ASSERT_EQ(platforms.size(), 1u) << cubes;
        EXPECT_EQ(dumpedName(*platforms[0]), "Platform") << cubes;
    }
    const auto baddies = dumpedChildren(holder("goBaddieHolder"));
    ASSERT_EQ(baddies.size(), 1u);
    EXPECT_EQ(dumpedName(*baddies[0]), "BlueRainbow");
}

// Local x = 2 × xCube − 8, z = 2 × yCube − 23 in the zone's placement holder.
TEST_F(LevelOneLaidOut, ItemsStandOnTheGridCellsOfTheirPlacements) {
    struct Placed {
        const char* holderField;
        std::size_t child;  // in layout order within its zone
        const char* item;
        int xCube, yCube;
    };
    // From level 1's placements: the first and last of zone 1, the first of zone 2, and the
    // fence stack and lawn mower that share one cell of zone 2.
    const Placed placements[] = {
        {"goPlatform1PlacementHolder", 0, "CollectStack", 2, 3},
        {"goPlatform1PlacementHolder", 1, "CollectMoney", 4, 4},
        {"goPlatform1PlacementHolder", 11, "CollectMoney", 5, 21},
        {"goPlatform2PlacementHolder", 0, "Hammer1SqLeft", 3, 5},
        {"goPlatform2PlacementHolder", 4, "CollectStack", 2, 16},
        {"goPlatform2PlacementHolder", 5, "LawnMower", 2, 16},
    };
    for (const Placed& p : placements) {
        const auto items = dumpedChildren(holder(p.holderField));
        ASSERT_LT(p.child, items.size()) << p.holderField;
        const json::Value& item = *items[p.child];
        SCOPED_TRACE(std::string(p.holderField) + " child " + std::to_string(p.child));
        EXPECT_EQ(dumpedName(item), p.item);
        const Vec3 at = dumpedLocalPosition(item);
        EXPECT_FLOAT_EQ(at.x, static_cast<float>(2 * p.xCube - 8));
        EXPECT_FLOAT_EQ(at.y, kItemHeight);
        EXPECT_FLOAT_EQ(at.z, static_cast<float>(2 * p.yCube - 23));
    }

    // And every item of both zones lies on some cell of the 9 × 24 grid.
    for (const char* zone : {"goPlatform1PlacementHolder", "goPlatform2PlacementHolder"}) {
        for (const json::Value* item : dumpedChildren(holder(zone))) {
            const Vec3 at = dumpedLocalPosition(*item);
            const float xCube = (at.x + 8.0f) / 2.0f;
            const float yCube = (at.z + 23.0f) / 2.0f;
            EXPECT_TRUE(xCube == std::round(xCube) && xCube >= 0 && xCube <= 8) << zone << " x " << at.x;
            EXPECT_TRUE(yCube == std::round(yCube) && yCube >= 0 && yCube <= 23) << zone << " z " << at.z;
            EXPECT_FLOAT_EQ(at.y, kItemHeight) << zone;
        }
    }
}

}  // namespace
}  // namespace rf::e2e

/*
 * Checks the built-in levels against tables written out by hand, so that an accidental change to a
 * wait, a cell or the order shows up at once. Each catalogue test builds its own list through
 * catalogue() and shares nothing with the others. The tests move from the crumble waits and
 * baddies to placement counts, order, shared cells and cell limits. The last one covers the step
 * from a cell to a position, which gives the cell numbers their meaning in the scene.
 */
#include "game/levels/level_catalogue.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <tuple>

#include "game/levels/level_grid.hpp"

namespace rf::game {
namespace {

using enum LevelDefinitionCrumbleType;
using enum LevelDefinitionPlacementType;

// Appends to an empty list, so the result holds the built-in levels and nothing else.
LevelList catalogue() {
    LevelList levels;
    appendBuiltInLevels(levels);
    return levels;
}

// Takes the waits in the order drop, row, column and checks each against its own field, so two
// swapped floats are reported by name.
void expectCrumble(const LevelDefinitionCrumble& actual, LevelDefinitionCrumbleType type, float drop, float row,
                   float col) {
    EXPECT_EQ(actual.crumbleType, type);
    // Exact: the catalogue writes each wait as its own float literal.
    EXPECT_EQ(actual.waitBeforeDropStarts, drop);
    EXPECT_EQ(actual.waitBeforeNextRowDropStarts, row);
    EXPECT_EQ(actual.waitBeforeNextColDropStarts, col);
}

TEST(LevelCatalogue, FiveLevelsWithTheirCrumblesAndOneBaddieEach) {
    // Both zones share the first drop wait; the suffix 1 or 2 marks the zone of the other waits.
    struct Waits {
        float drop, row1, col1, row2, col2;
    };
    // The other waits sit a fixed step above the drop: 2.5 and 0.2 for zone 1, 0.5 and 0.1 for
    // zone 2. Level 1 with drop 5.0 thus gives 7.5, 5.2, 5.5 and 5.1. The drop falls by 1 per
    // level up to level 4 and by 2 for level 5.
    const std::array<Waits, 5> expected{{{5.0f, 7.5f, 5.2f, 5.5f, 5.1f},
                                         {4.0f, 6.5f, 4.2f, 4.5f, 4.1f},
                                         {3.0f, 5.5f, 3.2f, 3.5f, 3.1f},
                                         {2.0f, 4.5f, 2.2f, 2.5f, 2.1f},
                                         {0.0f, 2.5f, 0.2f, 0.5f, 0.1f}}};
    const LevelList levels = catalogue();
    ASSERT_EQ(levels.size(), 5u);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k + 1));
        const Waits& w = expected[k];
        expectCrumble(levels[k]->zone1, SidesThenBackRows, w.drop, w.row1, w.col1);
        expectCrumble(levels[k]->zone2, BackRows, w.drop, w.row2, w.col2);
        ASSERT_EQ(levels[k]->baddies.size(), 1u);
        const LevelDefinitionBaddie& baddie = levels[k]->baddies[0];
        EXPECT_EQ(baddie.type, LevelDefinitionBaddieType::BlueRainbow);
        EXPECT_EQ(baddie.startCubeX, 4);
        EXPECT_EQ(baddie.startCubeY, 11);
        EXPECT_EQ(baddie.direction, BaddieBounceStartDirection::Random);
        EXPECT_EQ(baddie.minStartSpeed, 2.0f);
        EXPECT_EQ(baddie.maxStartSpeed, 4.0f);
    }
}

// A second call doubles the list to 5 + 5 = 10 entries. The list owns its definitions through
// pointers, so growing it does not move them, and a raw pointer such as the loader's currentLevel
// stays valid.
TEST(LevelCatalogue, AppendsWithoutClearing) {
    LevelList levels = catalogue();
    const LevelDefinition* first = levels[0].get();
    appendBuiltInLevels(levels);
    EXPECT_EQ(levels.size(), 10u);
    EXPECT_EQ(levels[0].get(), first);  // earlier definitions stay where they are
}

// Counts by level, zone and type, in type order, as the level designer tallied them.
TEST(LevelCatalogue, PlacementCountsByZoneAndType) {
    using Counts = std::array<int, kPlacementTypeCount>;
    // The inner rows are zone 1 and zone 2, and the columns follow the numeric values of the
    // placement type, so reordering that enum would shift them. Level 1 has 6 + 6 = 12 items in
    // zone 1 and 2 + 2 + 4 = 8 in zone 2, which makes the total of 20 below.
    const std::array<std::array<Counts, 2>, 5> expected{{
        {{{0, 0, 0, 6, 0, 0, 6}, {0, 0, 2, 0, 2, 0, 4}}},
        {{{0, 0, 2, 6, 0, 0, 6}, {0, 0, 2, 3, 1, 1, 5}}},
        {{{0, 0, 0, 7, 0, 3, 6}, {0, 0, 2, 3, 2, 0, 5}}},
        {{{6, 0, 0, 3, 6, 0, 6}, {0, 0, 1, 5, 0, 4, 5}}},
        {{{3, 0, 4, 3, 2, 0, 6}, {0, 0, 1, 5, 4, 4, 5}}},
    }};
    const std::array<std::size_t, 5> totals{20, 26, 28, 36, 37};
    const LevelList levels = catalogue();
    for (std::size_t k = 0; k < levels.size(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k + 1));
        std::array<Counts, 2> counted{};
        for (const LevelDefinitionPlacement& p : levels[k]->placements) {
            // Stops the test before zone - 1 is used as an index. Zone 0 would turn into a huge
            // unsigned number and write outside the array.
            ASSERT_TRUE(p.zone == 1 || p.zone == 2) << "zone " << p.zone;
            ++counted[static_cast<std::size_t>(p.zone - 1)][static_cast<std::size_t>(p.type)];
        }
        EXPECT_EQ(counted, expected[k]);
        EXPECT_EQ(levels[k]->placements.size(), totals[k]);
    }
}

// Level 1 interleaves its zones and later levels list zone 1 first; a few entries pin the order.
TEST(LevelCatalogue, PlacementsInLayoutOrder) {
    struct Entry {
        std::size_t level, index;
        int zone;
        LevelDefinitionPlacementType type;
        int x, y;
    };
    // Levels count from 1 and indexes from 0. Several entries sit on a boundary: level 3 has 16
    // items in zone 1, so #15 is the last of them and #16 opens zone 2, and level 5's #36 is the
    // last of its 37.
    const std::array<Entry, 12> entries{{
        {1, 0, 1, CollectStack, 2, 3},
        {1, 2, 2, Hammer1SqLeft, 3, 5},
        {1, 12, 2, LawnMower, 2, 16},
        {1, 19, 1, CollectMoney, 5, 21},
        {2, 14, 2, SawSideToSide, 3, 5},
        {2, 17, 2, CollectMoney, 5, 3},
        {3, 15, 1, CollectMoney, 4, 21},
        {3, 16, 2, Hammer1SqLeft, 3, 5},
        {4, 12, 1, CollectFence, 6, 2},
        {4, 24, 2, CollectStack, 7, 9},
        {5, 17, 1, CollectStack, 6, 20},
        {5, 36, 2, CollectStack, 4, 22},
    }};
    const LevelList levels = catalogue();
    for (const Entry& e : entries) {
        SCOPED_TRACE("level " + std::to_string(e.level) + " #" + std::to_string(e.index));
        const LevelDefinitionPlacement& p = levels[e.level - 1]->placements.at(e.index);
        // Compares the four fields as one tuple, so an entry passes only when zone, type and both
        // coordinates agree.
        EXPECT_EQ(std::tie(p.zone, p.type, p.xCube, p.yCube), std::tie(e.zone, e.type, e.x, e.y));
    }
}

TEST(LevelCatalogue, SharedCellsPairAMowerWithAPickupOrASawWithAHammer) {
    using Cell = std::tuple<std::size_t, int, int, int>;  // level, zone, x, y
    const std::set<Cell> expected{
        {1, 2, 2, 16}, {1, 2, 6, 18}, {2, 2, 3, 5},  {2, 2, 6, 21}, {3, 2, 6, 11}, {3, 2, 6, 21},
        {4, 1, 2, 6},  {4, 1, 2, 13}, {4, 1, 2, 20}, {4, 1, 6, 6},  {4, 1, 6, 13}, {4, 1, 6, 20},
        {5, 1, 2, 13}, {5, 1, 6, 13}, {5, 2, 4, 7},  {5, 2, 4, 11}, {5, 2, 4, 15}, {5, 2, 4, 19},
    };
    const LevelList levels = catalogue();
    // A multiset keeps repeats: two items of the same type on one cell count as two, where a set
    // would hide the clash.
    std::map<Cell, std::multiset<LevelDefinitionPlacementType>> byCell;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        for (const LevelDefinitionPlacement& p : levels[k]->placements) {
            byCell[{k + 1, p.zone, p.xCube, p.yCube}].insert(p.type);
        }
    }
    std::set<Cell> shared;
    for (const auto& [cell, types] : byCell) {
        if (types.size() < 2) continue;
        shared.insert(cell);
        // Two is the limit; a third item on a cell fails even if two of them form an allowed pair.
        EXPECT_EQ(types.size(), 2u);
        const bool sawAndHammer = types == std::multiset{Hammer1SqLeft, SawSideToSide};
        const bool mowerAndPickup = types.count(LawnMower) == 1 &&
                                    (types.count(CollectStack) == 1 || types.count(CollectMoney) == 1);
        EXPECT_TRUE(sawAndHammer || mowerAndPickup);
        // The saw with a hammer is allowed on one cell alone, (3, 5) in zone 2 of level 2. The
        // comparison works both ways: that cell must hold this pair, and no other shared cell may.
        EXPECT_EQ(sawAndHammer, (cell == Cell{2, 2, 3, 5}));
    }
    EXPECT_EQ(shared, expected);
}

// The limits are tighter than what cellPosition can place: cells such as (0, 0) and (8, 23), used
// in the grid test below, stay free of items.
TEST(LevelCatalogue, CellsStayInsideTheGridAndNoHammerPickupIsPlaced) {
    for (const auto& level : catalogue()) {
        for (const LevelDefinitionPlacement& p : level->placements) {
            EXPECT_NE(p.type, HammerPickup);
            EXPECT_GE(p.xCube, 1);
            EXPECT_LE(p.xCube, 7);
            EXPECT_GE(p.yCube, 2);
            EXPECT_LE(p.yCube, 22);
        }
    }
}

// The samples fit x = 2 * (xCube - 4) and z = 2 * yCube - 23, with the height passed through as y.
// Cell (4, 11) gives x 0 and z 22 - 23 = -1, so column 4 is centred while no row lies exactly on
// the middle.
TEST(LevelGrid, CellsAreTwoUnitsApartAndCentredOnTheHolder) {
    EXPECT_EQ(cellPosition(4, 11, kBaddieHeight), (Vec3{0.0f, 1.5f, -1.0f}));
    EXPECT_EQ(cellPosition(0, 0, kPlacementHeight), (Vec3{-8.0f, 1.22f, -23.0f}));
    EXPECT_EQ(cellPosition(8, 23, kPlacementHeight), (Vec3{8.0f, 1.22f, 23.0f}));
}

}  // namespace
}  // namespace rf::game

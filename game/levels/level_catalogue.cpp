/*
 * Writes out the levels as constant data and puts them on a list. Each level function passes two
 * crumble records and a placement list to one shared helper, which adds the baddie and allocates
 * the definition. Nothing here touches the scene: the level loader keeps the list, picks an entry
 * by index and turns its records into objects. Order therefore matters twice, since a definition's
 * place in the list decides which level number shows it, and a placement's place in its array
 * decides when its item is built.
 */
#include "game/levels/level_catalogue.hpp"

#include <utility>

namespace rf::game {
namespace {

using enum LevelDefinitionCrumbleType;
using enum LevelDefinitionPlacementType;

// Every level has the same baddie, starting on the centre column.
std::vector<LevelDefinitionBaddie> oneBlueRainbow() {
    std::vector<LevelDefinitionBaddie> baddies;
    baddies.reserve(1);
    // After the type come start column, start row, direction, lowest and highest start speed.
    // Through cellPosition, column 4 gives x = 2 * 4 - 8 = 0 and row 11 gives z = 2 * 11 - 23 =
    // -1; with 24 rows none lies at z = 0. The loader reads only the type and the cell, so other
    // speeds here would not change how the baddie moves.
    baddies.emplace_back(LevelDefinitionBaddieType::BlueRainbow, 4, 11, BaddieBounceStartDirection::Random, 2.0f,
                         4.0f);
    return baddies;
}

// The crumble records arrive as brace lists: type, wait before the start, row wait, column wait.
// The waits are all floats, so swapped ones still compile. With BackRows the column wait runs
// before each cube and the row wait between rows; with SidesThenBackRows the column wait runs
// before each mirrored pair of cubes and the row wait after a whole pass along both sides.
std::unique_ptr<const LevelDefinition> level(const LevelDefinitionCrumble& zone1,
                                             const LevelDefinitionCrumble& zone2,
                                             std::vector<LevelDefinitionPlacement> placements) {
    // Moving the placements passes the array on without copying its items; the small crumble
    // records are copied into the definition.
    return std::make_unique<const LevelDefinition>(zone1, zone2, std::move(placements), oneBlueRainbow());
}

// Zone 1 crumbles from the sides in and zone 2 from the back, faster level by level. The waits
// are written out rather than derived, so that each is the float nearest its decimal value.
// Placements are {zone, type, xCube, yCube}, in layout order; the comment is the index.
// clang-format off

// Level 1 interleaves its zones.
std::unique_ptr<const LevelDefinition> levelOne() {
    // In zone 1 the first pair of side cubes is due 5.0 + 5.2 = 10.2 seconds after the start, and
    // a pass over 24 rows takes 24 * 5.2 + 7.5 = 132.3. In zone 2 a row of 9 cubes takes 9 * 5.1 +
    // 5.5 = 51.4. DropObject adds its own delay to each fall. Two items may share a cell: entries
    // 11 and 12 both land at x = -4, z = 9, as the loader places each entry without looking at the
    // others.
    return level({SidesThenBackRows, 5.0f, 7.5f, 5.2f},
                 {BackRows, 5.0f, 5.5f, 5.1f},
                 {
                     {1, CollectStack, 2, 3},    // 0
                     {1, CollectMoney, 4, 4},    // 1
                     {2, Hammer1SqLeft, 3, 5},   // 2
                     {2, CollectStack, 2, 5},    // 3
                     {1, CollectStack, 6, 6},    // 4
                     {1, CollectMoney, 4, 8},    // 5
                     {1, CollectStack, 2, 10},   // 6
                     {2, Hammer1SqLeft, 6, 11},  // 7
                     {2, CollectStack, 5, 11},   // 8
                     {1, CollectMoney, 4, 12},   // 9
                     {1, CollectStack, 6, 14},   // 10
                     {2, CollectStack, 2, 16},   // 11
                     {2, LawnMower, 2, 16},      // 12
                     {1, CollectMoney, 4, 16},   // 13
                     {1, CollectStack, 2, 17},   // 14
                     {1, CollectStack, 6, 18},   // 15
                     {2, CollectStack, 6, 18},   // 16
                     {2, LawnMower, 6, 18},      // 17
                     {1, CollectMoney, 3, 21},   // 18
                     {1, CollectMoney, 5, 21},   // 19
                 });
}

// Level 2: zone 1, then zone 2.
std::unique_ptr<const LevelDefinition> levelTwo() {
    // Each wait is one second shorter than in level 1, so a zone 2 row takes 9 * 4.1 + 4.5 = 41.4
    // seconds. Entries 14 and 15 put a saw and a hammer on the same cell, at x = -2, z = -13.
    return level({SidesThenBackRows, 4.0f, 6.5f, 4.2f},
                 {BackRows, 4.0f, 4.5f, 4.1f},
                 {
                     {1, CollectStack, 2, 2},    // 0
                     {1, CollectMoney, 4, 4},    // 1
                     {1, Hammer1SqLeft, 7, 6},   // 2
                     {1, CollectStack, 6, 6},    // 3
                     {1, CollectMoney, 4, 8},    // 4
                     {1, CollectStack, 2, 10},   // 5
                     {1, CollectMoney, 4, 12},   // 6
                     {1, Hammer1SqLeft, 7, 14},  // 7
                     {1, CollectStack, 6, 14},   // 8
                     {1, CollectMoney, 4, 16},   // 9
                     {1, CollectStack, 2, 18},   // 10
                     {1, CollectMoney, 4, 20},   // 11
                     {1, CollectStack, 6, 21},   // 12
                     {1, CollectMoney, 4, 22},   // 13
                     {2, SawSideToSide, 3, 5},   // 14
                     {2, Hammer1SqLeft, 3, 5},   // 15
                     {2, CollectStack, 3, 8},    // 16
                     {2, CollectMoney, 5, 3},    // 17
                     {2, CollectStack, 6, 11},   // 18
                     {2, CollectMoney, 3, 13},   // 19
                     {2, Hammer1SqLeft, 2, 16},  // 20
                     {2, CollectStack, 1, 16},   // 21
                     {2, CollectMoney, 6, 18},   // 22
                     {2, CollectStack, 2, 21},   // 23
                     {2, CollectStack, 6, 21},   // 24
                     {2, LawnMower, 6, 21},      // 25
                 });
}

// Level 3: zone 1, then zone 2.
std::unique_ptr<const LevelDefinition> levelThree() {
    // Again one second off each wait: a zone 2 row takes 9 * 3.1 + 3.5 = 31.4 seconds. Items on
    // one cell have no fixed order: entry 19 is a mower listed before its stack, while entries 26
    // and 27 are the other way round.
    return level({SidesThenBackRows, 3.0f, 5.5f, 3.2f},
                 {BackRows, 3.0f, 3.5f, 3.1f},
                 {
                     {1, CollectStack, 2, 2},    // 0
                     {1, CollectMoney, 4, 3},    // 1
                     {1, SawSideToSide, 3, 5},   // 2
                     {1, CollectStack, 6, 5},    // 3
                     {1, CollectMoney, 4, 7},    // 4
                     {1, SawSideToSide, 5, 9},   // 5
                     {1, CollectStack, 2, 10},   // 6
                     {1, CollectMoney, 4, 12},   // 7
                     {1, CollectStack, 6, 14},   // 8
                     {1, SawSideToSide, 3, 15},  // 9
                     {1, CollectMoney, 4, 16},   // 10
                     {1, CollectStack, 2, 17},   // 11
                     {1, CollectStack, 6, 18},   // 12
                     {1, CollectMoney, 4, 19},   // 13
                     {1, CollectMoney, 4, 20},   // 14
                     {1, CollectMoney, 4, 21},   // 15
                     {2, Hammer1SqLeft, 3, 5},   // 16
                     {2, CollectStack, 2, 5},    // 17
                     {2, CollectMoney, 5, 8},    // 18
                     {2, LawnMower, 6, 11},      // 19
                     {2, CollectStack, 6, 11},   // 20
                     {2, CollectMoney, 3, 13},   // 21
                     {2, Hammer1SqLeft, 2, 16},  // 22
                     {2, CollectStack, 1, 16},   // 23
                     {2, CollectMoney, 6, 18},   // 24
                     {2, CollectStack, 2, 21},   // 25
                     {2, CollectStack, 6, 21},   // 26
                     {2, LawnMower, 6, 21},      // 27
                 });
}

// Level 4: zone 1, then zone 2.
std::unique_ptr<const LevelDefinition> levelFour() {
    // Zone 1 mirrors columns 2 and 6, at x = -4 and x = 4, and repeats every 7 rows: fences on
    // rows 2, 9 and 16, a mower with a stack on rows 6, 13 and 20. An edit to one column needs its
    // twin in the other to keep the sides alike. Zone 2 has a saw on column 4 every 4 rows from 5
    // to 17, with a stack on the same row at column 1 or 7 in turn.
    return level({SidesThenBackRows, 2.0f, 4.5f, 2.2f},
                 {BackRows, 2.0f, 2.5f, 2.1f},
                 {
                     {1, CollectFence, 2, 2},    // 0
                     {1, CollectMoney, 4, 5},    // 1
                     {1, LawnMower, 2, 6},       // 2
                     {1, CollectStack, 2, 6},    // 3
                     {1, CollectFence, 2, 9},    // 4
                     {1, CollectMoney, 4, 12},   // 5
                     {1, LawnMower, 2, 13},      // 6
                     {1, CollectStack, 2, 13},   // 7
                     {1, CollectFence, 2, 16},   // 8
                     {1, CollectMoney, 4, 19},   // 9
                     {1, LawnMower, 2, 20},      // 10
                     {1, CollectStack, 2, 20},   // 11
                     {1, CollectFence, 6, 2},    // 12
                     {1, LawnMower, 6, 6},       // 13
                     {1, CollectStack, 6, 6},    // 14
                     {1, CollectFence, 6, 9},    // 15
                     {1, LawnMower, 6, 13},      // 16
                     {1, CollectStack, 6, 13},   // 17
                     {1, CollectFence, 6, 16},   // 18
                     {1, LawnMower, 6, 20},      // 19
                     {1, CollectStack, 6, 20},   // 20
                     {2, CollectMoney, 4, 3},    // 21
                     {2, CollectStack, 1, 5},    // 22
                     {2, SawSideToSide, 4, 5},   // 23
                     {2, CollectStack, 7, 9},    // 24
                     {2, CollectMoney, 4, 7},    // 25
                     {2, SawSideToSide, 4, 9},   // 26
                     {2, CollectMoney, 4, 11},   // 27
                     {2, CollectStack, 1, 13},   // 28
                     {2, SawSideToSide, 4, 13},  // 29
                     {2, CollectMoney, 4, 15},   // 30
                     {2, CollectStack, 7, 17},   // 31
                     {2, SawSideToSide, 4, 17},  // 32
                     {2, CollectMoney, 4, 19},   // 33
                     {2, Hammer1SqLeft, 5, 22},  // 34
                     {2, CollectStack, 4, 22},   // 35
                 });
}

// Level 5: zone 1, then zone 2.
std::unique_ptr<const LevelDefinition> levelFive() {
    // Here each wait drops by two seconds, not one, which brings the wait before the start to zero
    // and leaves it no room to shrink further. A zone 2 row lasts 9 * 0.1 + 0.5 = 1.4 seconds,
    // against 21.4 in level 4.
    return level({SidesThenBackRows, 0.0f, 2.5f, 0.2f},
                 {BackRows, 0.0f, 0.5f, 0.1f},
                 {
                     {1, CollectFence, 2, 2},    // 0
                     {1, CollectFence, 6, 2},    // 1
                     {1, CollectMoney, 4, 5},    // 2
                     {1, Hammer1SqLeft, 3, 8},   // 3
                     {1, CollectStack, 2, 8},    // 4
                     {1, Hammer1SqLeft, 7, 8},   // 5
                     {1, CollectStack, 6, 8},    // 6
                     {1, CollectMoney, 4, 11},   // 7
                     {1, LawnMower, 2, 13},      // 8
                     {1, CollectStack, 2, 13},   // 9
                     {1, LawnMower, 6, 13},      // 10
                     {1, CollectStack, 6, 13},   // 11
                     {1, CollectFence, 2, 16},   // 12
                     {1, CollectMoney, 4, 19},   // 13
                     {1, Hammer1SqLeft, 3, 20},  // 14
                     {1, CollectStack, 2, 20},   // 15
                     {1, Hammer1SqLeft, 7, 20},  // 16
                     {1, CollectStack, 6, 20},   // 17
                     {2, CollectMoney, 4, 3},    // 18
                     {2, CollectStack, 1, 5},    // 19
                     {2, SawSideToSide, 5, 5},   // 20
                     {2, CollectStack, 7, 9},    // 21
                     {2, CollectMoney, 4, 7},    // 22
                     {2, LawnMower, 4, 7},       // 23
                     {2, SawSideToSide, 5, 9},   // 24
                     {2, CollectMoney, 4, 11},   // 25
                     {2, LawnMower, 4, 11},      // 26
                     {2, CollectStack, 1, 13},   // 27
                     {2, SawSideToSide, 5, 13},  // 28
                     {2, CollectMoney, 4, 15},   // 29
                     {2, LawnMower, 4, 15},      // 30
                     {2, CollectStack, 4, 17},   // 31
                     {2, SawSideToSide, 5, 17},  // 32
                     {2, CollectMoney, 4, 19},   // 33
                     {2, LawnMower, 4, 19},      // 34
                     {2, Hammer1SqLeft, 5, 22},  // 35
                     {2, CollectStack, 4, 22},   // 36
                 });
}

// clang-format on

}  // namespace

// The push order sets the numbering: LoadLevel shows entry lev - 1, so on an empty list levelOne
// answers to number 1. Numbers past the end wrap round, so a sixth definition would also change
// what number 6 shows, which is now level 1 again.
void appendBuiltInLevels(LevelList& levels) {
    levels.push_back(levelOne());
    levels.push_back(levelTwo());
    levels.push_back(levelThree());
    levels.push_back(levelFour());
    levels.push_back(levelFive());
}

}  // namespace rf::game

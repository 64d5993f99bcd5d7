/*
 * Constructs the crumble, placement and baddie records directly and checks that every argument
 * ends up in its own field, since the catalogue and the loader rely on that order.
 */
#include "game/levels/level_definition.hpp"

#include <gtest/gtest.h>

#include <array>

namespace rf::game {
namespace {

// The field initialisers (1, 1, 0.5) never outlive the constructor, even when an argument
// happens to equal another field's initialiser.
TEST(LevelDefinitionCrumble, KeepsExactlyItsArgumentsInOrder) {
    struct Case {
        LevelDefinitionCrumbleType type;
        float drop, row, col;
    };
    // The zeros must be kept as real values and not taken for unset ones. In the second case 0.5
    // and 1.0 match initialisers of other fields, which would expose a constructor that falls back
    // to a default.
    const std::array<Case, 3> cases{{{LevelDefinitionCrumbleType::None, 0.0f, 0.0f, 0.0f},
                                     {LevelDefinitionCrumbleType::BackRows, 0.5f, 2.5f, 1.0f},
                                     {LevelDefinitionCrumbleType::SidesThenBackRows, 5.0f, 7.5f, 5.2f}}};
    for (const Case& c : cases) {
        const LevelDefinitionCrumble crumble(c.type, c.drop, c.row, c.col);
        EXPECT_EQ(crumble.crumbleType, c.type);
        EXPECT_EQ(crumble.waitBeforeDropStarts, c.drop);
        EXPECT_EQ(crumble.waitBeforeNextRowDropStarts, c.row);
        EXPECT_EQ(crumble.waitBeforeNextColDropStarts, c.col);
    }
}

// Neighbouring arguments of the same type get different values, such as 2, 6 and 18 or 1.5 and
// 3.5. Two swapped parameters would still compile, and equal values would hide the swap.
TEST(LevelDefinitionRecords, PlacementAndBaddieStoreTheirArgumentsInOrder) {
    const LevelDefinitionPlacement placement(2, LevelDefinitionPlacementType::LawnMower, 6, 18);
    EXPECT_EQ(placement.zone, 2);
    EXPECT_EQ(placement.type, LevelDefinitionPlacementType::LawnMower);
    EXPECT_EQ(placement.xCube, 6);
    EXPECT_EQ(placement.yCube, 18);

    const LevelDefinitionBaddie baddie(LevelDefinitionBaddieType::BlueRainbow, 3, 7,
                                       BaddieBounceStartDirection::LeftRight, 1.5f, 3.5f);
    EXPECT_EQ(baddie.type, LevelDefinitionBaddieType::BlueRainbow);
    EXPECT_EQ(baddie.startCubeX, 3);
    EXPECT_EQ(baddie.startCubeY, 7);
    EXPECT_EQ(baddie.direction, BaddieBounceStartDirection::LeftRight);
    EXPECT_EQ(baddie.minStartSpeed, 1.5f);
    EXPECT_EQ(baddie.maxStartSpeed, 3.5f);
}

}  // namespace
}  // namespace rf::game

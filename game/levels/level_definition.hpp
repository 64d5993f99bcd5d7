#pragma once
// One level as plain records: how each of the two platform zones crumbles, which item stands on
// which grid cell of which zone, and where the baddies start. Built once by the catalogue and
// only read afterwards.

#include <cstdint>
#include <utility>
#include <vector>

#include "game/levels/baddie_bounce_start_direction.hpp"
#include "game/levels/level_definition_types.hpp"

namespace rf::game {

// The crumble of one platform zone; the waits are in seconds of game time.
struct LevelDefinitionCrumble {
    LevelDefinitionCrumble(LevelDefinitionCrumbleType crumble, float waitBefore, float waitBeforeRow,
                           float waitBeforeCol)
        : crumbleType(crumble),
          waitBeforeDropStarts(waitBefore),
          waitBeforeNextRowDropStarts(waitBeforeRow),
          waitBeforeNextColDropStarts(waitBeforeCol) {}

    LevelDefinitionCrumbleType crumbleType = LevelDefinitionCrumbleType::None;
    float waitBeforeDropStarts = 1.0f;
    float waitBeforeNextRowDropStarts = 1.0f;
    float waitBeforeNextColDropStarts = 0.5f;
};

// One item on one cell of one zone (1 or 2; any other zone is carried but places nothing).
struct LevelDefinitionPlacement {
    LevelDefinitionPlacement(std::int32_t z, LevelDefinitionPlacementType t, std::int32_t x, std::int32_t y)
        : zone(z), type(t), xCube(x), yCube(y) {}

    std::int32_t zone = 0;
    LevelDefinitionPlacementType type = LevelDefinitionPlacementType::CollectFence;
    std::int32_t xCube = 0;
    std::int32_t yCube = 0;
};

// One baddie's start cell, relative to the loader's baddie holder. The direction and speed range
// are carried for the record; the baddie starts with those of its template.
struct LevelDefinitionBaddie {
    LevelDefinitionBaddie(LevelDefinitionBaddieType t, std::int32_t startX, std::int32_t startY,
                          BaddieBounceStartDirection dir, float minSpeed, float maxSpeed)
        : type(t),
          startCubeX(startX),
          startCubeY(startY),
          direction(dir),
          minStartSpeed(minSpeed),
          maxStartSpeed(maxSpeed) {}

    LevelDefinitionBaddieType type = LevelDefinitionBaddieType::BlueRainbow;
    std::int32_t startCubeX = 0;
    std::int32_t startCubeY = 0;
    BaddieBounceStartDirection direction = BaddieBounceStartDirection::UpDown;
    float minStartSpeed = 0.0f;
    float maxStartSpeed = 0.0f;
};

// The arrays are moved in, never copied: the catalogue hands them over whole.
struct LevelDefinition {
    LevelDefinition(LevelDefinitionCrumble z1, LevelDefinitionCrumble z2,
                    std::vector<LevelDefinitionPlacement> place, std::vector<LevelDefinitionBaddie> baddie)
        : zone1(z1), zone2(z2), placements(std::move(place)), baddies(std::move(baddie)) {}

    LevelDefinitionCrumble zone1;
    LevelDefinitionCrumble zone2;
    std::vector<LevelDefinitionPlacement> placements;
    std::vector<LevelDefinitionBaddie> baddies;
};

}  // namespace rf::game

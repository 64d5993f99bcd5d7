/*
 * Checks that a registry filled by registerLevelComponents creates both level components from
 * their type names, and that each lists the expected field names in the expected order.
 */
#include "game/levels/register_level_components.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component_registry.hpp"
#include "engine/core/fields.hpp"
#include "game/levels/level_loader.hpp"
#include "game/levels/platform_crumble.hpp"
#include "tests/support/field_names.hpp"

namespace rf::game {
namespace {

using test::fieldNamesOf;

TEST(RegisterLevelComponents, TheSceneFileBindsBothComponentsAndTheirFieldsByName) {
    // Starts as a registry of its own, filled only by the call below.
    ComponentRegistry registry;
    registerLevelComponents(registry);
    const auto loader = registry.create("LevelLoader");
    const auto crumble = registry.create("PlatformCrumble");
    // These checks are fatal because the comparisons below dereference both pointers.
    ASSERT_NE(dynamic_cast<LevelLoader*>(loader.get()), nullptr);
    ASSERT_NE(dynamic_cast<PlatformCrumble*>(crumble.get()), nullptr);
    // Vector equality covers order and count as well as spelling ("manger" included), so adding,
    // renaming or moving a listed field fails here until the list matches.
    EXPECT_EQ(fieldNamesOf(*loader),
              (std::vector<std::string>{"manger", "player", "goPlatform1CubeHolder", "goPlatform1PlacementHolder",
                                        "goPlatform2CubeHolder", "goPlatform2PlacementHolder", "goFenceHolder",
                                        "goBaddieHolder", "prefabCubes", "prefabPlacement", "prefabBaddies"}));
    EXPECT_EQ(fieldNamesOf(*crumble),
              (std::vector<std::string>{"goPlatform", "goFront", "colsPerRow", "rowsInPlatform", "crumbleType",
                                        "waitBeforeDropStarts", "waitBeforeNextRowDropStarts",
                                        "waitBeforeNextColDropStarts", "firstRow"}));
}

}  // namespace
}  // namespace rf::game

/*
 * Creates each listed component by its type name through a freshly filled registry and compares
 * the field names it reports with a hand-written list, so a renamed, dropped or added field fails
 * here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_registry.hpp"
#include "engine/core/fields.hpp"
#include "game/player/register_player_components.hpp"
#include "tests/support/field_names.hpp"

namespace rf::game {
namespace {


struct SceneType {
    std::string_view name;
    // Compared as a whole vector, so order and count matter as well as spelling.
    std::vector<std::string> fields;
};

TEST(PlayerSceneFields, EveryTypeIsRegisteredWithItsSceneFields) {
    const SceneType types[] = {
        {"PlayerController",
         {"manager", "anim", "goJoystick", "moveDampening", "fenceSections", "fenceDistance", "prefabFence",
          "goChickenWireBundle", "tmpFenceQty", "rb", "goPlayer", "goPlayerMesh", "goShadowSpot", "goGroundCheck1",
          "goGroundCheck2", "cameraFollow", "stack", "goOverHeadQty", "goFenceHolder"}},
        {"PlayerFenceStack", {"prefabStacker", "goStackParent", "stackerHeight"}},
        {"CameraFollow", {"target", "rbFollow", "smoothSpeed", "mainCamera"}},
    };
    ComponentRegistry registry;
    registerPlayerComponents(registry);
    for (const SceneType& type : types) {
        const std::unique_ptr<Component> component = registry.create(type.name);
        // Must be fatal: the next check dereferences the pointer. A type that can't be created
        // therefore ends the test, leaving later entries unchecked.
        ASSERT_NE(component, nullptr) << type.name;
        EXPECT_EQ(test::fieldNamesOf(*component), type.fields) << type.name;
    }
}

}  // namespace
}  // namespace rf::game

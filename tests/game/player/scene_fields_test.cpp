#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_registry.hpp"
#include "engine/core/fields.hpp"
#include "game/player/register_player_components.hpp"

namespace rf::game {
namespace {

// The names a component offers the scene file, in order.
class FieldNames final : public FieldVisitor {
public:
    std::vector<std::string> names;

    void visit(std::string_view name, bool&) override { add(name); }
    void visit(std::string_view name, int&) override { add(name); }
    void visit(std::string_view name, float&) override { add(name); }
    void visit(std::string_view name, std::string&) override { add(name); }
    void visit(std::string_view name, Vec3&) override { add(name); }
    void visit(std::string_view name, Color&) override { add(name); }
    void visit(std::string_view name, Ref<SceneObject>&) override { add(name); }
    void visit(std::string_view name, std::vector<Ref<SceneObject>>&) override { add(name); }
    void visitComponent(std::string_view name, ComponentRefField&) override { add(name); }
    void visitEnum(std::string_view name, int&, std::span<const std::string_view>) override {
        add(name);
    }

private:
    void add(std::string_view name) { names.emplace_back(name); }
};

struct SceneType {
    std::string_view name;
    std::vector<std::string> fields;
};

TEST(PlayerSceneFields, EveryTypeIsRegisteredWithItsSceneFields) {
    const SceneType types[] = {
        {"PlayerController",
         {"manager", "anim", "goJoystick", "moveDampening", "fenceSections", "fenceDistance",
          "prefabFence", "goChickenWireBundle", "tmpFenceQty", "rb", "goPlayer", "goPlayerMesh",
          "goShadowSpot", "goGroundCheck1", "goGroundCheck2", "cameraFollow", "stack",
          "goOverHeadQty", "goFenceHolder"}},
        {"PlayerFenceStack", {"prefabStacker", "goStackParent", "stackerHeight"}},
        {"CameraFollow", {"target", "rbFollow", "smoothSpeed", "mainCamera"}},
    };
    ComponentRegistry registry;
    registerPlayerComponents(registry);
    for (const SceneType& type : types) {
        const std::unique_ptr<Component> component = registry.create(type.name);
        ASSERT_NE(component, nullptr) << type.name;
        FieldNames fields;
        component->describe(fields);
        EXPECT_EQ(fields.names, type.fields) << type.name;
    }
}

}  // namespace
}  // namespace rf::game

#include "game/levels/register_level_components.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component_registry.hpp"
#include "engine/core/fields.hpp"
#include "game/levels/level_loader.hpp"
#include "game/levels/platform_crumble.hpp"

namespace rf::game {
namespace {

// Collects the field names a component offers the scene file.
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

std::vector<std::string> fieldsOf(Component& component) {
    FieldNames visitor;
    component.describe(visitor);
    return visitor.names;
}

TEST(RegisterLevelComponents, TheSceneFileBindsBothComponentsAndTheirFieldsByName) {
    ComponentRegistry registry;
    registerLevelComponents(registry);
    const auto loader = registry.create("LevelLoader");
    const auto crumble = registry.create("PlatformCrumble");
    ASSERT_NE(dynamic_cast<LevelLoader*>(loader.get()), nullptr);
    ASSERT_NE(dynamic_cast<PlatformCrumble*>(crumble.get()), nullptr);
    EXPECT_EQ(fieldsOf(*loader),
              (std::vector<std::string>{
                  "manger", "player", "goPlatform1CubeHolder", "goPlatform1PlacementHolder",
                  "goPlatform2CubeHolder", "goPlatform2PlacementHolder", "goFenceHolder",
                  "goBaddieHolder", "prefabCubes", "prefabPlacement", "prefabBaddies"}));
    EXPECT_EQ(fieldsOf(*crumble),
              (std::vector<std::string>{"goPlatform", "goFront", "colsPerRow", "rowsInPlatform",
                                        "crumbleType", "waitBeforeDropStarts",
                                        "waitBeforeNextRowDropStarts",
                                        "waitBeforeNextColDropStarts", "firstRow"}));
}

}  // namespace
}  // namespace rf::game

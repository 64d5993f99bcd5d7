/*
 * Fills UI components through their named fields and checks that the values take effect. The
 * registry creates a component from its type name, describe offers each field to a visitor, and
 * the visitor writes the values it holds for those names. This happens before the components are
 * attached to a scene object, so the values have to survive the attaching. The results are then
 * read from the placed rect and by invoking the button's operation.
 */
#include <map>

#include "engine/core/component_registry.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/operations.hpp"
#include "engine/input/input_components.hpp"
#include "engine/ui/ui_components.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rf::test {
namespace {

// Sets fields by name, as the scene file does, and records which names were offered.
class SettingVisitor final : public FieldVisitor {
public:
    // The transparent std::less<> lets set look up a string_view without building a std::string
    // first.
    std::map<std::string, Vec3, std::less<>> vectors;
    std::map<std::string, std::string, std::less<>> strings;
    std::map<std::string, bool, std::less<>> flags;
    std::map<std::string, OperationBinding, std::less<>> operations;
    std::vector<std::string> names;

    void visit(std::string_view name, bool& value) override { set(name, flags, value); }
    // Kinds of field without a map here are only recorded and keep their value.
    void visit(std::string_view name, int&) override { names.emplace_back(name); }
    void visit(std::string_view name, float&) override { names.emplace_back(name); }
    void visit(std::string_view name, std::string& value) override { set(name, strings, value); }
    void visit(std::string_view name, Vec3& value) override { set(name, vectors, value); }
    void visit(std::string_view name, Color&) override { names.emplace_back(name); }
    void visit(std::string_view name, Ref<SceneObject>&) override { names.emplace_back(name); }
    void visit(std::string_view name, std::vector<Ref<SceneObject>>&) override { names.emplace_back(name); }
    void visitComponent(std::string_view name, ComponentRefField&) override { names.emplace_back(name); }
    void visitOperation(std::string_view name, OperationBinding& value) override { set(name, operations, value); }
    void visitEnum(std::string_view name, int&, std::span<const std::string_view>) override {
        names.emplace_back(name);
    }

private:
    // The name is recorded whether or not a value exists for it. A field without an entry keeps
    // its default, and an entry that no component offers is silently passed over.
    template <typename Map, typename T>
    void set(std::string_view name, const Map& map, T& value) {
        names.emplace_back(name);
        if (auto it = map.find(name); it != map.end()) value = it->second;
    }
};

using UiFieldsTest = UiFixture;

TEST_F(UiFieldsTest, SceneFileBindsRectAndButtonFieldsByName) {
    ComponentRegistry registry;
    registerUiComponents(registry);
    registerInputComponents(registry);
    // The full list is compared, in alphabetical order, so a component newly registered by either
    // function must be added here.
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"OnScreenJoystick", "Text3D", "UiButton", "UiCanvas",
                                                          "UiImage", "UiRect", "UiText"}));

    SettingVisitor fields;
    fields.vectors = {{"anchorMin", {0.5f, 1, 0}},
                      {"anchorMax", {0.5f, 1, 0}},
                      {"sizeDelta", {200, 100, 0}},
                      {"anchoredPosition", {0, -100, 0}}};
    fields.flags = {{"raycastTarget", false}};
    fields.operations = {{"onClick", OperationBinding{Ref<Component>(counter), "Hit"}}};

    std::unique_ptr<Component> rect = registry.create("UiRect");
    std::unique_ptr<Component> button = registry.create("UiButton");
    // One visitor serves both components, so names gathers the fields of the two together.
    rect->describe(fields);
    button->describe(fields);
    SceneObject& object = engine.scene().createObject("Play", &canvasObject);
    // attach takes over the component and returns it; the cast holds because the registry made it
    // under the name UiRect.
    auto& placed = static_cast<UiRect&>(object.attach(std::move(rect)));
    auto& bound = static_cast<UiButton&>(object.attach(std::move(button)));

    // Both anchors sit at the middle of the top edge, (540, 2340) on the 1080 by 2340 screen; the
    // anchored position of -100 brings y down to 2240.
    EXPECT_EQ(placed.screenPosition(), Vec2(540, 2240));
    EXPECT_FALSE(placed.raycastTarget());
    EXPECT_TRUE(bound.onClick.invoke());
    EXPECT_EQ(counter.hits, 1);
    // No values were given for these fields; they only have to be offered under exactly these
    // names.
    for (const char* name : {"pivot", "insideSafeArea", "interactable"}) {
        EXPECT_NE(std::find(fields.names.begin(), fields.names.end(), name), fields.names.end()) << name;
    }
}

}  // namespace
}  // namespace rf::test

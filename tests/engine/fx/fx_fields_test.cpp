/*
 * Checks the fx components without an engine or a scene: that the registry makes them by name, and
 * that their fields can be filled through describe(). There a component hands its fields to a
 * visitor one by one. ScriptedLoader is that visitor; it looks up a field's name in its maps and
 * writes the value found, or leaves the field as it was.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/component_registry.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/operations.hpp"
#include "engine/fx/animation_controller.hpp"
#include "engine/fx/feedback_player.hpp"
#include "engine/fx/fx_components.hpp"
#include "engine/fx/particle_system.hpp"

namespace rf::test {
namespace {

TEST(FxComponents, RegistryMakesEachTypeByItsName) {
    ComponentRegistry registry;
    registerFxComponents(registry);
    for (const char* name : {"ParticleSystem", "TrailRenderer", "FeedbackPlayer", "AnimationController"}) {
        const std::unique_ptr<Component> made = registry.create(name);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->typeName(), name);
    }
}

// Fills fields the way a scene loader does: lists get the sizes given, then every element is
// described; ints, floats and enumerations take the values given by name.
class ScriptedLoader : public FieldVisitor {
public:
    // Keyed by the bare field name, without the list or component it belongs to, so one entry
    // reaches every field of that name and type.
    std::map<std::string, std::size_t> listSizes;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> enums;
    std::map<std::string, int> operationsSeen;

    void visit(std::string_view name, int& value) override { take(ints, name, value); }
    void visit(std::string_view name, float& value) override { take(floats, name, value); }
    // An enumeration arrives as an int with its names in order, and the index of the matching name
    // becomes the value. A name not in the list changes nothing.
    void visitEnum(std::string_view name, int& value, std::span<const std::string_view> names) override {
        const auto it = enums.find(std::string(name));
        if (it == enums.end()) return;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == it->second) value = static_cast<int>(i);
        }
    }
    void visitList(std::string_view name, std::size_t& count,
                   const std::function<void(std::size_t, FieldVisitor&)>& element) override {
        // A list without an entry keeps the count it came with. The new count is set before any
        // element is described.
        if (const auto it = listSizes.find(std::string(name)); it != listSizes.end()) count = it->second;
        // Elements are described to this same loader, so their fields are filled from the same
        // maps.
        for (std::size_t i = 0; i < count; ++i) element(i, *this);
    }
    void visitOperation(std::string_view name, OperationBinding&) override { ++operationsSeen[std::string(name)]; }
    // The kinds of field from here on are left alone, as no test scripts a value for them.
    void visit(std::string_view, bool&) override {}
    void visit(std::string_view, std::string&) override {}
    void visit(std::string_view, Vec3&) override {}
    void visit(std::string_view, Color&) override {}
    void visit(std::string_view, Ref<SceneObject>&) override {}
    void visit(std::string_view, std::vector<Ref<SceneObject>>&) override {}
    void visitComponent(std::string_view, ComponentRefField&) override {}

private:
    template <typename T>
    static void take(const std::map<std::string, T>& from, std::string_view name, T& value) {
        if (const auto it = from.find(std::string(name)); it != from.end()) value = it->second;
    }
};

TEST(FxComponents, ListsLoadThroughTheirDescriptions) {
    ScriptedLoader loader;
    // The lists belong to three different components; one loader serves them all, since names a
    // component does not describe are simply not looked up.
    loader.listSizes = {{"bursts", 2}, {"effects", 3}, {"parameters", 1}};
    loader.ints = {{"count", 7}, {"maxParticles", 50}};
    loader.floats = {{"delay", 0.25f}};
    loader.enums = {{"kind", "HapticPulse"}, {"shape", "Box"}};

    ParticleSystem particles;
    particles.describe(loader);
    ASSERT_EQ(particles.settings.bursts.size(), 2u);
    // The last element is checked, here and for the effects, to show that the values reach beyond
    // the first.
    EXPECT_EQ(particles.settings.bursts[1].count, 7);
    EXPECT_EQ(particles.settings.maxParticles, 50);
    EXPECT_EQ(particles.settings.shape, ParticleShape::Box);

    FeedbackPlayer player;
    player.describe(loader);
    ASSERT_EQ(player.effects.size(), 3u);
    EXPECT_EQ(player.effects[2].kind, FeedbackKind::HapticPulse);
    EXPECT_FLOAT_EQ(player.effects[2].delay, 0.25f);
    // The binding itself is not filled; the count shows that the player described it exactly once.
    EXPECT_EQ(loader.operationsSeen["onComplete"], 1);

    AnimationController anim;
    anim.describe(loader);
    EXPECT_EQ(anim.parameters().size(), 1u);
}

}  // namespace
}  // namespace rf::test

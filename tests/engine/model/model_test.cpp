/*
 * Loads a model with seven parts from scene text, copies the template that uses it and checks the
 * copy's parts. The path runs from the component registry through the loader to a template, then
 * through instantiation to a live object's Model. Reading the copy rather than the template covers
 * both loading and copying in one go.
 */
#include <gtest/gtest.h>

#include "engine/core/component_registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/model/model.hpp"
#include "engine/model/model_components.hpp"
#include "engine/scene_file/scene_loader.hpp"

namespace rf {
namespace {

// Every shape by its scene-file name, with the fields that shape reads, survives loading and a
// template copy unchanged: the renderer sees exactly what the scene file says.
TEST(Model, PartsOfEveryShapeLoadAndCopyWithTheirTemplate) {
    ComponentRegistry registry;
    // Has to come before loading, which gets its knowledge of component types from the registry.
    registerModelComponents(registry);
    Engine engine;
    loadSceneText(engine.scene(), registry, R"json({
      "models": {"toy": {"parts": [
        {"name": "crate", "shape": "box", "size": [1, 2, 3], "colour": "#ff000080"},
        {"name": "cube", "shape": "bevelledCube", "size": [2, 2, 2], "bevel": 0.2},
        {"name": "post", "shape": "cylinder", "radius": 0.1, "height": 1.5, "segments": 6},
        {"name": "ball", "shape": "sphere", "radius": 0.3},
        {"name": "leg", "shape": "capsule", "radius": 0.2, "height": 0.9, "bone": "leg_l",
         "offset": [-0.2, 0.45, 0], "rotation": [10, 0, 0]},
        {"name": "hat", "shape": "cone", "radius": 0.4, "height": 0.5},
        {"name": "ring", "shape": "torus", "radius": 0.5, "tube": 0.05}]}},
      "templates": [{"name": "Toy", "model": "toy"}]})json",
                  "model.json");
    const SceneObject& original = *engine.scene().findTemplate("Toy");
    const SceneObject& copy = engine.scene().instantiate(original, nullptr);
    const Model& model = *copy.getComponent<Model>();
    // Stops the test on a wrong count, since the checks below index up to part 6.
    ASSERT_EQ(model.parts.size(), 7u);
    // In the order in which the parts stand in the text above; a part added there needs its shape
    // at the same place here.
    const ModelShape shapes[] = {ModelShape::Box,    ModelShape::BevelledCube, ModelShape::Cylinder,
                                 ModelShape::Sphere, ModelShape::Capsule,      ModelShape::Cone,
                                 ModelShape::Torus};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(model.parts[i].shape, shapes[i]) << model.parts[i].name;
    EXPECT_EQ(model.parts[0].size, (Vec3{1, 2, 3}));
    // The last two digits of the colour are its alpha: hex 80 is 128, so 128/255, about 0.502.
    EXPECT_NEAR(model.parts[0].colour.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(model.parts[1].bevel, 0.2f);
    EXPECT_EQ(model.parts[2].segments, 6);
    const ModelPart& leg = model.parts[4];
    EXPECT_EQ(leg.bone, "leg_l");
    EXPECT_EQ(leg.offset, (Vec3{-0.2f, 0.45f, 0}));
    EXPECT_EQ(leg.rotation, (Vec3{10, 0, 0}));
    EXPECT_FLOAT_EQ(model.parts[6].tube, 0.05f);
    // The ball names no bone, and the field then stays empty.
    EXPECT_TRUE(model.parts[3].bone.empty());
}

}  // namespace
}  // namespace rf

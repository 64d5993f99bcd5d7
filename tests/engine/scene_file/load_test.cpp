/*
 * Loads well-formed scene texts and checks the objects, components and references that result. One
 * large text exercises most of the format in a single load, and smaller ones look at creation
 * order, references inside copied templates, grids and the list form of layers. The fixture gives
 * each test its own registry, engine and scene and empties the shared creation log first.
 * Expectations are mostly read back through paths such as /Player/Body, the same notation the
 * texts use for references.
 */
#include <gtest/gtest.h>

#include "engine/model/model.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene_file/scene_loader.hpp"
#include "test_components.hpp"

namespace rf::test {
namespace {

// The order of the members matters: they are built from top to bottom and destroyed in reverse, so
// the registry outlives the engine and the engine exists before its scene is bound.
struct LoadFixture : ::testing::Test {
    // The creation log is shared by the whole process, so movers made in earlier tests would
    // otherwise appear in this one.
    void SetUp() override { createLog().clear(); }
    // A refused text throws from here; nothing catches it, so the test fails with the loader's
    // message.
    void load(std::string_view text) { loadSceneText(scene, registry, text, "test.json"); }

    ComponentRegistry registry = testRegistry();
    Engine engine;
    // Refers to the scene owned by the engine above, not a copy of it.
    Scene& scene = engine.scene();
};

// The entries lean on one another on purpose: Scripts names Player and its child before they
// appear, and the two movers refer to each other, so no reading order could bind every reference
// on the way. The collision matrix names layers both by name and by number, and a model is given
// once by its name and once written in place.
constexpr std::string_view kEveryFeature = R"json({
  "layers": {"8": "Player", "9": "Baddie"},
  "collisionMatrix": [["Player", "Baddie", false], [9, 9, false]],
  "models": {"coin": {"parts": [{"name": "disc", "shape": "cylinder", "radius": 0.4, "height": 0.1,
                                 "colour": "#ffcc00", "rotation": [90, 0, 0]}]}},
  "templates": [
    {"name": "Coin", "model": "coin", "colliders": [
      {"type": "box", "size": [1, 2, 3], "centre": [0, 1, 0], "isTrigger": true},
      {"type": "capsule", "radius": 0.3, "height": 1.5, "enabled": false,
       "material": {"friction": 0, "bounciness": 1, "bounceCombine": "maximum"}}]}
  ],
  "objects": [
    {"name": "Scripts", "components": [{"type": "Mover", "fields": {
        "loop": true, "laps": 3, "speed": 2.5, "label": "go", "offset": [1, 2, 3],
        "tint": [0, 0.5, 1], "mood": "Cross",
        "target": "/Player/Body", "prefabs": ["Coin", null], "peer": "/Player",
        "onDone": {"target": "/Player", "operation": "Ping"},
        "waypoints": [{"position": [4, 0, 4], "wait": 0.5, "marker": "./Marker"}, {"wait": 1}]}}],
     "children": [{"name": "Marker", "active": false}]},
    {"name": "Player", "layer": "Player", "position": [1, 0, -2], "rotation": [0, 90, 0], "scale": 2,
     "rigidBody": {"mass": 70, "isKinematic": true, "constraints": ["freezeRotation", "freezePositionY"]},
     "model": {"castsShadow": false, "parts": [{"shape": "capsule", "bone": "head", "size": [1, 1, 1]}]},
     "components": [{"type": "Mover", "enabled": false, "fields": {"peer": "/Scripts#Mover", "target": "./Body"}}],
     "children": [{"name": "Body", "position": [0, 1, 0], "scale": [1, 2, 3]}]}
  ]
})json";

TEST_F(LoadFixture, EveryFeatureOfTheFormat) {
    load(kEveryFeature);
    EXPECT_EQ(scene.layers().layerOf("Player"), 8);
    // The pair was given by layer names, the next one by numbers; both forms have to reach the
    // same table.
    EXPECT_FALSE(scene.layers().touches(8, 9));
    EXPECT_FALSE(scene.layers().touches(9, 9));
    // A pair that the matrix leaves out still touches.
    EXPECT_TRUE(scene.layers().touches(8, 8));

    SceneObject* scripts = scene.find("/Scripts");
    SceneObject* player = scene.find("/Player");
    SceneObject* body = scene.find("/Player/Body");
    // Stops the test before the pointers are followed if a path does not resolve.
    ASSERT_TRUE(scripts && player && body);
    // An inactive object can still be found by its path.
    EXPECT_FALSE(scene.find("/Scripts/Marker")->activeSelf());
    EXPECT_EQ(player->layer(), 8);
    EXPECT_EQ(player->transform().localPosition(), (Vec3{1, 0, -2}));
    // A turn of 90 degrees about y brings forward onto +x. The tolerance is there because the
    // rotation goes through floating-point trigonometry.
    EXPECT_NEAR(player->transform().forward().x, 1.0f, 1e-5f);
    // A single number scales all three axes; the child's list of three sets them separately.
    EXPECT_EQ(player->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(body->transform().localScale(), (Vec3{1, 2, 3}));

    const Mover& m = *scripts->getComponent<Mover>();
    EXPECT_TRUE(m.loop);
    EXPECT_EQ(m.laps, 3);
    EXPECT_FLOAT_EQ(m.speed, 2.5f);
    EXPECT_EQ(m.label, "go");
    EXPECT_EQ(m.offset, (Vec3{1, 2, 3}));
    // The file gives three numbers, and the missing alpha becomes 1.
    EXPECT_EQ(m.tint, (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(m.mood, Mood::Cross);
    EXPECT_EQ(m.target.get(), body);
    ASSERT_EQ(m.prefabs.size(), 2u);
    // The reference is to the template itself, not to a copy placed in the scene.
    EXPECT_EQ(m.prefabs[0].get(), scene.findTemplate("Coin"));
    // A null keeps its place in the list as an empty reference, which is why the size is still 2.
    EXPECT_EQ(m.prefabs[1].get(), nullptr);
    EXPECT_EQ(m.peer.get(), player->getComponent<Mover>());  // by the field's declared type
    ASSERT_TRUE(m.onDone.bound());
    // The binding names only the object, yet the call arrives at that object's Mover, even though
    // the file has it disabled.
    EXPECT_TRUE(m.onDone.invoke());
    EXPECT_EQ(player->getComponent<Mover>()->pings, 1);
    ASSERT_EQ(m.waypoints.size(), 2u);
    EXPECT_EQ(m.waypoints[0].position, (Vec3{4, 0, 4}));
    EXPECT_EQ(m.waypoints[0].marker.get(), scene.find("/Scripts/Marker"));  // "./" from the top object
    // This entry sets only the wait, so an entry need not give every field.
    EXPECT_FLOAT_EQ(m.waypoints[1].wait, 1.0f);

    const Mover& p = *player->getComponent<Mover>();
    EXPECT_FALSE(p.enabled());
    // The opposite direction, this time with the component type spelled out after "#".
    EXPECT_EQ(p.peer.get(), &m);
    EXPECT_EQ(p.target.get(), body);

    const auto* rb = player->getComponent<RigidBody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), 70.0f);
    EXPECT_TRUE(rb->isKinematic());
    // The names in the list are combined into one set of flags.
    EXPECT_EQ(rb->constraints(), Freeze::Rotation | Freeze::PositionY);
    const auto* model = player->getComponent<Model>();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->castsShadow);
    ASSERT_EQ(model->parts.size(), 1u);
    EXPECT_EQ(model->parts[0].shape, ModelShape::Capsule);
    EXPECT_EQ(model->parts[0].bone, "head");

    const SceneObject* coin = scene.findTemplate("Coin");
    ASSERT_NE(coin, nullptr);
    const auto* box = coin->getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), (Vec3{1, 2, 3}));
    EXPECT_EQ(box->center(), (Vec3{0, 1, 0}));
    EXPECT_TRUE(box->isTrigger());
    // Only the capsule has "enabled" in the file; left out, it means true.
    EXPECT_TRUE(box->enabled());
    const auto* capsule = coin->getComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->radius(), 0.3f);
    EXPECT_FALSE(capsule->enabled());
    // Friction, bounciness and the bounce rule come from the file. The friction rule is not given
    // there and stays at Average.
    EXPECT_EQ(capsule->material(),
              (PhysicsMaterial{0.0f, 1.0f, MaterialCombine::Average, MaterialCombine::Maximum}));
    const auto& disc = coin->getComponent<Model>()->parts.at(0);
    EXPECT_EQ(disc.name, "disc");
    EXPECT_EQ(disc.shape, ModelShape::Cylinder);
    EXPECT_FLOAT_EQ(disc.radius, 0.4f);
    EXPECT_EQ(disc.rotation, (Vec3{90, 0, 0}));
    // The green byte of "#ffcc00" is cc, or 204, and 204 / 255 = 0.8.
    EXPECT_FLOAT_EQ(disc.colour.g, 0.8f);
}

TEST_F(LoadFixture, ReferencesPointForwardAndComponentsAreCreatedInFileOrderOnceAllIsBuilt) {
    load(R"json({"objects": [
      {"name": "A", "components": [{"type": "Mover", "fields": {"target": "/C"}}]},
      {"name": "B", "components": [{"type": "Mover"}]},
      {"name": "C", "components": [{"type": "Mover", "fields": {"target": "/A"}}]}]})json");
    // A refers to C, which comes later, so "A target set" shows that references were bound before
    // the first onCreate. B has no target and logs its bare name. Comparing the whole list also
    // catches a component created twice or out of file order.
    EXPECT_EQ(createLog(), (std::vector<std::string>{"A target set", "B", "C target set"}));
}

// The template mixes references to its own parts with one to an object outside it, because copying
// has to treat the two differently.
TEST_F(LoadFixture, TemplateCopiesPointTheirRelativeReferencesIntoTheCopy) {
    load(R"json({
      "templates": [{"name": "Hammer", "components": [{"type": "Mover", "fields": {
          "target": "./Pivot/Head", "peer": ".", "prefabs": ["/Holder", "Hammer/Pivot"],
          "onDone": {"target": ".", "operation": "Ping"}}}],
        "children": [{"name": "Pivot", "children": [{"name": "Head"}]}]}],
      "objects": [{"name": "Holder"}]})json");
    SceneObject& holder = *scene.find("/Holder");
    const SceneObject& original = *scene.findTemplate("Hammer");
    SceneObject& first = scene.instantiate(original, {2, 0, 0}, Quat::identity(), &holder);
    SceneObject& second = scene.instantiate(original, {4, 0, 0}, Quat::identity(), &holder);
    // Checking two copies shows that the first did not alter the original, whose references the
    // second is made from.
    for (SceneObject* copy : {&first, &second}) {
        const Mover& m = *copy->getComponent<Mover>();
        EXPECT_EQ(m.target.get(), copy->find("Pivot/Head"));
        // The lone dot means the top object of the template, so in a copy it has to lead to the
        // copy's own Mover.
        EXPECT_EQ(m.peer.get(), &m);
        EXPECT_EQ(m.onDone.target.get(), &m);
        EXPECT_EQ(m.prefabs[0].get(), &holder);              // outside the template: kept
        EXPECT_EQ(m.prefabs[1].get(), copy->find("Pivot"));  // inside it: re-pointed
    }
}

TEST_F(LoadFixture, GridsNameAndPlaceTheirCells) {
    load(R"json({
      "templates": [{"name": "Cube", "position": [0, -1, 0], "components": [{"type": "Mover"}]}],
      "objects": [
        {"name": "Centred", "grid": {"template": "Cube", "columns": 3, "rows": 4, "spacing": [2, -2],
                                     "name": "Row{row}_{col}"}},
        {"name": "FromOrigin", "grid": {"child": {"name": "ignored"}, "columns": 2, "rows": 1,
                                        "spacing": [1.5, 1], "origin": [10, 0, 0], "name": "C{col0}"}}]})json");
    const SceneObject& centred = *scene.find("/Centred");
    // Three columns by four rows. Cells are stored row by row, so the cell at row r and column c,
    // counted from 0, is child r * 3 + c.
    ASSERT_EQ(centred.childCount(), 12u);
    EXPECT_EQ(centred.child(0).name(), "Row1_1");
    EXPECT_EQ(centred.child(2).name(), "Row1_3");
    EXPECT_EQ(centred.child(3).name(), "Row2_1");
    EXPECT_EQ(centred.child(11).name(), "Row4_3");
    // Row 1 at +z, the template's own position added to every cell.
    EXPECT_EQ(centred.child(0).transform().localPosition(), (Vec3{-2, -1, 3}));
    // Without an origin the grid is centred on its object: x runs -2, 0, 2 and z runs 3, 1, -1,
    // -3. Child 11 is the last row and column, hence 2 and -3, with -1 from the template.
    EXPECT_EQ(centred.child(11).transform().localPosition(), (Vec3{2, -1, -3}));
    EXPECT_NE(centred.child(5).getComponent<Mover>(), nullptr);
    const SceneObject& fromOrigin = *scene.find("/FromOrigin");
    ASSERT_EQ(fromOrigin.childCount(), 2u);
    // The pattern replaces the child's own name, and {col0} counts from 0 where {col} counts from
    // 1.
    EXPECT_EQ(fromOrigin.child(1).name(), "C1");
    // With an origin given, cells are counted from it instead of being centred: 10 + 1 * 1.5 =
    // 11.5.
    EXPECT_EQ(fromOrigin.child(1).transform().localPosition(), (Vec3{11.5f, 0, 0}));
}

TEST_F(LoadFixture, LayersAsAListByNumber) {
    load(R"json({"layers": ["Default", "", null, "Water"],
                 "objects": [{"name": "Pond", "layer": "Water"}]})json");
    // The position in the list is the layer number, so the empty name and the null still take up 1
    // and 2.
    EXPECT_EQ(scene.layers().layerOf("Water"), 3);
    EXPECT_EQ(scene.find("/Pond")->layer(), 3);
}

}  // namespace
}  // namespace rf::test

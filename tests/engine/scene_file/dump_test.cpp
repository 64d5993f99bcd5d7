/*
 * A scene written out as JSON and read back. Each test loads a scene from text through the test
 * registry, runs a frame, parses what dumpScene returns and looks values up by key. Going through
 * the parser also shows that the dump is valid JSON. Local placements should match the scene text,
 * while world placements are worked out through the parent.
 */
#include <gtest/gtest.h>

#include "engine/scene_file/json_value.hpp"
#include "engine/scene_file/scene_dump.hpp"
#include "engine/scene_file/scene_loader.hpp"
#include "test_components.hpp"

namespace rf::test {
namespace {

// Throws on an absent key, so the test fails with the key's name instead of following a null
// pointer. The result points into v, so the parsed dump has to be kept in a variable while it is
// used.
const json::Value& at(const json::Value& v, std::string_view key) {
    const json::Value* found = v.find(key);
    if (found == nullptr) throw std::runtime_error("no " + std::string(key));
    return *found;
}

// Lets a whole vector or colour be compared at once, its length included.
std::vector<double> numbers(const json::Value& array) {
    std::vector<double> out;
    for (const auto& item : array.items()) out.push_back(item.asNumber());
    return out;
}

TEST(SceneDump, WritesTheTreeWithPlacementsAndFieldValuesAsTheSceneFileNamesThem) {
    const ComponentRegistry registry = testRegistry();
    Engine engine;
    loadSceneText(engine.scene(), registry, R"json({
      "layers": {"8": "Player"},
      "templates": [{"name": "Fence", "children": [{"name": "Post"}]}],
      "objects": [
        {"name": "Rig", "position": [0, 10, 0], "rotation": [0, 90, 0],
         "children": [{"name": "Arm", "layer": "Player", "position": [0, 0, 2], "scale": [1, 2, 1],
                       "active": false,
                       "components": [{"type": "Mover", "fields": {
                         "speed": 0.1, "label": "hi", "mood": "Asleep", "tint": "#ff0000",
                         "target": "/Rig", "prefabs": ["Fence/Post"], "peer": "/Rig/Arm",
                         "onDone": {"target": "/Rig/Arm", "operation": "Ping"},
                         "waypoints": [{"wait": 2, "marker": "Fence"}]}}]}]}]})json",
                  "dump.json");
    engine.frame(0.5);

    const json::Value dump = json::parse(dumpScene(engine.scene()));
    EXPECT_DOUBLE_EQ(at(dump, "time").asNumber(), 0.1);  // a frame is clamped to 0.1 s
    EXPECT_EQ(at(dump, "frame").asInteger(), 1);
    ASSERT_EQ(at(dump, "objects").items().size(), 1u);  // templates are not part of the tree
    const json::Value& rig = at(dump, "objects").items()[0];
    EXPECT_EQ(at(rig, "name").asString(), "Rig");
    EXPECT_EQ(at(rig, "layer").asString(), "Default");
    const json::Value& arm = at(rig, "children").items().at(0);
    EXPECT_EQ(at(arm, "name").asString(), "Arm");
    // Being inactive does not keep an object or its components out of the dump; it is only marked.
    EXPECT_FALSE(at(arm, "active").asBool());
    EXPECT_EQ(at(arm, "layer").asString(), "Player");
    EXPECT_EQ(numbers(at(arm, "localPosition")), (std::vector<double>{0, 0, 2}));
    // The rig's 90 degrees about y take the arm's local (0, 0, 2) to (2, 0, 0), and the rig's
    // height of 10 makes it (2, 10, 0).
    const auto world = numbers(at(arm, "position"));  // turned by the rig
    ASSERT_EQ(world.size(), 3u);
    EXPECT_NEAR(world[0], 2, 1e-5);
    EXPECT_EQ(world[1], 10);
    EXPECT_EQ(world[2], 0);  // rounding noise is written as 0
    // The arm has no turn of its own, so its world rotation is the rig's.
    EXPECT_EQ(numbers(at(arm, "rotation")), (std::vector<double>{0, 90, 0}));
    EXPECT_EQ(numbers(at(arm, "localScale")), (std::vector<double>{1, 2, 1}));

    const json::Value& mover = at(arm, "components").items().at(0);
    EXPECT_EQ(at(mover, "type").asString(), "Mover");
    EXPECT_TRUE(at(mover, "enabled").asBool());
    const json::Value& fields = at(mover, "fields");
    EXPECT_EQ(json::write(at(fields, "speed")), "0.1");  // written as the float reads, not 0.100000001
    EXPECT_EQ(at(fields, "label").asString(), "hi");
    EXPECT_EQ(at(fields, "mood").asString(), "Asleep");
    // The colour was given without alpha digits and comes back opaque, as four numbers from 0 to
    // 1.
    EXPECT_EQ(numbers(at(fields, "tint")), (std::vector<double>{1, 0, 0, 1}));
    EXPECT_EQ(at(fields, "target").asString(), "/Rig");
    // A template's path has no leading slash, which tells it from an object in the scene such as
    // /Rig.
    EXPECT_EQ(at(fields, "prefabs").items().at(0).asString(), "Fence/Post");
    // The scene text named only the object. The dump adds the component's type after a #, since
    // one object may hold several components.
    EXPECT_EQ(at(fields, "peer").asString(), "/Rig/Arm#Mover");
    // Compared as text, so the order of the two keys counts as well.
    EXPECT_EQ(json::write(at(fields, "onDone")), R"({"target":"/Rig/Arm#Mover","operation":"Ping"})");
    const json::Value& waypoint = at(fields, "waypoints").items().at(0);
    EXPECT_EQ(at(waypoint, "marker").asString(), "Fence");
    // The scene text gave this waypoint no position: fields left at their defaults are dumped too.
    EXPECT_EQ(numbers(at(waypoint, "position")), (std::vector<double>{0, 0, 0}));
}

TEST(SceneDump, AReferenceWhoseObjectIsGoneIsNull) {
    const ComponentRegistry registry = testRegistry();
    Engine engine;
    // A refers to B, which comes later in the list, so the loader can only resolve the reference
    // once B has been made.
    loadSceneText(engine.scene(), registry, R"json({"objects": [
        {"name": "A", "components": [{"type": "Mover", "fields": {"target": "/B"}}]}, {"name": "B"}]})json",
                  "dump.json");
    engine.scene().destroy(*engine.scene().find("/B"));
    // Dumping after a further frame checks the settled scene, whether or not destroy() acts at
    // once.
    engine.frame(1.0 / 60);
    const json::Value dump = json::parse(dumpScene(engine.scene()));
    const json::Value& fields = at(at(dump, "objects").items().at(0), "components").items().at(0);
    // The key has to stay, with null as its value; at() would throw if it were left out.
    EXPECT_TRUE(at(at(fields, "fields"), "target").isNull());
}

}  // namespace
}  // namespace rf::test

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene_file/scene_file_error.hpp"
#include "engine/scene_file/scene_loader.hpp"
#include "test_components.hpp"

namespace rf::test {
namespace {

struct BadScene {
    const char* what;
    const char* text;
    const char* message;  // the whole line after "test.json: "
};

void PrintTo(const BadScene& scene, std::ostream* out) { *out << scene.what; }

// A mover with one field set, for the field cases.
#define MOVER(fields) R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": )" fields "}]}]}"

const BadScene kBadScenes[] = {
    {"syntax", "{\"objects\": [\n  {\"name\": }\n]}",
     "line 2, column 12: not valid JSON: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
    {"top-level key", R"({"object": []})",
     R"(/object: unknown key "object" in the scene file; did you mean "objects"?)"},
    {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Mvoer"}]}]})",
     R"(/objects/0/components/0/type: unknown component type "Mvoer"; did you mean "Mover"?)"},
    {"unknown field", MOVER(R"({"sped": 2})"),
     R"(/objects/0/components/0/fields/sped: unknown field "sped" of Mover; did you mean "speed"?)"},
    {"wrong type", MOVER(R"({"speed": "fast"})"),
     R"(/objects/0/components/0/fields/speed: expected a number, got "fast")"},
    {"fraction for an integer", MOVER(R"({"laps": 1.5})"),
     R"(/objects/0/components/0/fields/laps: expected an integer, got 1.5)"},
    {"enumeration", MOVER(R"({"mood": "Grumpy"})"),
     R"(/objects/0/components/0/fields/mood: expected one of "Calm", "Cross", "Asleep", got "Grumpy")"},
    {"vector", MOVER(R"({"offset": [1, 2]})"),
     R"(/objects/0/components/0/fields/offset: expected [x, y, z], got an array)"},
    {"list entry field", MOVER(R"({"waypoints": [{"wait": 1}, {"wiat": 1}]})"),
     R"(/objects/0/components/0/fields/waypoints/1/wiat: unknown field "wiat" of Mover waypoints entry; did you mean "wait"?)"},
    {"reference to nothing", MOVER(R"({"target": "/Nobody"})"),
     R"(/objects/0/components/0/fields/target: no object "Nobody" in / (one of: A))"},
    {"relative reference to nothing", MOVER(R"({"target": "./Arm/Hand"})"),
     R"(/objects/0/components/0/fields/target: no object "Arm" in A)"},
    {"template that does not exist", MOVER(R"({"prefabs": ["Fence"]})"),
     R"(/objects/0/components/0/fields/prefabs/0: no object "Fence" in the templates)"},
    {"missing component", MOVER(R"({"peer": "/A#RigidBody"})"),
     R"(/objects/0/components/0/fields/peer: "/A" has no RigidBody component (one of: Mover))"},
    {"component of the wrong type", R"({"objects": [{"name": "A", "rigidBody": {},
        "components": [{"type": "Mover", "fields": {"peer": "/A#RigidBody"}}]}]})",
     R"(/objects/0/components/0/fields/peer: expected a Mover, not a RigidBody)"},
    {"operation that does not exist", MOVER(R"({"onDone": {"target": "/A#Mover", "operation": "Pong"}})"),
     R"(/objects/0/components/0/fields/onDone/operation: Mover has no operation "Pong"; did you mean "Ping"?)"},
    {"unknown layer", R"({"layers": {"8": "Player"}, "objects": [{"name": "A", "layer": "Players"}]})",
     R"(/objects/0/layer: unknown layer "Players"; did you mean "Player"?)"},
    {"layer number out of range", R"({"layers": {"32": "Extra"}})",
     R"(/layers/32: layer key "32" is not a layer number from 0 to 31)"},
    {"unknown object key", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})",
     R"(/objects/0/postion: unknown key "postion" in an object; did you mean "position"?)"},
    {"object without a name", R"({"objects": [{"position": [0, 0, 0]}]})", R"(/objects/0: missing "name")"},
    {"unknown collider", R"({"objects": [{"name": "A", "colliders": [{"type": "sphere"}]}]})",
     R"(/objects/0/colliders/0/type: unknown collider type "sphere" (one of: box, capsule))"},
    {"collider material field", R"({"objects": [{"name": "A", "colliders": [{"type": "box",
        "material": {"bouncyness": 1}}]}]})",
     R"(/objects/0/colliders/0/material/bouncyness: unknown field "bouncyness" of BoxCollider; did you mean "bounciness"?)"},
    {"rigid body constraint", R"({"objects": [{"name": "A", "rigidBody": {"constraints": ["frezeRotation"]}}]})",
     R"(/objects/0/rigidBody/constraints/0: unknown constraint "frezeRotation"; did you mean "freezeRotation"?)"},
    {"unknown model", R"({"objects": [{"name": "A", "model": "farmer"}]})",
     R"(/objects/0/model: no model "farmer" in "models")"},
    {"grid placeholder", R"({"objects": [{"name": "A", "grid": {"child": {}, "columns": 1, "rows": 1,
        "spacing": [1, 1], "name": "Cell{x}"}}]})",
     R"(/objects/0/grid/name: unknown placeholder in "Cell{x}" (use {row}, {col}, {row0}, {col0}))"},
    {"second template of a name", R"({"templates": [{"name": "T"}, {"name": "T"}]})",
     R"(/templates/1/name: a second template named "T")"},
    {"colour", R"({"models": {"m": {"parts": [{"colour": "#12345"}]}}, "objects": [{"name": "A", "model": "m"}]})",
     R"(/models/m/parts/0/colour: expected a colour "#rrggbb" or "#rrggbbaa", got "#12345")"},
};

class LoadErrors : public ::testing::TestWithParam<BadScene> {};

TEST_P(LoadErrors, FailWithOneLineNamingThePlaceAndWhatWasExpected) {
    createLog().clear();
    const ComponentRegistry registry = testRegistry();
    Engine engine;
    try {
        loadSceneText(engine.scene(), registry, GetParam().text, "test.json");
        FAIL() << "loaded";
    } catch (const SceneFileError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("test.json: ") + GetParam().message);
    }
    // Nothing of the failed file runs.
    engine.frame(1.0 / 60);
    EXPECT_TRUE(createLog().empty());
    EXPECT_EQ(engine.scene().componentCount(), 0u);
    EXPECT_EQ(engine.scene().root().childCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadErrors, ::testing::ValuesIn(kBadScenes),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(LoadErrors, AnUnreadableFileIsNamed) {
    const ComponentRegistry registry = testRegistry();
    Engine engine;
    const auto missing = std::filesystem::temp_directory_path() / "ringfence-no-such-scene.json";
    try {
        loadSceneFile(engine.scene(), registry, missing);
        FAIL() << "loaded";
    } catch (const SceneFileError& e) {
        EXPECT_EQ(std::string(e.what()), missing.string() + ": cannot read: No such file or directory");
    }
}

TEST(LoadErrors, AFailedLoadLeavesTheLayersAsTheyWere) {
    const ComponentRegistry registry = testRegistry();
    Engine engine;
    EXPECT_THROW(loadSceneText(engine.scene(), registry, R"({"layers": {"8": "Player"}, "objects": [{}]})", "t.json"),
                 SceneFileError);
    EXPECT_EQ(engine.scene().layers().layerOf("Player"), -1);
}

}  // namespace
}  // namespace rf::test

/*
 * Feeds broken scene texts to the loader, then checks the exact message that comes back and that
 * the scene stays empty. A table pairs a text with its message and one parameterised test runs
 * over it; separate tests cover nesting built in code, a file that cannot be read, and the layers
 * after a failed load. A message starts with the name or path of the source, followed by the place
 * in it and what was expected or found. The log of created components outlives a single test, so
 * the table test has to clear it before it loads.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene_file/json_value.hpp"
#include "engine/scene_file/scene_file_error.hpp"
#include "engine/scene_file/scene_loader.hpp"
#include "test_components.hpp"

namespace rf::test {
namespace {

// One row of the table. It holds pointers to string literals, which live as long as the program,
// so rows can be copied freely into the parameterised test.
struct BadScene {
    // Serves as the case's printed value and, with everything but letters and digits turned into
    // underscores, as its test name. Two rows must still differ after that change: "top-level key"
    // and "top level key" would both become top_level_key.
    const char* what;
    // A whole scene file rather than a fragment, because the places in the messages are counted
    // from the root.
    const char* text;
    const char* message;  // the whole line after "test.json: "
};

// GoogleTest finds this overload through the namespace of BadScene, so the two have to stay
// together. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const BadScene& scene, std::ostream* out) { *out << scene.what; }

// A mover with one field set, for the field cases.
#define MOVER(fields) R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": )" fields "}]}]}"

// Places are paths from the root with entries counted from 0, while a syntax error gives line and
// column counted from 1: in the second line of the first row, two spaces, the brace, "name", the
// colon and a space fill columns 1 to 11, so the stray brace is at 12. Rows built with MOVER
// report places under /objects/0/components/0/fields. In the row on the grid's last cell the
// spacing of 6e5 is itself within bounds, but the third column stands at 2 * 6e5 = 1.2e6, past the
// limit of 1e6.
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
    // Text the JSON reader refuses, with the place of the value.
    {"number beyond a double", MOVER(R"({"speed": 1e999})"),
     R"(/objects/0/components/0/fields/speed: a number beyond the range of a double: 1e999)"},
    {"key given twice", "{\"objects\": [{\"name\": \"A\",\n  \"name\": \"B\"}]}",
     R"(/objects/0/name: key "name" given twice in one object, on lines 1 and 2)"},
    {"root that is not an object", "[1]", "the root: expected an object, got an array"},
    {"NUL in a key", MOVER(R"({"spe\u0000d": 1})"),
     R"(/objects/0/components/0/fields/spe\u0000d: unknown field "spe\u0000d" of Mover; did you mean "speed"?)"},
    // Numbers that a float holds but the game cannot run with.
    {"float beyond a float", MOVER(R"({"speed": 1e39})"),
     R"(/objects/0/components/0/fields/speed: expected a number in float range, got 1e+39)"},
    {"float beyond the field bound", MOVER(R"({"speed": 3e38})"),
     R"(/objects/0/components/0/fields/speed: expected a number from -1e+06 to 1e+06, got 3e+38)"},
    {"vector beyond the field bound", MOVER(R"({"offset": [0, -2e6, 0]})"),
     R"(/objects/0/components/0/fields/offset/1: expected a number from -1e+06 to 1e+06, got -2000000.0)"},
    {"position beyond the bound", R"({"objects": [{"name": "A", "position": [3e38, 0, 0]}]})",
     R"(/objects/0/position/0: expected a number from -1e+06 to 1e+06, got 3e+38)"},
    {"grid spacing beyond the bound", R"({"objects": [{"name": "A", "grid": {"child": {}, "columns": 2, "rows": 1,
        "spacing": [1e38, 1], "name": "C{col}"}}]})",
     R"(/objects/0/grid/spacing/0: expected a number from -1e+06 to 1e+06, got 1e+38)"},
    {"grid whose last cell is beyond the bound", R"({"objects": [{"name": "A", "grid": {"child": {}, "columns": 3,
        "rows": 1, "spacing": [6e5, 1], "origin": [0, 0, 0], "name": "C{col}"}}]})",
     R"(/objects/0/grid/spacing: the grid's last cell would stand beyond 1000000 units from its object)"},
    {"mass of 0", R"({"objects": [{"name": "A", "rigidBody": {"mass": 0}}]})",
     R"(/objects/0/rigidBody/mass: expected a number above 0 and up to 1e+06, got 0)"},
    {"negative mass", R"({"objects": [{"name": "A", "rigidBody": {"mass": -1}}]})",
     R"(/objects/0/rigidBody/mass: expected a number above 0 and up to 1e+06, got -1)"},
    {"huge mass", R"({"objects": [{"name": "A", "rigidBody": {"mass": 3e38}}]})",
     R"(/objects/0/rigidBody/mass: expected a number above 0 and up to 1e+06, got 3e+38)"},
    {"negative radius", R"({"objects": [{"name": "A", "colliders": [{"type": "capsule", "radius": -0.5}]}]})",
     R"(/objects/0/colliders/0/radius: expected a number from 0 to 1e+06, got -0.5)"},
    {"huge radius", R"({"objects": [{"name": "A", "colliders": [{"type": "capsule", "radius": 3e38}]}]})",
     R"(/objects/0/colliders/0/radius: expected a number from 0 to 1e+06, got 3e+38)"},
    {"negative field of view",
     R"({"objects": [{"name": "A", "components": [{"type": "Camera", "fields": {"fieldOfView": -60}}]}]})",
     R"(/objects/0/components/0/fields/fieldOfView: expected a number from 1 to 179, got -60)"},
    {"camera whose far plane is before its near one",
     R"({"objects": [{"name": "A", "components": [{"type": "Camera",
        "fields": {"nearClip": 10, "farClip": 5}}]}]})",
     R"(/objects/0/components/0/fields: farClip 5 must be beyond nearClip 10)"},
    // Names and references that would point somewhere else than meant.
    {"two siblings of one name", R"({"objects": [{"name": "Player"}, {"name": "Player"}]})",
     R"(/objects/1/name: a second object named "Player" beside the one at /objects/0/name (paths could not tell them apart))"},
    {"two children of one name",
     R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C"}, {"name": "B"}]}]})",
     R"(/objects/0/children/2/name: a second object named "B" beside the one at /objects/0/children/0/name (paths could not tell them apart))"},
    {"grid pattern naming two cells alike",
     R"({"objects": [{"name": "A", "grid": {"child": {}, "columns": 2, "rows": 1,
        "spacing": [1, 1], "name": "Cube"}}]})",
     R"(/objects/0/grid/name: the pattern names two cells "Cube" (use {row} and {col} to tell them apart))"},
    {"object reference naming a missing component", MOVER(R"({"target": "/A#NoSuchComponent"})"),
     R"(/objects/0/components/0/fields/target: "/A" has no NoSuchComponent component (one of: Mover))"},
    {"object reference with an empty component type", MOVER(R"({"target": "/A#"})"),
     R"(/objects/0/components/0/fields/target: expected a component type after "#", got "/A#")"},
};

// Carries only the row under test. Registry and engine are built inside the test body, so no case
// sees the scene of another.
class LoadErrors : public ::testing::TestWithParam<BadScene> {};

// Runs once per row. The load must throw SceneFileError; an exception of another type is not
// caught here and fails the case through GoogleTest.
TEST_P(LoadErrors, FailWithOneLineNamingThePlaceAndWhatWasExpected) {
    // The log is one static vector for the whole process, so entries from an earlier test would
    // otherwise break the check for an empty log below.
    createLog().clear();
    const ComponentRegistry registry = testRegistry();
    // A new engine starts with an empty scene, which is what lets the counts at the end be
    // compared with plain zeros.
    Engine engine;
    try {
        // The last argument only labels the messages; the text comes from the row and no file is
        // opened under that name.
        loadSceneText(engine.scene(), registry, GetParam().text, "test.json");
        // FAIL returns from the test, so a text that loads by mistake reports this one failure and
        // skips the checks that follow.
        FAIL() << "loaded";
    } catch (const SceneFileError& e) {
        // Compares the entire message, so a change to its wording, the place or the suggested name
        // shows up here and needs the row changed too. Both sides are made std::string because
        // comparing char pointers would compare addresses.
        EXPECT_EQ(std::string(e.what()), std::string("test.json: ") + GetParam().message);
    }
    // Nothing of the failed file runs.
    engine.frame(1.0 / 60);
    // Mover writes to the log from onCreate, so an entry would mean that a component of the
    // refused file had come to life, either during the load or in the frame just run.
    EXPECT_TRUE(createLog().empty());
    // Catches components that were attached but never created, which the log could not show.
    EXPECT_EQ(engine.scene().componentCount(), 0u);
    // Catches objects left under the root without any component, as in the rows whose objects have
    // only a name.
    EXPECT_EQ(engine.scene().root().childCount(), 0u);
}

// The lambda gives the cases readable names instead of numbers. GoogleTest accepts only letters,
// digits and underscores there and refuses duplicates, so "top-level key" runs as
// Cases/LoadErrors.<test>/top_level_key.
INSTANTIATE_TEST_SUITE_P(Cases, LoadErrors, ::testing::ValuesIn(kBadScenes), [](const auto& info) {
    std::string name = info.param.what;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// Nesting far past the limit is refused at the first level too deep, before anything recurses
// over it: arrays in a field, and objects in objects' children.
TEST(LoadErrors, NestingPastTheLimitIsRefusedWhileReading) {
    // Has to stay above json::kMaxNesting, or the texts would no longer reach the limit.
    constexpr int kDepth = 10000;
    // Opening and closing brackets are equal in number and the tail closes fields, component,
    // list, object, list and root in turn, so depth is the only thing wrong with the syntax.
    const std::string arrays =
        R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"offset": )" +
        std::string(kDepth, '[') + std::string(kDepth, ']') + "}}]}]}";
    // Each round opens an object and its list of children, so this text goes two levels deeper per
    // round where the arrays above go one.
    std::string children = R"({"objects": [)";
    for (int i = 0; i < kDepth; ++i) children += R"({"name": "A", "children": [)";
    for (int i = 0; i < kDepth; ++i) children += "]}";
    children += "]}";
    // The place of the first array or object past the limit.
    std::string deepArrays = "/objects/0/components/0/fields/offset";
    // The root, the objects list, the object, the components list, the component and its fields
    // make six levels, so the offset array is the seventh. Each "/0" goes one deeper, and starting
    // at 6 ends on level kMaxNesting + 1. With a limit of 8, for example, two are added and the
    // path names level 9.
    for (std::size_t i = 6; i < json::kMaxNesting; ++i) deepArrays += "/0";
    std::string deepChildren = "/objects";
    // "/objects" is level 2 and each round adds an object and its list, hence the step of 2. With
    // a limit of 8 the rounds are i = 1, 3 and 5, which reach level 8, and the "/0" added
    // afterwards is the object at level 9. This count relies on an even limit; with an odd one the
    // first container too deep would be a list of children.
    for (std::size_t i = 1; i + 1 < json::kMaxNesting; i += 2) deepChildren += "/0/children";
    deepChildren += "/0";
    // Both texts go through the same checks, each with its own engine, so the second does not
    // depend on what the first left behind.
    for (const auto& [text, where] : {std::pair{arrays, deepArrays}, std::pair{children, deepChildren}}) {
        const ComponentRegistry registry = testRegistry();
        Engine engine;
        try {
            loadSceneText(engine.scene(), registry, text, "test.json");
            FAIL() << "loaded";
        } catch (const SceneFileError& e) {
            // The number is taken from the constant, so raising the limit changes the expected
            // message along with the paths built above.
            EXPECT_EQ(std::string(e.what()), "test.json: " + where + ": arrays and objects nested more than " +
                                                 std::to_string(json::kMaxNesting) + " deep");
        }
        // The outer levels are well formed and within the limit, yet none of their objects may
        // remain in the scene.
        EXPECT_EQ(engine.scene().root().childCount(), 0u);
    }
}

// Here the message starts with the path of the file itself, since loadSceneFile is given no
// separate label.
TEST(LoadErrors, AnUnreadableFileIsNamed) {
    const ComponentRegistry registry = testRegistry();
    Engine engine;
    // The test depends on nothing of this name being in the temporary folder; it neither creates
    // nor removes the file.
    const auto missing = std::filesystem::temp_directory_path() / "ringfence-no-such-scene.json";
    try {
        loadSceneFile(engine.scene(), registry, missing);
        FAIL() << "loaded";
    } catch (const SceneFileError& e) {
        // The ending is the system's text for a missing file on Linux, so the expectation is tied
        // to that platform's wording.
        EXPECT_EQ(std::string(e.what()), missing.string() + ": cannot read: No such file or directory");
    }
}

TEST(LoadErrors, AFailedLoadLeavesTheLayersAsTheyWere) {
    const ComponentRegistry registry = testRegistry();
    Engine engine;
    // The layers section is valid and comes first; the load fails on the object, which has no
    // name. Layers applied while reading would therefore already be in the scene when the
    // exception is thrown.
    EXPECT_THROW(loadSceneText(engine.scene(), registry, R"({"layers": {"8": "Player"}, "objects": [{}]})",
                               "t.json"),
                 SceneFileError);
    // layerOf gives -1 for a name that no layer has; had the section been applied, the answer
    // would be 8.
    EXPECT_EQ(engine.scene().layers().layerOf("Player"), -1);
}

}  // namespace
}  // namespace rf::test

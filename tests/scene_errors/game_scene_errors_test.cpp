// The game's own scene with one thing broken, as a content author might break it: each load
// stops with one line naming the place and what the game needs there, instead of an assert, a
// throw or NaN positions once play starts.

#include <gtest/gtest.h>

#include <string>

#include "app/asset_paths.hpp"
#include "app/component_types.hpp"
#include "app/game_runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/scene_file/scene_file_error.hpp"
#include "engine/scene_file/scene_loader.hpp"
#include "engine/scene_file/text_file.hpp"

namespace rf::app {
namespace {

// Feeds the scene loader one damaged copy of the game's scene text per table row and checks the
// exact error that comes back. Each row pairs an edit, given as text to find and its replacement,
// with the message expected for it. The parameterised test reads the scene file afresh, makes the
// edit in memory, loads the result into a new runtime and then checks that the scene is empty. A
// change to the scene file can break rows in two ways: the searched text may be gone, or an index
// in an expected path may have shifted.
struct BrokenScene {
    // Printed for a failing case and also turned into the end of the test's name, so two rows must
    // still differ once everything but letters and digits has become an underscore.
    const char* what;
    const char* find;  // text of game.json, replaced once
    // Empty to delete the found text. The edit has to leave valid JSON, or the load would stop on
    // the syntax and not on the mistake under test, so a deleted member takes one neighbouring
    // comma with it.
    const char* replace;
    // Compared whole, so wording, quoting and number format all count: 3e38 in the scene has to
    // come back as 3e+38.
    const char* message;  // after "game.json: "
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BrokenScene. Without it a failing case would show the struct as raw bytes.
void PrintTo(const BrokenScene& scene, std::ostream* out) { *out << scene.what; }

// Numbers in the expected paths are zero-based positions in the scene's arrays after the edit. The
// farmer is at /objects/6 in the other rows, but in the row with two players the object inserted
// ahead of Zone1 takes /objects/1 and pushes the farmer to /objects/7, where the duplicate name is
// reported. For a missing field the path stops at what should hold it: at fields when only
// goParentHolder is deleted from the ring, at the component itself when its whole fields object is
// gone.
const BrokenScene kBrokenScenes[] = {
    {"platform grid of 23 rows for 24", R"("columns": 9, "rows": 24,)", R"("columns": 9, "rows": 23,)",
     R"(/templates/0/components/0/fields: rowsInPlatform 24 by colsPerRow 9 needs a cube "Row24_1" under goPlatform "Cubes", which has none)"},
    {"no columns", R"("colsPerRow": 9)", R"("colsPerRow": 0)",
     "/templates/0/components/0/fields/colsPerRow: expected a number from 4 to 1000, got 0"},
    {"negative columns", R"("colsPerRow": 9)", R"("colsPerRow": -1)",
     "/templates/0/components/0/fields/colsPerRow: expected a number from 4 to 1000, got -1"},
    {"platform template without its crumble",
     R"({"type": "PlatformCrumble", "fields": {"goPlatform": "./Cubes", "goFront": "./Front", "colsPerRow": 9, "rowsInPlatform": 24}},)",
     "",
     R"(/objects/0/components/1/fields/prefabCubes: "Platform" has no PlatformCrumble component, which LevelLoader needs on it)"},
    {"ring without its anchor holder", R"("goParentHolder": "./Celebration/Ring/Anchors", )", "",
     R"(/objects/7/children/1/children/2/components/0/fields: missing "goParentHolder", which ParticleRingEffects needs)"},
    {"ring given without fields",
     R"({"type": "ParticleRingEffects", "fields": {"goParentHolder": "./Celebration/Ring/Anchors", "prefabParticle": "RingBurst"}})",
     R"({"type": "ParticleRingEffects"})",
     R"(/objects/7/children/1/children/2/components/0: missing "goParentHolder", which ParticleRingEffects needs)"},
    {"game manager without its level loader", R"("level": "/GameScripts#LevelLoader",)", "",
     R"(/objects/0/components/0/fields: missing "level", which GameManager needs)"},
    {"farmer without its ground check", R"("goGroundCheck1": "./GroundCheck1",)", "",
     R"(/objects/6/components/0/fields: missing "goGroundCheck1", which PlayerController needs)"},
    {"loader without baddie templates", ",\n            \"prefabBaddies\": [\"BlueRainbow\"]", "",
     R"(/objects/0/components/1/fields: missing "prefabBaddies", which LevelLoader needs)"},
    {"loader with an empty list of baddie templates", R"("prefabBaddies": ["BlueRainbow"])",
     R"("prefabBaddies": [])",
     R"(/objects/0/components/1/fields/prefabBaddies: expected at least one path (LevelLoader needs "prefabBaddies"), got an empty array)"},
    {"loader with too few placement templates", R"(, "CollectStack"])", "]",
     "/objects/0/components/1/fields: prefabPlacement needs 7 templates, one per placement type, not 6"},
    {"move dampening of 0", R"("moveDampening": 10)", R"("moveDampening": 0)",
     "/objects/6/components/0/fields/moveDampening: expected a number from -1e+06 to 1e+06, at least 0.001 away from 0, got 0"},
    {"huge canvas reference width", R"("referenceWidth": 1080)", R"("referenceWidth": 3e38)",
     "/objects/8/components/0/fields/referenceWidth: expected a number above 0 and up to 1e+06, got 3e+38"},
    {"joystick radius of 0", R"("joystickName": "Player", "radius": 150)",
     R"("joystickName": "Player", "radius": 0)",
     "/objects/8/children/3/components/1/fields/radius: expected a number above 0 and up to 1e+06, got 0"},
    {"negative field of view", R"("fieldOfView": 60)", R"("fieldOfView": -60)",
     "/objects/7/children/0/components/0/fields/fieldOfView: expected a number from 1 to 179, got -60"},
    {"negative particle pool", R"("maxParticles": 300)", R"("maxParticles": -1)",
     "/objects/7/children/1/children/1/children/0/components/0/fields/maxParticles: expected a number from 1 to 100000, got -1"},
    {"negative burst", R"("bursts": [{"time": 0, "count": 60}])", R"("bursts": [{"time": 0, "count": -60}])",
     "/objects/7/children/1/children/0/children/0/components/0/fields/bursts/0/count: expected a number from 0 to 1e+06, got -60"},
    {"negative farmer mass", R"("rigidBody": {"mass": 30,)", R"("rigidBody": {"mass": -30,)",
     "/objects/6/rigidBody/mass: expected a number above 0 and up to 1e+06, got -30"},
    {"two players", R"({"name": "Zone1",)", R"({"name": "Player"}, {"name": "Zone1",)",
     R"(/objects/7/name: a second object named "Player" beside the one at /objects/1/name (paths could not tell them apart))"},
    {"a fence stack of a million sections", R"("type": "PickupFence", "fenceSectionsAwarded": 3})",
     R"("type": "PickupFence", "fenceSectionsAwarded": 1000000})",
     "/templates/7/components/1/fields/fenceSectionsAwarded: expected a number from -100 to 100, got 1000000"},
    // References aimed at objects that lack what the game uses of them.
    {"joystick aimed at the canvas", R"("goJoystick": "/Canvas/Joystick")", R"("goJoystick": "/Canvas")",
     R"(/objects/6/components/0/fields/goJoystick: "/Canvas" has no OnScreenJoystick component, which PlayerController needs on it)"},
    {"joystick without its control", R"(,
            {"type": "OnScreenJoystick", "fields": {"joystickName": "Player", "radius": 150}})",
     "",
     R"(/objects/6/components/0/fields/goJoystick: "/Canvas/Joystick" has no OnScreenJoystick component, which PlayerController needs on it)"},
    {"farmer without its capsule",
     R"("colliders": [{"type": "capsule", "radius": 0.45, "height": 1.8, "centre": [0, 0.9, 0]}],)", "",
     R"(/objects/6/components/0/fields: PlayerController needs a capsule collider on its own object "Player")"},
    {"cube holder aimed at the farmer", R"("goPlatform1CubeHolder": "/Zone1/Cubes")",
     R"("goPlatform1CubeHolder": "/Player")",
     R"(/objects/0/components/1/fields/goPlatform1CubeHolder: "/Player" holds 6 objects: LevelLoader replaces the one object in "goPlatform1CubeHolder", a PlatformCrumble or a bare stand-in for one)"},
    {"cube holder aimed at the farmer's body", R"("goPlatform2CubeHolder": "/Zone2/Cubes")",
     R"("goPlatform2CubeHolder": "/Player/Body")",
     R"(/objects/0/components/1/fields/goPlatform2CubeHolder: "Mesh" in "/Player/Body" is neither a PlatformCrumble nor a bare stand-in (no component, nothing in it): LevelLoader replaces the one object in "goPlatform2CubeHolder", a PlatformCrumble or a bare stand-in for one)"},
    {"placement holder aimed at the canvas", R"("goPlatform1PlacementHolder": "/Zone1/Placements")",
     R"("goPlatform1PlacementHolder": "/Canvas")",
     R"(/objects/0/components/1/fields/goPlatform1PlacementHolder: "/Canvas" holds "LevelBackdrop" and 13 more: whatever is in "goPlatform1PlacementHolder" counts as LevelLoader's own, so it must start empty)"},
    {"fence stack aimed at the farmer's body", R"("goStackParent": "./Body/Mesh/FenceStack")",
     R"("goStackParent": "./Body")",
     R"(/objects/6/components/1/fields/goStackParent: "./Body" holds "Mesh": whatever is in "goStackParent" counts as PlayerFenceStack's own, so it must start empty)"},
    {"fence stack aimed at zone 1's placements", R"("goStackParent": "./Body/Mesh/FenceStack")",
     R"("goStackParent": "/Zone1/Placements")",
     R"(/objects/6/components/1/fields/goStackParent: "/Zone1/Placements" is not below "Player": PlayerFenceStack needs "goStackParent" inside its own object)"},
    {"ring anchors aimed at zone 2's platform holder", R"("goParentHolder": "./Celebration/Ring/Anchors")",
     R"("goParentHolder": "/Zone2/Cubes")",
     R"(/objects/7/children/1/children/2/components/0/fields/goParentHolder: "/Zone2/Cubes" is not below "Ring": ParticleRingEffects needs "goParentHolder" inside its own object)"},
    {"ring anchors aimed at the ring itself", R"("goParentHolder": "./Celebration/Ring/Anchors")",
     R"("goParentHolder": "./Celebration/Ring")",
     R"(/objects/7/children/1/children/2/components/0/fields/goParentHolder: "./Celebration/Ring" is not below "Ring": ParticleRingEffects needs "goParentHolder" inside its own object)"},
    {"a ring anchor holding something", R"({"name": "Anchor1", "position": [0.0, 1.5, 5.0]})",
     R"({"name": "Anchor1", "position": [0.0, 1.5, 5.0], "children": [{"name": "Spark"}]})",
     R"(/objects/7/children/1/children/2/components/0/fields/goParentHolder: "Anchor1" in "./Celebration/Ring/Anchors" holds "Spark": ParticleRingEffects hangs its own objects on those in "goParentHolder", so each must start empty)"},
    {"ring bursts of a pickup", R"("prefabParticle": "RingBurst")", R"("prefabParticle": "CollectFence")",
     R"(/objects/7/children/1/children/2/components/0/fields/prefabParticle: "CollectFence" has no ParticleSystem component, which ParticleRingEffects needs on it)"},
    {"fence panels copied from the farmer", R"("prefabFence": "Fence")", R"("prefabFence": "/Player")",
     R"(/objects/6/components/0/fields/prefabFence: "/Player" is a scene object, not a template: PlayerController makes copies of "prefabFence")"},
    {"fence panels laid into zone 1's platform holder", R"("goOverHeadQty": "./OverHeadQty",
            "goFenceHolder": "/FenceHolder")",
     R"("goOverHeadQty": "./OverHeadQty",
            "goFenceHolder": "/Zone1/Cubes")",
     R"(/objects/6/components/0/fields/goFenceHolder: "/Zone1/Cubes" holds "Placeholder": whatever is in "goFenceHolder" counts as PlayerController's own, so it must start empty)"},
    {"platform front aimed at the farmer", R"("goFront": "./Front")", R"("goFront": "/Player")",
     R"(/templates/0/components/0/fields/goFront: "/Player" is not below "Platform": PlatformCrumble needs "goFront" inside its own object)"},
    {"no failed panel", R"("panelFailed": "/Canvas/PanelFailed",)", R"("panelFailed": null,)",
     R"(/objects/0/components/0/fields/panelFailed: expected a path (GameManager needs "panelFailed"), got null)"},
    {"cleared panel without its effects", R"("effectsLevelClear": "/CameraRig/Celebration#FeedbackPlayer",)", "",
     R"(/objects/0/components/0/fields: GameManager needs "effectsLevelClear" to play while "panelCleared" shows)"},
};

// Holds no state; it only gives the test its row through GetParam().
class BrokenGameScene : public ::testing::TestWithParam<BrokenScene> {};

// Passes only if the load throws a SceneFileError with the row's exact text and the scene is empty
// one frame later. Another exception type is not caught here and reaches GoogleTest, which reports
// a failure.
TEST_P(BrokenGameScene, StopsTheLoadWithOneLine) {
    std::string whyNot;
    // A failed read becomes an empty string, so that the next check can stop the case and print
    // whyNot.
    std::string text = readTextFile(defaultScenePath(), whyNot).value_or("");
    ASSERT_FALSE(text.empty()) << whyNot;
    // If the text occurs more than once, the edit lands on the earliest place, so a row has to
    // quote enough of the surroundings to reach the object its message names. The joystick radius
    // row searches for the joystick's name along with the number for that.
    const std::size_t at = text.find(GetParam().find);
    // Fatal, because replace() with npos as its position would throw std::out_of_range.
    ASSERT_NE(at, std::string::npos) << "game.json no longer holds " << GetParam().find;
    // The length is that of the searched text, not of the replacement: for negative columns, the
    // 15 characters of "colsPerRow": 9 give way to 16.
    text.replace(at, std::string_view(GetParam().find).size(), GetParam().replace);

    // Built anew for each case, so the counts at the end speak for this load alone.
    GameRuntime runtime(RuntimeSettings{});
    Scene& scene = runtime.engine().scene();
    try {
        // The text comes from memory, so the last argument supplies the file name that the
        // expected message starts with.
        loadSceneText(scene, allComponentTypes(), text, "game.json");
        // Reached only when the load accepts the broken scene. FAIL() returns from the test, so
        // the frame and the counts below are skipped.
        FAIL() << "loaded";
    } catch (const SceneFileError& e) {
        // A mismatch here is not fatal, so a wrong message still lets the checks for leftovers
        // run.
        EXPECT_EQ(std::string(e.what()), std::string("game.json: ") + GetParam().message);
    }
    // Runs one frame after the failed load, so the counts describe a scene that has been through
    // an update, and a crash caused by half-loaded objects would show here.
    runtime.engine().frame(1.0 / 60);
    // Holds even for a mistake late in the file, such as the canvas width at /objects/8: the
    // objects ahead of it must not stay behind.
    EXPECT_EQ(scene.componentCount(), 0u);
    EXPECT_EQ(scene.root().childCount(), 0u);
}

// The rows are copied, but the copies point at the same string literals, which live as long as the
// program. The row "no columns" runs as Cases/BrokenGameScene.StopsTheLoadWithOneLine/no_columns.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenGameScene, ::testing::ValuesIn(kBrokenScenes), [](const auto& info) {
    std::string name = info.param.what;
    // GoogleTest allows only letters, digits and underscores here, so "farmer's body" becomes
    // farmer_s_body. The cast is needed because isalnum is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace
}  // namespace rf::app

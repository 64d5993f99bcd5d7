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

struct BrokenScene {
    const char* what;
    const char* find;     // text of game.json, replaced once
    const char* replace;
    const char* message;  // after "game.json: "
};

void PrintTo(const BrokenScene& scene, std::ostream* out) { *out << scene.what; }

const BrokenScene kBrokenScenes[] = {
    {"platform grid of 23 rows for 24", R"("columns": 9, "rows": 24,)", R"("columns": 9, "rows": 23,)",
     R"(/templates/0/components/0/fields: rowsInPlatform 24 by colsPerRow 9 needs a cube "Row24_1" under goPlatform "Cubes", which has none)"},
    {"no columns", R"("colsPerRow": 9)", R"("colsPerRow": 0)",
     "/templates/0/components/0/fields/colsPerRow: expected a number from 4 to 1000, got 0"},
    {"negative columns", R"("colsPerRow": 9)", R"("colsPerRow": -1)",
     "/templates/0/components/0/fields/colsPerRow: expected a number from 4 to 1000, got -1"},
    {"platform template without its crumble",
     R"({"type": "PlatformCrumble", "fields": {"goPlatform": "./Cubes", "goFront": "./Front", "colsPerRow": 9, "rowsInPlatform": 24}},)",
     "", R"(/objects/0/components/1/fields/prefabCubes: "Platform" has no PlatformCrumble component, which LevelLoader needs on it)"},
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
    {"loader with an empty list of baddie templates", R"("prefabBaddies": ["BlueRainbow"])", R"("prefabBaddies": [])",
     R"(/objects/0/components/1/fields/prefabBaddies: expected at least one path (LevelLoader needs "prefabBaddies"), got an empty array)"},
    {"loader with too few placement templates", R"(, "CollectStack"])", "]",
     "/objects/0/components/1/fields: prefabPlacement needs 7 templates, one per placement type, not 6"},
    {"move dampening of 0", R"("moveDampening": 10)", R"("moveDampening": 0)",
     "/objects/6/components/0/fields/moveDampening: expected a number from -1e+06 to 1e+06, at least 0.001 away from 0, got 0"},
    {"huge canvas reference width", R"("referenceWidth": 1080)", R"("referenceWidth": 3e38)",
     "/objects/8/components/0/fields/referenceWidth: expected a number above 0 and up to 1e+06, got 3e+38"},
    {"joystick radius of 0", R"("joystickName": "Player", "radius": 150)", R"("joystickName": "Player", "radius": 0)",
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
};

class BrokenGameScene : public ::testing::TestWithParam<BrokenScene> {};

TEST_P(BrokenGameScene, StopsTheLoadWithOneLine) {
    std::string whyNot;
    std::string text = readTextFile(defaultScenePath(), whyNot).value_or("");
    ASSERT_FALSE(text.empty()) << whyNot;
    const std::size_t at = text.find(GetParam().find);
    ASSERT_NE(at, std::string::npos) << "game.json no longer holds " << GetParam().find;
    text.replace(at, std::string_view(GetParam().find).size(), GetParam().replace);

    GameRuntime runtime(RuntimeSettings{});
    Scene& scene = runtime.engine().scene();
    try {
        loadSceneText(scene, allComponentTypes(), text, "game.json");
        FAIL() << "loaded";
    } catch (const SceneFileError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("game.json: ") + GetParam().message);
    }
    runtime.engine().frame(1.0 / 60);
    EXPECT_EQ(scene.componentCount(), 0u);
    EXPECT_EQ(scene.root().childCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenGameScene, ::testing::ValuesIn(kBrokenScenes), [](const auto& info) {
    std::string name = info.param.what;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace
}  // namespace rf::app

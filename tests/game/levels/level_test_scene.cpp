/*
 * Reads the "drop" lines of the trace back as structs, and creates and looks into the platform
 * copies that the level tests work on.
 */
#include "tests/game/levels/level_test_scene.hpp"

#include "game/levels/platform_crumble.hpp"

namespace rf::test {

std::vector<Drop> LevelTestScene::drops() {
    std::vector<Drop> found;
    for (const std::string& line : traced("drop")) {
        found.push_back({numberIn(line, "t"), static_cast<int>(numberIn(line, "zone")), textIn(line, "object")});
    }
    return found;
}

game::PlatformCrumble& LevelTestScene::makePlatform(SceneObject& holder, int zone) {
    SceneObject& platform = scene.instantiate(platformTemplate, &holder);
    // The platform template has to carry a PlatformCrumble on its top object.
    auto& crumble = *platform.getComponent<game::PlatformCrumble>();
    crumble.setZone(zone);
    return crumble;
}

SceneObject& cubeOf(const SceneObject& platform, int row, int column) {
    // Row 5, column 7 gives the path Cubes/Row5_7.
    SceneObject* cube = platform.find("Cubes/Row" + std::to_string(row) + "_" + std::to_string(column));
    EXPECT_NE(cube, nullptr) << "no cube at row " << row << ", column " << column;
    return *cube;
}

}  // namespace rf::test

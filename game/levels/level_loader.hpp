#pragma once
// The level loader on "/GameScripts": holds the built-in levels, replaces the whole level in the
// scene on request (both platform zones, their pickups and hazards, the baddie) and resets the
// farmer, starts each zone's crumble when asked, and turns a captured baddie into a cleared level.

#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/levels/level_catalogue.hpp"

namespace rf {
class SceneObject;
}

namespace rf::game {

class GameManager;
class PlayerController;

class LevelLoader : public ComponentOf<LevelLoader> {
public:
    static constexpr std::string_view kTypeName = "LevelLoader";

    LevelLoader() = default;
    // A template copy starts from its own catalogue, built by its own creation step.
    LevelLoader(const LevelLoader& other);

    void describe(FieldVisitor& fields) override;

    // Appends the built-in levels; runs once, at creation.
    void LoadLevelData();
    // `lev` is the player-facing number, 1 or more; the catalogue repeats after its last level.
    // The previous level's objects go at the end of this frame.
    void LoadLevel(int lev);
    // Start a zone's crumble; only in a later frame than the load that built the platform.
    void StartLevel1();
    void StartLevel2();
    // The first capture clears the level; the game manager ignores the rest.
    void BaddieRinged(SceneObject& goBaddie);

    [[nodiscard]] const LevelList& levelsForTests() const { return levels; }
    [[nodiscard]] int playerLevelForTests() const { return playerLevel; }
    [[nodiscard]] int levelForTests() const { return level; }

    // Scene fields and the last load's definition, in declaration order.
    Ref<GameManager> manger;
    Ref<PlayerController> player;
    const LevelDefinition* currentLevel = nullptr;  // owned by `levels`
    Ref<SceneObject> goPlatform1CubeHolder;
    Ref<SceneObject> goPlatform1PlacementHolder;
    Ref<SceneObject> goPlatform2CubeHolder;
    Ref<SceneObject> goPlatform2PlacementHolder;
    Ref<SceneObject> goFenceHolder;  // laid fence panels go here, so that a load removes them
    Ref<SceneObject> goBaddieHolder;
    Ref<SceneObject> prefabCubes;
    std::vector<Ref<SceneObject>> prefabPlacement;  // one per placement type, by value
    std::vector<Ref<SceneObject>> prefabBaddies;    // one per baddie type, by value

protected:
    void onCreate() override;

private:
    LevelList levels;
    int playerLevel = 0;  // the number last passed to LoadLevel
    int level = 0;        // its index into `levels`

    void ClearLevel();
    void LayoutScene();
    void layOutPlatform(SceneObject& cubeHolder, int zone, const LevelDefinitionCrumble& crumble);
    void place(const Ref<SceneObject>& prefab, SceneObject& holder, const Vec3& localPosition);
    static void startCrumble(const SceneObject& cubeHolder);
};

}  // namespace rf::game

/*
 * Turns a level number into a scene: a load picks a definition from the catalogue, asks for the
 * old objects to be destroyed, builds the new ones from templates under the holders and resets the
 * player. Building and crumbling are separate steps: a load hands each platform its waits, and the
 * start methods set it going later. Destruction takes effect only at the end of the frame, so
 * until then old and new objects stand side by side in the holders.
 */
#include "game/levels/level_loader.hpp"

#include <cassert>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/required.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "game/flow/game_manager.hpp"
#include "game/levels/level_grid.hpp"
#include "game/levels/platform_crumble.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {
namespace {

// Last to first, so that each request leaves the indices of those still to come unchanged.
void destroyChildren(SceneObject& holder) {
    for (std::size_t i = holder.childCount(); i-- > 0;) holder.scene().destroy(holder.child(i));
}

// A cube holder holds exactly one platform between loads.
void destroyPlatform(SceneObject& cubeHolder) {
    assert(cubeHolder.childCount() > 0 && "a cube holder must hold a platform");
    if (cubeHolder.childCount() > 0) cubeHolder.scene().destroy(cubeHolder.child(0));
}

// Taken from the last enumerator, 0 + 1 = 1, so a type added after BlueRainbow must replace it
// here.
constexpr std::size_t kBaddieTypeCount = static_cast<std::size_t>(LevelDefinitionBaddieType::BlueRainbow) + 1;

// The templates and holders the levels will reach for, checked when the scene file is loaded.
std::string whatIsMissing(const LevelLoader& loader) {
    const auto& prefabPlacement = loader.prefabPlacement;
    const auto& prefabBaddies = loader.prefabBaddies;
    // More templates than types are accepted. With only six, CollectStack, whose value is 6, would
    // lie past the end and at() in LayoutScene would throw.
    if (prefabPlacement.size() < kPlacementTypeCount) {
        return "prefabPlacement needs " + std::to_string(kPlacementTypeCount) +
               " templates, one per placement type, not " + std::to_string(prefabPlacement.size());
    }
    if (prefabBaddies.size() < kBaddieTypeCount) {
        return "prefabBaddies needs " + std::to_string(kBaddieTypeCount) +
               " templates, one per baddie type, not " + std::to_string(prefabBaddies.size());
    }
    for (const auto* holder : {&loader.goPlatform1CubeHolder, &loader.goPlatform2CubeHolder}) {
        // An unset holder is passed over, as there is no object whose children could be counted.
        if (*holder && (*holder)->childCount() == 0) {
            return "the cube holder \"" + (*holder)->name() +
                   "\" needs an object in it, which the first level replaces";
        }
    }
    return "";
}

}  // namespace

// Copies the scene references only. The catalogue is a list of unique_ptr and cannot be copied,
// and currentLevel would point into the other loader's list, so these and the level numbers keep
// their defaults. A new scene field must be added here too, or copies lose it.
LevelLoader::LevelLoader(const LevelLoader& other)
    : ComponentOf(other),
      manger(other.manger),
      player(other.player),
      goPlatform1CubeHolder(other.goPlatform1CubeHolder),
      goPlatform1PlacementHolder(other.goPlatform1PlacementHolder),
      goPlatform2CubeHolder(other.goPlatform2CubeHolder),
      goPlatform2PlacementHolder(other.goPlatform2PlacementHolder),
      goFenceHolder(other.goFenceHolder),
      goBaddieHolder(other.goBaddieHolder),
      prefabCubes(other.prefabCubes),
      prefabPlacement(other.prefabPlacement),
      prefabBaddies(other.prefabBaddies) {}

void LevelLoader::describe(FieldVisitor& fields) {
    field(fields, "manger", manger, FieldRule::required());
    field(fields, "player", player, FieldRule::required());
    // Each load replaces the one platform in a cube holder and empties the other holders, so
    // nothing else may stand in them.
    const FieldRule cubeHolder = FieldRule::requiredHoldingOne<PlatformCrumble>();
    const FieldRule emptiedHolder = FieldRule::requiredHolding(Holding::Nothing);
    field(fields, "goPlatform1CubeHolder", goPlatform1CubeHolder, cubeHolder);
    field(fields, "goPlatform1PlacementHolder", goPlatform1PlacementHolder, emptiedHolder);
    field(fields, "goPlatform2CubeHolder", goPlatform2CubeHolder, cubeHolder);
    field(fields, "goPlatform2PlacementHolder", goPlatform2PlacementHolder, emptiedHolder);
    field(fields, "goFenceHolder", goFenceHolder, emptiedHolder);
    field(fields, "goBaddieHolder", goBaddieHolder, emptiedHolder);
    field(fields, "prefabCubes", prefabCubes, FieldRule::requiredTemplateCarrying<PlatformCrumble>());
    field(fields, "prefabPlacement", prefabPlacement, FieldRule::requiredTemplate());
    field(fields, "prefabBaddies", prefabBaddies, FieldRule::requiredTemplate());
    fields.visitConsistency([this] { return whatIsMissing(*this); });
}

void LevelLoader::onCreate() { LoadLevelData(); }

void LevelLoader::LoadLevelData() { appendBuiltInLevels(levels); }

void LevelLoader::LoadLevel(int lev) {
    // Before onCreate has filled the list there is nothing to show, and the remainder below would
    // divide by zero.
    if (levels.empty()) return;
    playerLevel = lev;
    // Kept as a signed int, so that lev - 1 may go negative. With five definitions, 6 gives 5 % 5
    // = 0, the first again, and 0 gives (-1 + 5) % 5 = 4, the last.
    const int count = static_cast<int>(levels.size());
    // Floored, so that a number below 1 still picks a definition instead of running off the list.
    level = ((lev - 1) % count + count) % count;
    currentLevel = levels[static_cast<std::size_t>(level)].get();
    // Clearing comes first because it marks whatever the holders contain; after LayoutScene it
    // would take new items as well.
    ClearLevel();
    LayoutScene();
    engine().trace().event("level_loaded").field("level", lev).field("definition", level);
    required(player).PlayerReset();
}

void LevelLoader::ClearLevel() {
    destroyPlatform(required(goPlatform1CubeHolder));
    destroyChildren(required(goPlatform1PlacementHolder));
    destroyPlatform(required(goPlatform2CubeHolder));
    destroyChildren(required(goPlatform2PlacementHolder));
    destroyChildren(required(goFenceHolder));
    destroyChildren(required(goBaddieHolder));
}

void LevelLoader::LayoutScene() {
    assert(currentLevel != nullptr);
    layOutPlatform(required(goPlatform1CubeHolder), 1, currentLevel->zone1);
    layOutPlatform(required(goPlatform2CubeHolder), 2, currentLevel->zone2);
    for (const LevelDefinitionPlacement& item : currentLevel->placements) {
        SceneObject* holder = nullptr;
        if (item.zone == 1) holder = &required(goPlatform1PlacementHolder);
        if (item.zone == 2) holder = &required(goPlatform2PlacementHolder);
        if (holder == nullptr) continue;
        // The enumerator's value is the template index. {1, CollectMoney, 4, 4} takes template 3
        // and lands in the zone 1 holder at x = 2 * 4 - 8 = 0, z = 2 * 4 - 23 = -15.
        place(prefabPlacement.at(static_cast<std::size_t>(item.type)), *holder,
              cellPosition(item.xCube, item.yCube, kPlacementHeight));
    }
    for (const LevelDefinitionBaddie& baddie : currentLevel->baddies) {
        place(prefabBaddies.at(static_cast<std::size_t>(baddie.type)), required(goBaddieHolder),
              cellPosition(baddie.startCubeX, baddie.startCubeY, kBaddieHeight));
    }
}

void LevelLoader::layOutPlatform(SceneObject& cubeHolder, int zone, const LevelDefinitionCrumble& crumble) {
    const SceneObject& prefab = required(prefabCubes);
    // Unlike the placed items, the platform is built with its template's own rotation.
    SceneObject& platform = scene().instantiate(prefab, cubeHolder.transform().position(),
                                                prefab.transform().rotation(), &cubeHolder);
    platform.transform().setLocalPosition(Vec3::zero());
    auto* platformCrumble = platform.getComponent<PlatformCrumble>();
    assert(platformCrumble != nullptr && "the platform template needs a PlatformCrumble");
    // SetupLevel only stores these values over those the template brought; no cube moves until
    // StartLevel.
    platformCrumble->SetupLevel(crumble.crumbleType, crumble.waitBeforeDropStarts,
                                crumble.waitBeforeNextRowDropStarts, crumble.waitBeforeNextColDropStarts);
    platformCrumble->setZone(zone);
}

void LevelLoader::place(const Ref<SceneObject>& prefab, SceneObject& holder, const Vec3& localPosition) {
    // Built at the cell's coordinates taken as world values, then moved to them in the holder:
    // the item keeps the identity world rotation whatever the holder's turn.
    SceneObject& item = scene().instantiate(required(prefab), localPosition, Quat::identity(), &holder);
    item.transform().setLocalPosition(localPosition);
}

void LevelLoader::startCrumble(const SceneObject& cubeHolder) {
    assert(cubeHolder.childCount() > 0 && "a cube holder must hold a platform");
    // In the frame of a load the first child is still the old platform, so the wrong one would
    // start. The new platform also fills its cube grid in its first frame, and the crumble
    // sequences read that grid.
    auto* platformCrumble = cubeHolder.child(0).getComponent<PlatformCrumble>();
    assert(platformCrumble != nullptr && "the platform template needs a PlatformCrumble");
    platformCrumble->StartLevel();
}

void LevelLoader::StartLevel1() { startCrumble(required(goPlatform1CubeHolder)); }

void LevelLoader::StartLevel2() {
    // Records the player-facing number, which keeps counting where the definition index wraps
    // round.
    engine().trace().event("zone2_started").field("level", playerLevel);
    startCrumble(required(goPlatform2CubeHolder));
}

// The captured baddie is not looked at: a call for any of them reports the level as completed.
void LevelLoader::BaddieRinged(SceneObject& /*goBaddie*/) { required(manger).LevelCompleted(); }

}  // namespace rf::game

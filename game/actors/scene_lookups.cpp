/*
 * Finds the farmer and the game scripts by fixed path and returns references to their components,
 * with assert as the only check on the way. sceneLacks repeats the same tests without asserting
 * and turns the first failure into text, so it can be asked about a scene in which the two lookups
 * could not return.
 */
#include "game/actors/scene_lookups.hpp"

#include <cassert>

#include "engine/core/scene.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {

PlayerController& farmerIn(const Scene& scene) {
    SceneObject* object = scene.find(kFarmerPath);
    assert(object && "the scene has no /Player");
    auto* farmer = object->getComponent<PlayerController>();
    assert(farmer && "/Player carries no PlayerController");
    return *farmer;
}

GameManager& gameManagerIn(const Scene& scene) {
    SceneObject* object = scene.find(kGameScriptsPath);
    assert(object && "the scene has no /GameScripts");
    auto* manager = object->getComponent<GameManager>();
    assert(manager && "/GameScripts carries no GameManager");
    return *manager;
}

// The farmer is tested first, so a scene without either object is reported as lacking the farmer
// only.
std::string sceneLacks(const Scene& scene, Needs needs, std::string_view who) {
    const SceneObject* farmer = scene.find(kFarmerPath);
    if (farmer == nullptr || farmer->getComponent<PlayerController>() == nullptr) {
        return std::string(who) + " needs a " + kFarmerPath + " with a PlayerController in the scene";
    }
    // With Needs::Farmer an absent manager goes unreported.
    if (needs == Needs::FarmerAndManager) {
        const SceneObject* scripts = scene.find(kGameScriptsPath);
        if (scripts == nullptr || scripts->getComponent<GameManager>() == nullptr) {
            return std::string(who) + " needs a " + kGameScriptsPath + " with a GameManager in the scene";
        }
    }
    return {};
}

}  // namespace rf::game

/*
 * Hands the starting level to the game manager on /GameScripts. If the object or the component is
 * missing, it returns false and changes nothing.
 */
#include "app/level_option.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "game/flow/game_manager.hpp"

namespace rf::app {

bool applyLevel(Engine& engine, int level) {
    SceneObject* scripts = engine.scene().find("/GameScripts");
    auto* manager = scripts != nullptr ? scripts->getComponent<game::GameManager>() : nullptr;
    if (manager == nullptr) return false;
    manager->SetStartingLevel(level);
    return true;
}

}  // namespace rf::app

/*
 * Fills one registry by passing it to each engine and game module's register function in turn,
 * then adds the app's own panel, so scene loading can look up component types from a single place.
 */
#include "app/component_types.hpp"

#include "app/haptics_test_panel.hpp"

#include "engine/audio/audio_components.hpp"
#include "engine/fx/fx_components.hpp"
#include "engine/input/input_components.hpp"
#include "engine/model/model_components.hpp"
#include "engine/physics/physics_components.hpp"
#include "engine/render/render_components.hpp"
#include "engine/ui/ui_components.hpp"
#include "game/actors/register_actor_components.hpp"
#include "game/flow/register_flow_components.hpp"
#include "game/guide/register_guide_components.hpp"
#include "game/levels/register_level_components.hpp"
#include "game/player/register_player_components.hpp"

namespace rf::app {

// Builds a new registry on each call and hands it over by value; GameRuntime calls this once, at
// construction, and uses the result for every scene it loads.
ComponentRegistry allComponentTypes() {
    ComponentRegistry registry;
    registerPhysicsComponents(registry);
    registerModelComponents(registry);
    registerInputComponents(registry);
    registerUiComponents(registry);
    registerRenderComponents(registry);
    registerFxComponents(registry);
    registerAudioComponents(registry);
    game::registerFlowComponents(registry);
    game::registerLevelComponents(registry);
    game::registerPlayerComponents(registry);
    game::registerActorComponents(registry);
    game::registerGuideComponents(registry);
    // Needed in ordinary runs too, because switchSceneIfAsked loads those scenes with the same
    // registry as the game's.
    registry.add<HapticsTestPanel>();  // the haptics test scenes
    return registry;
}

}  // namespace rf::app

/*
 * Adds the level loader, crumbling platform and platform paint types to the registry it is given,
 * one add for each type.
 */
#include "game/levels/register_level_components.hpp"

#include "engine/core/component_registry.hpp"
#include "game/levels/level_loader.hpp"
#include "game/levels/platform_crumble.hpp"
#include "game/levels/platform_paint.hpp"

namespace rf::game {

void registerLevelComponents(ComponentRegistry& registry) {
    registry.add<LevelLoader>();
    registry.add<PlatformCrumble>();
    registry.add<PlatformPaint>();
}

}  // namespace rf::game

/*
 * Adds the five guide component types to the registry the caller passes in, one call for each
 * type, and keeps no state of its own.
 */
#include "game/guide/register_guide_components.hpp"

#include "engine/core/component_registry.hpp"
#include "game/guide/baddie_pointer.hpp"
#include "game/guide/fence_count_warning.hpp"
#include "game/guide/fence_guide_line.hpp"
#include "game/guide/first_time_hints.hpp"
#include "game/guide/pole_markers.hpp"

namespace rf::game {

void registerGuideComponents(ComponentRegistry& registry) {
    registry.add<PoleMarkers>();
    registry.add<FenceGuideLine>();
    registry.add<FenceCountWarning>();
    registry.add<BaddiePointer>();
    registry.add<FirstTimeHints>();
}

}  // namespace rf::game

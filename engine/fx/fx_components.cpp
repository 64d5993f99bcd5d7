/*
 * Adds the effect component types to a registry in one call, so that the caller needs none of
 * their headers.
 */
#include "engine/fx/fx_components.hpp"

#include "engine/core/component_registry.hpp"
#include "engine/fx/animation_controller.hpp"
#include "engine/fx/feedback_player.hpp"
#include "engine/fx/particle_system.hpp"
#include "engine/fx/trail_renderer.hpp"

namespace rf {

void registerFxComponents(ComponentRegistry& registry) {
    registry.add<ParticleSystem>();
    registry.add<TrailRenderer>();
    registry.add<FeedbackPlayer>();
    registry.add<AnimationController>();
}

}  // namespace rf

#pragma once

namespace rf {

class ComponentRegistry;

// ParticleSystem, TrailRenderer, FeedbackPlayer, AnimationController.
void registerFxComponents(ComponentRegistry& registry);

}  // namespace rf

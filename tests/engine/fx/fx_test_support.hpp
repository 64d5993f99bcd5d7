#pragma once
// Frame stepping for the effect tests: everything runs through real engine frames at 60 Hz.

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"

namespace rf::test {

inline constexpr double kFrame = 1.0 / 60;

inline void runFrames(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
}

// Adds a component whose fields are set before its onCreate and onEnable run, as the scene file
// does: `configure(component)` runs inside the build batch.
template <typename T, typename F>
T& addConfigured(SceneObject& object, F&& configure) {
    Scene::BuildBatch batch(object.scene());
    T& component = object.addComponent<T>();
    configure(component);
    return component;
}

}  // namespace rf::test

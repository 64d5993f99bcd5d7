/*
 * Walks a scene object's tree depth first and hands each particle system it finds to an action,
 * which either plays it or stops and clears it.
 */
#include "game/flow/particle_group.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/fx/particle_system.hpp"

namespace rf::game {
namespace {

template <typename Action>
void forEachSystem(const SceneObject& object, const Action& action) {
    for (ParticleSystem* system : object.getComponents<ParticleSystem>()) action(*system);
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const SceneObject& child = object.child(i);
        // An inactive child is skipped with its whole subtree. The holder's own active flag is not
        // checked.
        if (child.activeSelf()) forEachSystem(child, action);
    }
}

}  // namespace

void playParticleGroup(const SceneObject& holder) {
    forEachSystem(holder, [](ParticleSystem& system) { system.play(false); });
}

void stopAndClearParticleGroup(const SceneObject& holder) {
    forEachSystem(holder, [](ParticleSystem& system) {
        system.stop(false);
        system.clear(false);
    });
}

}  // namespace rf::game

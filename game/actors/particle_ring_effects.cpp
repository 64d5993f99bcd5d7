#include "game/actors/particle_ring_effects.hpp"

#include <cassert>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/fx/particle_system.hpp"
#include "game/flow/game_sounds.hpp"

namespace rf::game {

void ParticleRingEffects::describe(FieldVisitor& fields) {
    // The ring's own anchors: each reset takes every burst off them again.
    field(fields, "goParentHolder", goParentHolder,
          FieldRule::requiredHolding(Holding::EmptyObjects).insideOwnObject());
    field(fields, "prefabParticle", prefabParticle, FieldRule::requiredTemplateCarrying<ParticleSystem>());
}

void ParticleRingEffects::ResetRing() {
    assert(goParentHolder && "the ring has no anchor holder");
    for (std::size_t a = 0; a < goParentHolder->childCount(); ++a) {
        SceneObject& anchor = goParentHolder->child(a);
        // Detached first, so the anchor is empty now although destruction waits for the frame's
        // end: a play right after a reset must not count the old bursts.
        while (anchor.childCount() > 0) {
            SceneObject& burst = anchor.child(anchor.childCount() - 1);
            burst.setParent(nullptr);
            scene().destroy(burst);
        }
    }
}

void ParticleRingEffects::PlayEffectRing() {
    ResetRing();
    assert(prefabParticle && "the ring has no burst template");
    const std::size_t anchors = goParentHolder->childCount();
    for (std::size_t i = 0; i < anchors; ++i) {
        SceneObject& burst = scene().instantiate(*prefabParticle, &goParentHolder->child(i));
        burst.transform().setLocalScale(Vec3{kBurstScale, kBurstScale, kBurstScale});
        const double delay = static_cast<double>(i + kFirstBurstSlot) * kBurstInterval;
        startSequence(PlayParticleAfterDelay(Ref<SceneObject>(burst), delay));
    }
}

Sequence ParticleRingEffects::PlayParticleAfterDelay(Ref<SceneObject> p, double delay) {
    co_await wait(delay);
    // A reset meanwhile has removed the burst, or is about to at the end of this frame.
    if (!p || p->destroyRequested()) co_return;
    if (auto* system = p->getComponent<ParticleSystem>()) system->play();
    if (const SceneObject* anchor = p->parent()) {
        engine().trace().event("ring_burst").field("object", anchor->name());
        playSound(engine(), GameSound::RingBurst);
    }
}

}  // namespace rf::game

#pragma once
// The celebration of a cleared level: a burst of particles on each anchor under the ring holder,
// one after the other, anchor i at (i + 2) × 0.3 s. The bursts stay, as children of their
// anchors, until the next reset removes them.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/sequence.hpp"

namespace rf {
class SceneObject;
}

namespace rf::game {

class ParticleRingEffects : public ComponentOf<ParticleRingEffects> {
public:
    static constexpr std::string_view kTypeName = "ParticleRingEffects";

    static constexpr double kBurstInterval = 0.3;
    static constexpr int kFirstBurstSlot = 2;  // the first anchor bursts two intervals in
    static constexpr float kBurstScale = 6.0f;

    // Removes every burst from every anchor. The anchors are empty as soon as it returns; the
    // bursts themselves go at the end of the frame.
    void ResetRing();
    // Resets, then places a burst on every anchor and schedules each one.
    void PlayEffectRing();
    // Waits `delay` seconds of game time, then plays the burst; a burst removed meanwhile is
    // skipped untouched.
    Sequence PlayParticleAfterDelay(Ref<SceneObject> p, double delay);

    void describe(FieldVisitor& fields) override;

    // Scene fields, in declaration order.
    Ref<SceneObject> goParentHolder;  // its children are the anchors, in burst order
    Ref<SceneObject> prefabParticle;  // one burst, with a particle system on itself
};

}  // namespace rf::game

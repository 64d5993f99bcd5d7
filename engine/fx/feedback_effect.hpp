#pragma once
// One step of a feedback-effects player: what it does, when it starts (`delay` after play) and how
// long it lasts. One record type serves every kind so that a scene file lists them uniformly; each
// kind reads only its own values:
//
//   ScalePunch     target's local scale grows by `amount` (0.2 = 20 %) and returns, over duration
//   PositionShake  target's local position shakes by up to `amplitude` per axis at `frequency` Hz,
//                  dying away over duration; the shake's offset is removed at the end
//   Flash          a full-screen `color` whose alpha fades to 0 over duration (drawn by the renderer)
//   HapticPulse    asks the device for a pulse of `intensity` and duration, at the start (through
//                  the AppServices haptics queue; dropped when the engine has none)
//   PlayParticles  plays the particle systems of target and its active descendants, at the start
//   SetActive      sets target active or inactive (`active`), at the start
//
// Effects without a target (or whose target is gone) are skipped; the others still run.

#include <array>
#include <string_view>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace rf {

class FieldVisitor;
class SceneObject;

enum class FeedbackKind { ScalePunch, PositionShake, Flash, HapticPulse, PlayParticles, SetActive };

inline constexpr std::array<std::string_view, 6> kFeedbackKindNames{"ScalePunch",  "PositionShake", "Flash",
                                                                    "HapticPulse", "PlayParticles", "SetActive"};

struct FeedbackEffect {
    FeedbackKind kind = FeedbackKind::ScalePunch;
    float delay = 0.0f;     // seconds after play
    float duration = 0.2f;  // seconds; counts towards the player's length for every kind
    Ref<SceneObject> target;
    float amount = 0.2f;               // ScalePunch
    Vec3 amplitude{0.2f, 0.2f, 0.0f};  // PositionShake
    float frequency = 20.0f;           // PositionShake
    Color color{1, 1, 1, 0.6f};        // Flash: colour and starting alpha
    float intensity = 1.0f;            // HapticPulse
    bool active = true;                // SetActive

    [[nodiscard]] float end() const { return delay + duration; }
    // Whether the effect acts over its duration (and so has something to undo when cut short).
    [[nodiscard]] bool lasting() const {
        return kind == FeedbackKind::ScalePunch || kind == FeedbackKind::PositionShake ||
               kind == FeedbackKind::Flash;
    }
    void describe(FieldVisitor& fields);
};

// Scale factor of a punch at progress t in 0…1: 1 at both ends, 1 + amount at the middle.
[[nodiscard]] float punchScaleFactor(float amount, float t);
// Offset of a shake `seconds` into it, at progress t in 0…1: bounded by amplitude, 0 at t = 1.
[[nodiscard]] Vec3 shakeOffset(const Vec3& amplitude, float frequency, float seconds, float t);

}  // namespace rf

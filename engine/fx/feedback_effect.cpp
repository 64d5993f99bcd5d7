/*
 * Lists the fields of an effect and holds the two stateless curves that shape a punch and a shake;
 * FeedbackPlayer's apply() evaluates them with the current progress.
 */
#include "engine/fx/feedback_effect.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/fields.hpp"
#include "engine/core/scene_object.hpp"

namespace rf {

void FeedbackEffect::describe(FieldVisitor& fields) {
    enumField(fields, "kind", kind, kFeedbackKindNames);
    field(fields, "delay", delay);
    field(fields, "duration", duration);
    field(fields, "target", target);
    field(fields, "amount", amount);
    field(fields, "amplitude", amplitude);
    field(fields, "frequency", frequency);
    field(fields, "color", color);
    field(fields, "intensity", intensity);
    field(fields, "active", active);
}

// Half a sine wave: amount 0.2 gives 1.2 at t = 0.5. Clamping t keeps late calls from swinging
// below 1.
float punchScaleFactor(float amount, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1.0f + amount * std::sin(std::numbers::pi_v<float> * t);
}

Vec3 shakeOffset(const Vec3& amplitude, float frequency, float seconds, float t) {
    // Fading follows progress while the phase follows real seconds, so a longer duration gives
    // more swings, not slower ones.
    const float fade = 1.0f - std::clamp(t, 0.0f, 1.0f);
    const float phase = 2.0f * std::numbers::pi_v<float> * frequency * seconds;
    // Unrelated rates per axis, so that the shake does not trace a straight line.
    return Vec3{amplitude.x * std::sin(phase), amplitude.y * std::sin(phase * 1.31f + 1.7f),
                amplitude.z * std::sin(phase * 0.73f + 3.1f)} *
           fade;
}

}  // namespace rf

/*
 * Bends an intended heading by a slowly wandering error and by a swing past sharp turns that fades
 * out. frame() advances the error and shifts the heading meant last time into heading_; aim()
 * measures the turn against it and adds both errors. Calling frame() once before a frame's aims
 * keeps that comparison one frame apart.
 */
#include "game/autopilot/thumb.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/autopilot/skill.hpp"

namespace rf::game::autopilot {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Positive is counterclockwise: from (1, 0) to (0, 1) gives 90.
float signedDegrees(Vec2 from, Vec2 to) {
    return std::atan2(from.x * to.y - from.y * to.x, dot(from, to)) * kDegrees;
}

Vec2 turned(Vec2 v, float degrees) {
    const float r = degrees / kDegrees;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Thumb::Thumb(const Skill& skill, std::uint64_t seed)
    : noiseDegrees_(skill.aimNoiseDegrees),
      driftSeconds_(skill.aimDriftSeconds),
      overshootShare_(skill.overshootShare),
      overshootSeconds_(skill.overshootSeconds),
      random_(seed) {}

// A normal deviate from two uniform ones (Box–Muller), the same on every platform.
float Thumb::gaussian() {
    // Kept above 0, where the logarithm would be infinite.
    const float u = std::max(random_.value(), 1e-7f);
    const float v = random_.value();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * std::numbers::pi_v<float> * v);
}

void Thumb::frame(double now) {
    // The cap keeps a long pause, or a first frame with a late clock, from making one huge step of
    // drift.
    const double dt = std::clamp(now - now_, 0.0, 0.1);
    now_ = now;
    // After a frame without an aim this is empty, so the next heading counts as a fresh press and
    // not as a turn.
    heading_ = meantThisFrame_;
    meantThisFrame_.reset();
    // The drift wanders back towards the meant heading over its time, with the spread it keeps.
    if (driftSeconds_ > 0.0 && dt > 0.0) {
        const auto pull = static_cast<float>(dt / driftSeconds_);
        drift_ += -drift_ * pull + noiseDegrees_ * std::sqrt(2.0f * pull) * gaussian();
    }
}

Vec2 Thumb::aim(Vec2 meant) {
    const Vec2 unit = meant.normalized();
    if (unit == Vec2{}) return meant;
    if (heading_) {
        const float turn = signedDegrees(*heading_, unit);
        if (std::abs(turn) > Skill::kTurnDegrees) {
            // For the novice a turn of 90 degrees swings 18 too far; 0.15 s later 9 are left, and
            // after 0.3 s none.
            overshoot_ = overshootShare_ * turn;
            turnedAt_ = now_;
        }
    }
    meantThisFrame_ = unit;
    const double settled = overshootSeconds_ > 0.0 ? (now_ - turnedAt_) / overshootSeconds_ : 1.0;
    const float past = overshoot_ * static_cast<float>(std::max(0.0, 1.0 - settled));
    return turned(unit, drift_ + past);
}

}  // namespace rf::game::autopilot

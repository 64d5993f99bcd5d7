#pragma once
// A person's thumb on the joystick: the heading it pulls drifts a few degrees around the one
// meant, and a sharp turn first swings past the new heading and settles back. Seeded, so a run
// repeats exactly.

#include <cstdint>
#include <optional>

#include "engine/core/random.hpp"
#include "engine/core/vec2.hpp"

namespace rf::game::autopilot {

struct Skill;

class Thumb {
public:
    Thumb(const Skill& skill, std::uint64_t seed);

    // The frame's time; once a frame, before any aim.
    void frame(double now);
    // The heading the thumb pulls when `meant` is the way to go.
    [[nodiscard]] Vec2 aim(Vec2 meant);

private:
    [[nodiscard]] float gaussian();

    float noiseDegrees_;
    double driftSeconds_;
    float overshootShare_;
    double overshootSeconds_;
    Random random_;
    double now_ = 0.0;
    float drift_ = 0.0f;           // degrees off the meant heading
    std::optional<Vec2> heading_;  // meant in the frame before, none when the thumb was up
    std::optional<Vec2> meantThisFrame_;
    float overshoot_ = 0.0f;  // degrees past the new heading at the turn
    double turnedAt_ = -1e9;
};

}  // namespace rf::game::autopilot

#pragma once
// The state a model's animation is driven by: named boolean parameters, a playback speed and a
// clock advanced by speed × dt of game time each frame. The renderer poses the procedural rig
// named by `rig` from the parameters and the clock (a speed of 0 freezes the pose).
//
// Setting an unknown parameter creates it; reading one that was never set gives false.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"

namespace rf {

class FieldVisitor;

struct AnimationParameter {
    std::string name;
    bool value = false;
    // Seconds of game time since the value last changed (or since the parameter appeared), so
    // that the renderer can blend between poses.
    float secondsSinceChange = 0.0f;

    void describe(FieldVisitor& fields);
};

class AnimationController : public ComponentOf<AnimationController> {
public:
    static constexpr std::string_view kTypeName = "AnimationController";

    // --- scene fields ---
    std::string rig;     // which procedural rig the renderer poses ("farmer", "baddie")
    float speed = 1.0f;  // playback speed; negative runs the clock backwards

    void setBool(std::string_view name, bool value);
    [[nodiscard]] bool getBool(std::string_view name) const;
    [[nodiscard]] std::span<const AnimationParameter> parameters() const { return parameters_; }
    // Null for a parameter never set.
    [[nodiscard]] const AnimationParameter* parameter(std::string_view name) const;

    // Animation time: the sum of speed × dt over the frames so far.
    [[nodiscard]] double clock() const { return clock_; }

    void describe(FieldVisitor& fields) override;

protected:
    void onFrame(float dt) override;

private:
    std::vector<AnimationParameter> parameters_;
    double clock_ = 0.0;
};

}  // namespace rf

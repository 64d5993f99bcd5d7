/*
 * Keeps named flags, each with the time since it last flipped, and an animation clock. setBool
 * restarts a flag's timer on a real change, and onFrame ages the timers and moves the clock.
 */
#include "engine/fx/animation_controller.hpp"

#include <algorithm>

#include "engine/core/fields.hpp"

namespace rf {
namespace {

// Templated so that const and non-const lists share one search. The pointer leads into the vector,
// so a setBool that adds a parameter may leave it dangling.
template <typename Parameters>
auto* findIn(Parameters& parameters, std::string_view name) {
    const auto it = std::find_if(parameters.begin(), parameters.end(),
                                 [name](const AnimationParameter& p) { return p.name == name; });
    return it == parameters.end() ? nullptr : &*it;
}

}  // namespace

void AnimationParameter::describe(FieldVisitor& fields) {
    field(fields, "name", name);
    field(fields, "value", value);
}

void AnimationController::describe(FieldVisitor& fields) {
    field(fields, "rig", rig);
    field(fields, "speed", speed);
    listField(fields, "parameters", parameters_);
}

const AnimationParameter* AnimationController::parameter(std::string_view name) const {
    return findIn(parameters_, name);
}

void AnimationController::setBool(std::string_view name, bool value) {
    if (AnimationParameter* p = findIn(parameters_, name)) {
        // Repeating the current value leaves the timer running, so a caller may set the flag every
        // frame.
        if (p->value != value) {
            p->value = value;
            p->secondsSinceChange = 0.0f;
        }
        return;
    }
    parameters_.push_back({std::string(name), value, 0.0f});
}

bool AnimationController::getBool(std::string_view name) const {
    const AnimationParameter* p = parameter(name);
    return p != nullptr && p->value;
}

void AnimationController::onFrame(float dt) {
    // Speed scales the clock alone: at speed 0.5, a dt of 0.02 adds 0.01 here and 0.02 to the
    // timers.
    clock_ += static_cast<double>(speed) * dt;
    for (AnimationParameter& p : parameters_) p.secondsSinceChange += dt;
}

}  // namespace rf

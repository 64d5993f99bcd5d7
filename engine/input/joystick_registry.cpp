/*
 * Finds joysticks by a linear scan over references kept in registration order, so the earliest
 * live entry with a name answers for it and references that have become null are passed over.
 */
#include "engine/input/joystick_registry.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/on_screen_joystick.hpp"

namespace rf {

void JoystickRegistry::add(OnScreenJoystick& joystick) {
    if (OnScreenJoystick* existing = find(joystick.joystickName)) {
        log::warn("two on-screen joysticks are named \"", joystick.joystickName, "\": ", existing->object().path(),
                  " keeps the name, ", joystick.object().path(), " cannot be found by it");
    }
    // Added even when the name is taken: once the earlier holder is removed, find() returns this
    // one.
    joysticks_.emplace_back(&joystick);
}

void JoystickRegistry::remove(const OnScreenJoystick& joystick) {
    // Null references are swept out along with the joystick that is leaving.
    std::erase_if(joysticks_, [&](const Ref<OnScreenJoystick>& r) { return !r || r.get() == &joystick; });
}

OnScreenJoystick* JoystickRegistry::find(std::string_view name) const {
    for (const auto& ref : joysticks_) {
        if (OnScreenJoystick* j = ref.get(); j != nullptr && j->joystickName == name) return j;
    }
    return nullptr;
}

std::size_t JoystickRegistry::size() const {
    return static_cast<std::size_t>(
        std::count_if(joysticks_.begin(), joysticks_.end(), [](const auto& r) { return static_cast<bool>(r); }));
}

}  // namespace rf

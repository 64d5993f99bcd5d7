#pragma once
// On-screen joysticks by their registered names ("Player"). A joystick registers when it is
// created and leaves when it is destroyed, so a disabled joystick can still be found and enabled.

#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"

namespace rf {

class OnScreenJoystick;

class JoystickRegistry {
public:
    // The first of several joysticks with one name keeps it; the others are warned about.
    void add(OnScreenJoystick& joystick);
    void remove(const OnScreenJoystick& joystick);
    // The joystick registered under `name`, or null.
    [[nodiscard]] OnScreenJoystick* find(std::string_view name) const;
    [[nodiscard]] std::size_t size() const;

private:
    std::vector<Ref<OnScreenJoystick>> joysticks_;
};

}  // namespace rf

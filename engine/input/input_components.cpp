/*
 * Adds the on-screen joystick component type to the registry it is given.
 */
#include "engine/input/input_components.hpp"

#include "engine/core/component_registry.hpp"
#include "engine/input/on_screen_joystick.hpp"

namespace rf {

void registerInputComponents(ComponentRegistry& registry) { registry.add<OnScreenJoystick>(); }

}  // namespace rf

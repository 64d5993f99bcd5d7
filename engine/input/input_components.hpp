#pragma once

namespace rf {

class ComponentRegistry;

// OnScreenJoystick.
void registerInputComponents(ComponentRegistry& registry);

}  // namespace rf

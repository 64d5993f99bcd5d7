#pragma once

namespace rf {
class ComponentRegistry;
}

namespace rf::game {

// Registers the component types that guide a player: pole markers, the fence's ground line, the
// fence count's warning, the arrow to an unseen baddie and the first-time hints.
void registerGuideComponents(ComponentRegistry& registry);

}  // namespace rf::game

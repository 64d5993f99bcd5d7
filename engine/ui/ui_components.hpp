#pragma once

namespace rf {

class ComponentRegistry;

// UiCanvas, UiRect, UiImage, UiText, UiButton, Text3D.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace rf

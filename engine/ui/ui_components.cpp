/*
 * Adds the user interface's component types to the registry. UiRect and UiCanvas place elements,
 * and Text3D joins them although it stands in the world.
 */
#include "engine/ui/ui_components.hpp"

#include "engine/core/component_registry.hpp"
#include "engine/ui/text_3d.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_text.hpp"

namespace rf {

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<UiCanvas>();
    registry.add<UiRect>();
    registry.add<UiImage>();
    registry.add<UiText>();
    registry.add<UiButton>();
    registry.add<Text3D>();
}

}  // namespace rf

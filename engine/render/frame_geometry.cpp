/*
 * Resets the shadow flag and triangle lists; sizes, camera, matrices and fontTexture keep their
 * values.
 */
#include "engine/render/frame_geometry.hpp"

namespace rf {

void FrameGeometry::clear() {
    shadow = false;
    shadowed.clear();
    opaque.clear();
    translucent.clear();
    sky.clear();
    worldOverlay.clear();
    uiOverlay.clear();
}

}  // namespace rf

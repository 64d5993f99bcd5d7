#pragma once
// What one frame sent to the GPU, pass by pass, as plain triangles in the world (instances and
// merged parts alike, hidden faces left out) with the state to draw them again: for benchmarks
// that weigh the renderer against the smallest program drawing the same (reference_frame.hpp).
// Recorded only when asked (Renderer::recordGeometry).

#include <vector>

#include "engine/render/environment.hpp"
#include "engine/render/mat4.hpp"
#include "engine/render/merged_parts.hpp"
#include "engine/render/overlay_batch.hpp"
#include "engine/render/scene_snapshot.hpp"

namespace rf {

struct FrameGeometry {
    int width = 0;
    int height = 0;
    Environment environment;
    CameraView camera;
    Mat4 viewProjection;
    Mat4 light;
    bool shadow = false;                // the frame drew a shadow map
    std::vector<WorldVertex> shadowed;  // the shadow pass's triangles, three vertices each
    std::vector<WorldVertex> opaque;    // the colour pass's, in the order drawn
    std::vector<WorldVertex> translucent;
    std::vector<float> sky;  // the sky's triangles in clip space's x and y, two floats a vertex
    std::vector<OverlayVertex> worldOverlay;
    std::vector<OverlayVertex> uiOverlay;
    unsigned fontTexture = 0;  // the renderer's, in the same context

    void clear();
};

}  // namespace rf

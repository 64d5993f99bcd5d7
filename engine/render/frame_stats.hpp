#pragma once

#include <cstddef>
#include <cstdint>

namespace rf {

// Milliseconds per pass of the last frame, measured only while the renderer times its passes
// (each pass then ends with a glFinish, which costs a little on its own).
struct PassTimes {
    double collect = 0.0;  // the scene read and the batches built, on the CPU
    double shadow = 0.0;
    double clear = 0.0;
    double opaque = 0.0;
    double sky = 0.0;
    double translucent = 0.0;
    double overlay = 0.0;
};

// What the last frame drew.
struct FrameStats {
    int drawCalls = 0;
    std::size_t triangles = 0;
    std::size_t modelParts = 0;     // model parts in the scene
    std::size_t partsDrawn = 0;     // of those, the ones the colour pass drew (the rest were out of view)
    std::size_t shadowCasters = 0;  // parts drawn into the shadow map (the rest were outside the sun's box)
    std::size_t meshKinds = 0;      // distinct meshes, one instanced draw each per pass
    std::size_t particles = 0;
    std::size_t trailPoints = 0;
    std::size_t uiQuads = 0;
    std::uint64_t opaqueFragments = 0;  // shaded by the opaque pass, while the renderer counts them
    int width = 0;
    int height = 0;
    int sceneWidth = 0;  // the 3D scene's own resolution (below the frame's with a scene scale)
    int sceneHeight = 0;
    PassTimes passes;
};

}  // namespace rf

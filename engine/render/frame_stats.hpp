#pragma once

#include <cstddef>

namespace rf {

// What the last frame drew.
struct FrameStats {
    int drawCalls = 0;
    std::size_t triangles = 0;
    std::size_t modelParts = 0;  // instances of model parts in the colour pass
    std::size_t meshKinds = 0;   // distinct meshes, one instanced draw each per pass
    std::size_t particles = 0;
    std::size_t trailPoints = 0;
    std::size_t uiQuads = 0;
    int width = 0;
    int height = 0;
};

}  // namespace rf

#pragma once
// The smallest program that draws a recorded frame (frame_geometry.hpp) again with the renderer's
// own shaders in the same context: every pass's triangles uploaded once, then per frame one draw
// a pass and the read-back a capture does. Benchmarks weigh the renderer against it: what the
// renderer costs beyond it is its own work. keepOnlyVisible() makes it the program of a perfect
// culler, drawing only the triangles that show: found by an id pass from the camera for the
// opaque triangles, and from the sun for the shadow map's. Needs a current GL context.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/frame_geometry.hpp"

namespace rf {

class ReferenceFrame {
public:
    explicit ReferenceFrame(const FrameGeometry& frame);
    ReferenceFrame(const ReferenceFrame&) = delete;
    ReferenceFrame& operator=(const ReferenceFrame&) = delete;
    ~ReferenceFrame();

    // Draws and reads back one frame; returns a pixel so that it cannot be skipped.
    unsigned drawAndReadBack();
    // Drops every opaque and shadow triangle that no pixel shows.
    void keepOnlyVisible();

    // The triangles it draws (after keepOnlyVisible, only those that show).
    [[nodiscard]] const FrameGeometry& geometry() const;
    [[nodiscard]] std::size_t opaqueTriangles() const;
    [[nodiscard]] std::size_t shadowTriangles() const;
    // While on (and where they can be counted), each frame counts the fragments its opaque pass
    // shades into opaqueFragments(), waiting for the GPU.
    void countFragments(bool on);
    [[nodiscard]] std::uint64_t opaqueFragments() const;
    // The pixels of the last frame drawn, RGBA from the bottom row up.
    [[nodiscard]] const std::vector<unsigned char>& pixels() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rf

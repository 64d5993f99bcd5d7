#pragma once
// Where the sky may show. The sky is drawn after the opaque parts at the far plane, so a pixel
// they covered rejects it; but a rejected pixel still costs the rasteriser its test. So the sky
// is drawn only over the screen less what the largest face of an opaque box turned to the camera
// covers (on a level: the water under it), shrunk by a margin of pixels so that the face's own
// edge is still under the sky's triangles. Where that face covers the whole screen, the sky is
// not drawn at all.

#include <vector>

#include "engine/render/hidden_faces.hpp"
#include "engine/render/mat4.hpp"

namespace rf {

// Triangles in clip space's x and y (two floats a corner) over the part of a width × height
// screen that the sky may still show; empty when none.
void skyCorners(const HiddenFaces& boxes, const Mat4& viewProjection, const Vec3& eye, int width, int height,
                std::vector<float>& out);

}  // namespace rf

#pragma once
// Which parts a pass can see, asked on the CPU before anything goes to the GPU: most of a level's
// parts lie outside the camera's view, and many outside the sun's shadow box. A part is kept when
// its bounding sphere may touch the clip volume, so culling never changes a pixel.

#include <array>

#include "engine/core/math.hpp"
#include "engine/render/mat4.hpp"
#include "engine/render/mesh_builder.hpp"

namespace rf {

struct BoundingSphere {
    Vec3 centre;
    float radius = 0.0f;
};

// A sphere round every vertex of the mesh (centred on their box).
[[nodiscard]] BoundingSphere boundsOf(const MeshData& mesh);

// The sphere carried by a placement: the centre placed, the radius stretched by the longest axis.
[[nodiscard]] BoundingSphere placed(const BoundingSphere& local, const Mat4& world);

// The six planes of what a view-projection matrix keeps (OpenGL clip space: −w ≤ x, y, z ≤ w).
class ClipVolume {
public:
    [[nodiscard]] static ClipVolume of(const Mat4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    [[nodiscard]] bool mayContain(const BoundingSphere& sphere) const;

private:
    struct Plane {
        Vec3 normal;  // unit length, pointing inside
        float offset = 0.0f;
    };
    std::array<Plane, 6> planes_{};
};

}  // namespace rf

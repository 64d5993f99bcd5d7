/*
 * Culls by bounding sphere: a mesh gets a sphere in its own space, a placement carries it along,
 * and a clip volume tests it against six planes. Every rounding or approximation here has to err
 * towards a larger sphere or a kept part, or visible parts would vanish.
 */
#include "engine/render/visibility.hpp"

#include <algorithm>
#include <cmath>

namespace rf {

BoundingSphere boundsOf(const MeshData& mesh) {
    if (mesh.vertices.empty()) return {};
    Vec3 low = mesh.vertices.front().position;
    Vec3 high = low;
    for (const MeshVertex& v : mesh.vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y), std::max(high.z, v.position.z)};
    }
    const Vec3 centre = (low + high) * 0.5f;
    float radius = 0.0f;
    // Measured to the vertices themselves, which often gives less than half the box's diagonal.
    for (const MeshVertex& v : mesh.vertices) radius = std::max(radius, (v.position - centre).length());
    return {centre, radius};
}

BoundingSphere placed(const BoundingSphere& local, const Mat4& world) {
    float stretch = 0.0f;
    for (int c = 0; c < 3; ++c) {
        // Each column is where a unit axis lands, so a scale of (1, 3, 2) gives a stretch of 3.
        stretch = std::max(stretch, Vec3{world.at(0, c), world.at(1, c), world.at(2, c)}.length());
    }
    // A little to spare for the GPU's rounding of the same placement.
    return {world.transformPoint(local.centre), local.radius * stretch * 1.001f + 1e-4f};
}

ClipVolume ClipVolume::of(const Mat4& viewProjection) {
    // Each plane is the last row plus or minus one of the others (x, y, z against w).
    ClipVolume volume;
    const auto row = [&](int r) {
        return std::array<float, 4>{viewProjection.at(r, 0), viewProjection.at(r, 1), viewProjection.at(r, 2),
                                    viewProjection.at(r, 3)};
    };
    const std::array<float, 4> w = row(3);
    std::size_t next = 0;
    for (int r = 0; r < 3; ++r) {
        const std::array<float, 4> axis = row(r);
        for (const float sign : {1.0f, -1.0f}) {
            // −w ≤ x means w + x ≥ 0, hence the sum of the rows; x ≤ w gives the difference.
            const Vec3 n{w[0] + sign * axis[0], w[1] + sign * axis[1], w[2] + sign * axis[2]};
            const float length = n.length();
            const float d = w[3] + sign * axis[3];
            // Unit normals make the plane's value a distance that can be compared with a radius. A
            // plane without direction becomes one that rejects nothing.
            volume.planes_[next++] = length > 0.0f ? Plane{n / length, d / length} : Plane{{}, 1.0f};
        }
    }
    return volume;
}

bool ClipVolume::mayContain(const BoundingSphere& sphere) const {
    for (const Plane& p : planes_) {
        if (dot(p.normal, sphere.centre) + p.offset < -sphere.radius) return false;
    }
    return true;
}

}  // namespace rf

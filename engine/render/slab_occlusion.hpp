#pragma once
// Box-shaped parts that the eye, or the sun, cannot see this frame, because they lie wholly behind
// a slab: a larger box that touching boxes of the same height tile without a gap (the turf caps of
// a platform's cubes in place). A part is behind a slab when the way from the eye to each corner
// of its box runs through the slab's inside; the ways to every point of the part then do too (the
// points whose way crosses a convex solid make a convex set), so the slab's faces, or something
// nearer, cover every pixel the part would draw. The same from the sun, whose ways are parallel,
// for the shadow map: a part behind a slab is nowhere the nearest to the sun. Worked out from
// each frame's placements, eye and sun, so a part comes back the frame a cap over it leaves.

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/hidden_faces.hpp"
#include "engine/render/mat4.hpp"
#include "engine/render/scene_snapshot.hpp"

namespace rf {

class SlabOcclusion {
public:
    // `solids` as HiddenFaces found them in a frame's `partCount` parts, seen from `camera` and
    // from the sun, whose light travels along `sunDirection` and is mapped by `light` (an
    // orthographic projection). Slabs are made of boxes that cast shadows.
    void find(const std::vector<BoxSolid>& solids, std::size_t partCount, const CameraView& camera,
              const Vec3& sunDirection, const Mat4& light);
    // Left out of the colour pass, of the shadow pass.
    [[nodiscard]] bool hiddenFromEye(std::size_t part) const { return (hidden_[part] & kFromEye) != 0; }
    [[nodiscard]] bool hiddenFromSun(std::size_t part) const { return (hidden_[part] & kFromSun) != 0; }

    struct Slab {
        Vec3 low;
        Vec3 high;
        std::uint32_t boxes = 0;  // how many tile it
    };

private:
    static constexpr unsigned char kFromEye = 1;
    static constexpr unsigned char kFromSun = 2;

    void mergeSlabs(const std::vector<BoxSolid>& solids);
    // Whether the points `from` + t `way`, t in [lowest, highest], pass through the slab's inside.
    [[nodiscard]] static bool crosses(const Slab& slab, const Vec3& from, const Vec3& way, float lowest,
                                      float highest);
    void hideBehind(const std::vector<BoxSolid>& solids, const std::vector<Slab>& slabs, unsigned char from,
                    const Vec3& eye, const Vec3* toSun);

    std::vector<Slab> inView_;
    std::vector<Slab> inLight_;
    std::vector<Slab> slabs_;
    std::vector<Slab> rows_;
    std::vector<std::uint32_t> order_;
    std::vector<unsigned char> hidden_;
};

}  // namespace rf

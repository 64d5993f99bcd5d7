#pragma once
// Faces of box-shaped parts that nothing can see, found each frame from the parts as they are
// placed: a face that lies inside another opaque box-shaped part, or flat against it on the side
// the face looks to (a cube's top under its cap, its side against the next cube's). Every ray that
// reaches such a face passes through the other part first, so leaving the face out changes no
// pixel; the frame the other part moves away, the face is drawn again.
//
// A bevelled cube's pieces (six flat faces, twelve edge strips, eight corners) are told apart by
// their outward normals in the mesh (faceBitOf): a strip or a corner is left out when it lies
// inside another part (the top bevels under a cube's cap).

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/scene_snapshot.hpp"

namespace rf {

// The bit of the piece of a bevelled box a mesh normal belongs to, or 0 for any other normal:
//   flat faces (along one axis): +x 1, −x 2, +y 4, −y 8, +z 16, −z 32;
//   edge strips (between two axes, at 45°): bit 6 + 4 c + 2 [u < 0] + [v < 0], c the axis the
//     normal has nothing of, u and v the next two after it;
//   corners (along the three): bit 18 + [x < 0] + 2 [y < 0] + 4 [z < 0].
// The lit shader works out the same bits from the same normals (shader_sources.cpp).
[[nodiscard]] unsigned faceBitOf(const Vec3& normal);
inline constexpr unsigned kFlatFaceBits = 0x3Fu;
// Box and bevelled cube: the meshes whose flat faces may be left out.
[[nodiscard]] bool hasBoxFaces(const MeshKey& key);

// A box-shaped part in the world: its mesh's half size and bevel, placed by an affine matrix
// whose axes are at right angles (the only kind looked at).
struct BoxSolid {
    std::size_t part = 0;
    Vec3 origin;
    Vec3 axes[3];                  // the placement's columns
    float inverseSquared[3] = {};  // 1 / |axis|²: world to mesh units
    Vec3 half;
    float bevel = 0.0f;
    Vec3 low;  // world bounds
    Vec3 high;
    bool castsShadow = true;

    // A flat face's four corners in the world (inset by the bevel), outward along `axis` × `sign`.
    void faceCorners(int axis, float sign, Vec3 (&corners)[4]) const;
    // A point of the mesh (its own units) in the world, and a direction of the mesh's normals.
    [[nodiscard]] Vec3 toWorld(const Vec3& local) const;
    [[nodiscard]] Vec3 normalToWorld(const Vec3& local) const;
};

class HiddenFaces {
public:
    // Looks at every opaque box-shaped part of `parts`. A face is hidden only by a part that
    // casts a shadow whenever its own part does, so that the shadow map may leave it out too.
    void find(const std::vector<PartInstance>& parts);
    // The faces of parts[i] to leave out, as faceBitOf's bits.
    [[nodiscard]] unsigned mask(std::size_t part) const { return masks_[part]; }
    // The opaque box-shaped parts found.
    [[nodiscard]] const std::vector<BoxSolid>& solids() const { return solids_; }

private:
    using Solid = BoxSolid;
    struct CellEntry {
        std::uint64_t cell = 0;
        std::uint32_t solid = 0;
        std::int32_t next = -1;
    };

    [[nodiscard]] bool contains(const Solid& s, const Vec3& world) const;
    [[nodiscard]] bool covered(const Solid& a, int axis, float sign) const;
    [[nodiscard]] unsigned hiddenBevels(const Solid& a) const;
    [[nodiscard]] bool inside(const Solid& a, const Vec3* corners, int count, const Vec3& localNormal) const;
    [[nodiscard]] bool coveredBy(const Solid& b, const Vec3 (&points)[8]) const;
    void addToCells(std::uint32_t solid);
    [[nodiscard]] std::int32_t firstInCell(std::uint64_t cell) const;

    std::vector<unsigned> masks_;
    std::vector<Solid> solids_;
    std::vector<std::uint32_t> large_;  // solids too big for the cells, tried for every face
    std::vector<CellEntry> entries_;
    std::vector<std::int32_t> heads_;  // open hash of cells to their first entry
};

}  // namespace rf

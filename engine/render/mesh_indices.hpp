#pragma once
// A mesh's triangles as shared vertices and indices, so that the GPU shades each vertex once
// rather than once for every triangle it belongs to (llvmpipe shades vertices on one thread).
// Flat faces share a vertex only within a face; the shadow pass, which needs no normals, shares
// every corner.

#include <cstdint>
#include <vector>

#include "engine/render/mesh_builder.hpp"

namespace rf {

struct IndexedMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, in the mesh's order
};

struct IndexedPositions {
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;  // three per triangle, in the mesh's order
};

// Vertices equal in position and normal become one.
[[nodiscard]] IndexedMesh indexedMesh(const MeshData& mesh);
// Vertices equal in position become one, whatever their normals.
[[nodiscard]] IndexedPositions indexedPositions(const MeshData& mesh);

}  // namespace rf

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

// A corner of the shadow pass's mesh: a box's flat faces keep corners of their own, marked with
// the face's bit, so that a hidden face can be left out without its neighbours.
struct ShadowVertex {
    Vec3 position;
    float faceBit = 0.0f;
};

struct IndexedPositions {
    std::vector<ShadowVertex> positions;
    std::vector<std::uint32_t> indices;  // three per triangle, in the mesh's order
};

// Vertices equal in position and normal become one.
[[nodiscard]] IndexedMesh indexedMesh(const MeshData& mesh);
// Vertices equal in position become one, whatever their normals; with `boxFaces`, those of a
// box's flat face only with others of the same face (marked with its bit, hidden_faces.hpp).
[[nodiscard]] IndexedPositions indexedPositions(const MeshData& mesh, bool boxFaces = false);

}  // namespace rf

/*
 * Turns a list of loose triangles into distinct vertices plus indices, once with normals for
 * shading and once with bare corners for shadows. Both functions walk the mesh in order and look
 * up a key of floats in a map; a new key takes the next free index and its vertex is appended.
 * Keys must match exactly, with no tolerance.
 */
#include "engine/render/mesh_indices.hpp"

#include <array>
#include <map>

#include "engine/render/hidden_faces.hpp"

namespace rf {
namespace {

template <std::size_t N>
std::uint32_t indexOf(const std::array<float, N>& key, std::map<std::array<float, N>, std::uint32_t>& seen,
                      std::size_t next) {
    // try_emplace leaves an existing entry alone, so a repeated key returns its first index and
    // `next` is ignored.
    return seen.try_emplace(key, static_cast<std::uint32_t>(next)).first->second;
}

}  // namespace

IndexedMesh indexedMesh(const MeshData& mesh) {
    IndexedMesh out;
    std::map<std::array<float, 6>, std::uint32_t> seen;
    out.indices.reserve(mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) {
        const std::array<float, 6> key{v.position.x, v.position.y, v.position.z,
                                       v.normal.x,   v.normal.y,   v.normal.z};
        const std::uint32_t index = indexOf(key, seen, out.vertices.size());
        // The index equals the current size only when the key was new, so the vertex lands at the
        // position just recorded for it.
        if (index == out.vertices.size()) out.vertices.push_back(v);
        out.indices.push_back(index);
    }
    return out;
}

IndexedPositions indexedPositions(const MeshData& mesh, bool boxFaces) {
    IndexedPositions out;
    std::map<std::array<float, 4>, std::uint32_t> seen;
    out.indices.reserve(mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) {
        // Putting the face bit in the key keeps corners of different box faces apart even where
        // they coincide.
        const float face = boxFaces ? static_cast<float>(faceBitOf(v.normal)) : 0.0f;
        const std::array<float, 4> key{v.position.x, v.position.y, v.position.z, face};
        const std::uint32_t index = indexOf(key, seen, out.positions.size());
        if (index == out.positions.size()) out.positions.push_back({v.position, face});
        out.indices.push_back(index);
    }
    return out;
}

}  // namespace rf

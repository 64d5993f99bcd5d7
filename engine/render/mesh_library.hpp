#pragma once
// The GPU copies of the part meshes, built the first time a key is drawn and kept for the
// renderer's life (a game has a few dozen distinct parts), indexed (mesh_indices.hpp): one vertex
// array for the colour pass, one of bare corners for the shadow pass. Each also reads the shared
// per-instance buffer; bind and bindShadow point it at the range one draw uses.

#include <cstdint>
#include <map>

#include "engine/render/gl_object.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/visibility.hpp"

namespace rf::gl {

// Per instance: the three rows of the world matrix, the colour, and the pieces of a box to leave
// out (hidden_faces.hpp's bits, more than a float holds exactly; 0 for every other mesh).
struct InstanceData {
    float rows[3][4];
    float colour[4];
    std::uint32_t hiddenFaces;

    [[nodiscard]] unsigned hiddenFaceBits() const { return hiddenFaces; }
};


struct GpuMesh {
    Object vertexArray;  // colour pass: positions and normals
    Object vertices;
    Object indices;
    Object shadowArray;  // shadow pass: positions and face bits
    Object shadowVertices;
    Object shadowIndices;
    int indexCount = 0;  // three per triangle, in both arrays
    MeshData cpu;        // the same triangles unindexed, for parts merged into world space on the CPU
    BoundingSphere bounds;
};

class MeshLibrary {
public:
    explicit MeshLibrary(const Object& instanceBuffer) : instanceBuffer_(&instanceBuffer) {}

    // Binds the mesh's vertex array with its instance attributes starting at `firstInstance`.
    const GpuMesh& bind(const MeshKey& key, std::size_t firstInstance);
    // The same for the shadow pass's array, which reads only the instances' placement.
    const GpuMesh& bindShadow(const MeshKey& key, std::size_t firstInstance);
    // The mesh, built the first time it is asked for.
    const GpuMesh& get(const MeshKey& key);
    [[nodiscard]] std::size_t size() const { return meshes_.size(); }

private:
    void pointInstances(std::size_t firstInstance, bool colour) const;

    const Object* instanceBuffer_;
    std::map<MeshKey, GpuMesh> meshes_;
};

}  // namespace rf::gl

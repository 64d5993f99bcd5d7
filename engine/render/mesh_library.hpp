#pragma once
// The GPU copies of the part meshes, built the first time a key is drawn and kept for the
// renderer's life (a game has a few dozen distinct parts). Each mesh's vertex array also reads the
// shared per-instance buffer; bindInstances points it at the range one draw uses.

#include <map>

#include "engine/render/gl_object.hpp"
#include "engine/render/mesh_builder.hpp"

namespace rf::gl {

// Per instance: the three rows of the world matrix, then the colour.
struct InstanceData {
    float rows[3][4];
    float colour[4];
};

struct GpuMesh {
    Object vertexArray;
    Object vertices;
    int vertexCount = 0;
    MeshData cpu;  // the same triangles, for parts merged into world space on the CPU
};

class MeshLibrary {
public:
    explicit MeshLibrary(const Object& instanceBuffer) : instanceBuffer_(&instanceBuffer) {}

    // Binds the mesh's vertex array with its instance attributes starting at `firstInstance`.
    const GpuMesh& bind(const MeshKey& key, std::size_t firstInstance);
    // The mesh, built the first time it is asked for.
    const GpuMesh& get(const MeshKey& key);
    [[nodiscard]] std::size_t size() const { return meshes_.size(); }

private:

    const Object* instanceBuffer_;
    std::map<MeshKey, GpuMesh> meshes_;
};

}  // namespace rf::gl

#include "engine/render/mesh_library.hpp"

#include "engine/render/gl_api.hpp"

#include <cstdint>

#include "engine/render/shader_sources.hpp"

namespace rf::gl {
namespace {

const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

}  // namespace

const GpuMesh& MeshLibrary::get(const MeshKey& key) {
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    GpuMesh mesh{Object::create(Kind::VertexArray), Object::create(Kind::Buffer), 0, buildMesh(key)};
    const MeshData& data = mesh.cpu;
    mesh.vertexCount = static_cast<int>(data.vertices.size());
    glBindVertexArray(mesh.vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          byteOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          byteOffset(offsetof(MeshVertex, normal)));
    for (unsigned i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(shaders::kInstanceRow0 + i);
        glVertexAttribDivisor(shaders::kInstanceRow0 + i, 1);
    }
    return meshes_.emplace(key, std::move(mesh)).first->second;
}

const GpuMesh& MeshLibrary::bind(const MeshKey& key, std::size_t firstInstance) {
    const GpuMesh& mesh = get(key);
    glBindVertexArray(mesh.vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_->id());
    // No base-instance draws in ES 3.0: the range is chosen by the attribute offsets instead.
    const std::size_t base = firstInstance * sizeof(InstanceData);
    for (unsigned i = 0; i < 4; ++i) {
        glVertexAttribPointer(shaders::kInstanceRow0 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              byteOffset(base + i * 4 * sizeof(float)));
    }
    return mesh;
}

}  // namespace rf::gl

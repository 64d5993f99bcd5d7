/*
 * Builds GPU meshes on demand and points their vertex arrays at the instances of one draw. get
 * makes the mesh on the CPU, indexes it twice and uploads it into a colour array and a shadow
 * array, then caches the result by key. It enables the instance attributes but gives them no
 * source; bind and bindShadow do that afterwards, so one of them has to come before a draw.
 */
#include "engine/render/mesh_library.hpp"

#include "engine/render/gl_api.hpp"

#include <cstdint>

#include "engine/render/hidden_faces.hpp"
#include "engine/render/mesh_indices.hpp"
#include "engine/render/shader_sources.hpp"

namespace rf::gl {
namespace {

// With a buffer bound, OpenGL reads the pointer argument of an attribute call as a byte offset
// into that buffer.
const void* byteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

template <typename T>
void upload(GLenum target, const Object& buffer, const std::vector<T>& data) {
    // The buffer stays bound afterwards: the attribute calls that follow take their source from
    // the array buffer bound at that moment.
    glBindBuffer(target, buffer.id());
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
}

// The instance rows, the colour (for the colour pass) and the hidden faces advance once per
// instance.
void enableInstanceAttributes(bool colour) {
    // A divisor of 1 advances the attribute per instance rather than per vertex. The three rows
    // take consecutive locations.
    for (unsigned i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(shaders::kInstanceRow0 + i);
        glVertexAttribDivisor(shaders::kInstanceRow0 + i, 1);
    }
    if (colour) {
        glEnableVertexAttribArray(shaders::kInstanceColour);
        glVertexAttribDivisor(shaders::kInstanceColour, 1);
    }
    glEnableVertexAttribArray(shaders::kHiddenFaces);
    glVertexAttribDivisor(shaders::kHiddenFaces, 1);
}

}  // namespace

const GpuMesh& MeshLibrary::get(const MeshKey& key) {
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    GpuMesh mesh;
    mesh.cpu = buildMesh(key);
    mesh.bounds = boundsOf(mesh.cpu);
    // Indexing writes one index for each loose vertex, so this count fits both arrays. A plain box
    // has 36 indices but only 24 shaded vertices.
    mesh.indexCount = static_cast<int>(mesh.cpu.vertices.size());

    const IndexedMesh shaded = indexedMesh(mesh.cpu);
    mesh.vertexArray = Object::create(Kind::VertexArray);
    mesh.vertices = Object::create(Kind::Buffer);
    mesh.indices = Object::create(Kind::Buffer);
    // Bound before the uploads because the element buffer binding is recorded in the current
    // vertex array.
    glBindVertexArray(mesh.vertexArray.id());
    upload(GL_ARRAY_BUFFER, mesh.vertices, shaded.vertices);
    upload(GL_ELEMENT_ARRAY_BUFFER, mesh.indices, shaded.indices);  // kept by the vertex array
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          byteOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          byteOffset(offsetof(MeshVertex, normal)));
    enableInstanceAttributes(true);

    // Box meshes keep separate corners per face here, so a face can be left out of the shadow as
    // well.
    const IndexedPositions corners = indexedPositions(mesh.cpu, hasBoxFaces(key));
    mesh.shadowArray = Object::create(Kind::VertexArray);
    mesh.shadowVertices = Object::create(Kind::Buffer);
    mesh.shadowIndices = Object::create(Kind::Buffer);
    glBindVertexArray(mesh.shadowArray.id());
    upload(GL_ARRAY_BUFFER, mesh.shadowVertices, corners.positions);
    upload(GL_ELEMENT_ARRAY_BUFFER, mesh.shadowIndices, corners.indices);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(rf::ShadowVertex),
                          byteOffset(offsetof(rf::ShadowVertex, position)));
    glEnableVertexAttribArray(shaders::kFaceBit);
    glVertexAttribPointer(shaders::kFaceBit, 1, GL_FLOAT, GL_FALSE, sizeof(rf::ShadowVertex),
                          byteOffset(offsetof(rf::ShadowVertex, faceBit)));
    enableInstanceAttributes(false);
    // Unbinding keeps later buffer calls from altering this array. It also means that a first
    // request for a key clears the caller's vertex array binding, while a cached one leaves it
    // alone.
    glBindVertexArray(0);
    // A std::map does not move its elements on insertion, so references handed out earlier stay
    // valid as more meshes are added.
    return meshes_.emplace(key, std::move(mesh)).first->second;
}

// Writes into whichever vertex array is bound, so the caller binds the mesh's array first. The
// offsets stay in that array until the next call replaces them.
void MeshLibrary::pointInstances(std::size_t firstInstance, bool colour) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_->id());
    // No base-instance draws in ES 3.0: the range is chosen by the attribute offsets instead.
    const std::size_t base = firstInstance * sizeof(InstanceData);
    // A row is four floats, 16 bytes, and an instance is 68 bytes. With firstInstance 10 the base
    // is 680 and row 2 starts at 712.
    for (unsigned i = 0; i < 3; ++i) {
        glVertexAttribPointer(shaders::kInstanceRow0 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              byteOffset(base + offsetof(InstanceData, rows) + i * 4 * sizeof(float)));
    }
    if (colour) {
        glVertexAttribPointer(shaders::kInstanceColour, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              byteOffset(base + offsetof(InstanceData, colour)));
    }
    // The integer form of the call hands the bits over unconverted; the plain form would turn them
    // into floats and could lose low bits.
    glVertexAttribIPointer(shaders::kHiddenFaces, 1, GL_UNSIGNED_INT, sizeof(InstanceData),
                           byteOffset(base + offsetof(InstanceData, hiddenFaces)));
}

const GpuMesh& MeshLibrary::bind(const MeshKey& key, std::size_t firstInstance) {
    const GpuMesh& mesh = get(key);
    // Bound after get, since building a new mesh ends with no vertex array bound.
    glBindVertexArray(mesh.vertexArray.id());
    pointInstances(firstInstance, true);
    return mesh;
}

const GpuMesh& MeshLibrary::bindShadow(const MeshKey& key, std::size_t firstInstance) {
    const GpuMesh& mesh = get(key);
    glBindVertexArray(mesh.shadowArray.id());
    // The shadow array never enables the colour attribute, so it is not pointed anywhere.
    pointInstances(firstInstance, false);
    return mesh;
}

}  // namespace rf::gl

#pragma once
// Parts whose mesh is drawn only a few times a frame (the farmer's limbs, a hammer, a coin) cost
// a draw call per mesh when instanced. They are put into world space on the CPU instead and go to
// the GPU as one vertex stream, drawn in one call by the same shaders (their instance rows left
// at the identity).

#include <vector>

#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_library.hpp"

namespace rf {

// A vertex already in the world: the normal as the lit shader would carry it (not normalised).
struct WorldVertex {
    float position[3];
    float normal[3];
    float colour[4];
};

// Appends the mesh's triangles placed by the instance's world rows and in its colour, less those
// of the box faces in `hiddenFaces` (hidden_faces.hpp's bits).
void appendWorldVertices(const MeshData& mesh, const gl::InstanceData& instance, unsigned hiddenFaces,
                         std::vector<WorldVertex>& out);

}  // namespace rf

#pragma once
// Triangle meshes for the solids of a procedural model, built on the CPU. Faces are flat-shaded
// (each triangle carries its own normal), which gives the faceted low-poly look. A part's mesh is
// shared by every part with the same key; what differs between them (a box's size, a sphere's
// radius) goes into the instance's scale.
//
// Winding: each triangle (a, b, c) has cross(b − a, c − a) along its outward normal.

#include <compare>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/model/model.hpp"

namespace rf {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;  // three per triangle
};

// What makes two parts' meshes the same. Shapes that scale freely (box, cylinder, cone, sphere)
// use a unit mesh and leave the parameters at zero.
struct MeshKey {
    ModelShape shape = ModelShape::Box;
    int segments = 0;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    auto operator<=>(const MeshKey&) const = default;
};

struct PartGeometry {
    MeshKey key;
    Vec3 scale = Vec3::one();  // applied to the mesh before the part's placement
};

// The mesh key of a part and the scale that turns that mesh into the part. Round shapes take the
// part's size as an extra stretch (an egg from a sphere).
[[nodiscard]] PartGeometry geometryOf(const ModelPart& part);

[[nodiscard]] MeshData buildMesh(const MeshKey& key);

}  // namespace rf

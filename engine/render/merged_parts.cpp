#include "engine/render/merged_parts.hpp"

#include "engine/render/hidden_faces.hpp"

namespace rf {

void appendWorldVertices(const MeshData& mesh, const gl::InstanceData& instance, unsigned hiddenFaces,
                         std::vector<WorldVertex>& out) {
    const auto& r = instance.rows;
    const Vec3 c0{r[0][0], r[1][0], r[2][0]};
    const Vec3 c1{r[0][1], r[1][1], r[2][1]};
    const Vec3 c2{r[0][2], r[1][2], r[2][2]};
    // The cofactor of the 3x3 part, as the shader uses it, keeps normals right under non-uniform scale.
    const Vec3 k0 = cross(c1, c2);
    const Vec3 k1 = cross(c2, c0);
    const Vec3 k2 = cross(c0, c1);
    const unsigned hidden = hiddenFaces;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& v = mesh.vertices[i];
        // Three vertices a triangle, all of one normal.
        if (i % 3 == 0 && hidden != 0 && (faceBitOf(v.normal) & hidden) != 0) {
            i += 2;
            continue;
        }
        const Vec3& p = v.position;
        const Vec3 n = k0 * v.normal.x + k1 * v.normal.y + k2 * v.normal.z;
        WorldVertex w{};
        for (int i = 0; i < 3; ++i) w.position[i] = r[i][0] * p.x + r[i][1] * p.y + r[i][2] * p.z + r[i][3];
        w.normal[0] = n.x;
        w.normal[1] = n.y;
        w.normal[2] = n.z;
        for (int i = 0; i < 4; ++i) w.colour[i] = instance.colour[i];
        out.push_back(w);
    }
}

}  // namespace rf

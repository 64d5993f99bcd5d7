// Parts merged into world space on the CPU must land where the instanced shader would put them.
#include <gtest/gtest.h>

#include "engine/render/mat4.hpp"
#include "engine/render/merged_parts.hpp"

namespace rf {
namespace {

gl::InstanceData placed(const Mat4& world, Color colour) {
    gl::InstanceData d{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) d.rows[r][c] = world.at(r, c);
    }
    d.colour[0] = colour.r;
    d.colour[1] = colour.g;
    d.colour[2] = colour.b;
    d.colour[3] = colour.a;
    return d;
}

TEST(MergedParts, PlacesEveryVertexAndKeepsNormalsOutwardUnderStretch) {
    const MeshData box = buildMesh({ModelShape::Box});
    const Vec3 at{3.0f, -1.0f, 7.0f};
    const Quat turn = Quat::euler(0.0f, 90.0f, 0.0f);
    const Vec3 stretch{4.0f, 1.0f, 0.5f};
    const Mat4 world = Mat4::placement(at, turn, stretch);
    std::vector<WorldVertex> out(1);  // appends after what is there
    appendWorldVertices(box, placed(world, {0.2f, 0.4f, 0.6f, 1.0f}), 0u, out);
    ASSERT_EQ(out.size(), box.vertices.size() + 1);
    for (std::size_t i = 0; i < box.vertices.size(); ++i) {
        const WorldVertex& w = out[i + 1];
        const Vec3 expected = world.transformPoint(box.vertices[i].position);
        EXPECT_NEAR(w.position[0], expected.x, 1e-5f);
        EXPECT_NEAR(w.position[1], expected.y, 1e-5f);
        EXPECT_NEAR(w.position[2], expected.z, 1e-5f);
        // An outward normal still points away from the box's centre once stretched.
        const Vec3 n{w.normal[0], w.normal[1], w.normal[2]};
        EXPECT_GT(dot(n, expected - at), 0.0f);
        EXPECT_FLOAT_EQ(w.colour[1], 0.4f);
    }
}

TEST(MergedParts, LeavesOutTheFacesItIsToldAreHidden) {
    const MeshData cube = buildMesh({ModelShape::BevelledCube, 0, 2.0f, 2.0f, 2.0f, 0.12f});
    std::vector<WorldVertex> all;
    std::vector<WorldVertex> some;
    appendWorldVertices(cube, placed(Mat4::identity(), {1, 1, 1, 1}), 0u, all);
    appendWorldVertices(cube, placed(Mat4::identity(), {1, 1, 1, 1}), 4u | 2u, some);  // the top and −x
    ASSERT_EQ(some.size(), all.size() - 2 * 6);                                        // two triangles a face
    for (const WorldVertex& w : some) {
        EXPECT_FALSE(w.normal[1] > 0.99f || w.normal[0] < -0.99f) << w.normal[0] << ", " << w.normal[1];
    }
}

}  // namespace
}  // namespace rf

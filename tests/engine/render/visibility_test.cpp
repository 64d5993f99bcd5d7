// Culling must keep every part that could reach a pixel: a sphere is dropped only when it lies
// wholly outside one side of the clip volume.
#include "engine/render/visibility.hpp"

#include <gtest/gtest.h>

#include "engine/render/mat4.hpp"
#include "engine/render/mesh_indices.hpp"

namespace rf {
namespace {

TEST(Visibility, BoundsHoldEveryVertexAndGrowWithThePlacement) {
    const MeshData cube = buildMesh({ModelShape::BevelledCube, 0, 2.0f, 1.0f, 4.0f, 0.2f});
    const BoundingSphere local = boundsOf(cube);
    const Mat4 world = Mat4::placement({5, -2, 1}, Quat::euler(30, 40, 10), {1.0f, 3.0f, 0.5f});
    const BoundingSphere sphere = placed(local, world);
    for (const MeshVertex& v : cube.vertices) {
        EXPECT_LE((v.position - local.centre).length(), local.radius + 1e-5f);
        EXPECT_LE((world.transformPoint(v.position) - sphere.centre).length(), sphere.radius);
    }
}

TEST(Visibility, ASphereIsCulledOnlyWhenWhollyOutsideOneSide) {
    // Camera at the origin looking along +z, 90 degrees, square: the sides are the planes x = ±z, y
    // = ±z.
    const ClipVolume view = ClipVolume::of(Mat4::perspective(90.0f, 1.0f, 1.0f, 100.0f));
    struct Case {
        Vec3 centre;
        float radius;
        bool kept;
    };
    const Case cases[] = {
        {{0, 0, 10}, 1.0f, true},     // straight ahead
        {{0, 0, -5}, 1.0f, false},    // behind the eye
        {{0, 0, -5}, 6.5f, true},     // behind, but reaching past the near plane
        {{12, 0, 10}, 1.0f, false},   // right of the right side
        {{12, 0, 10}, 1.5f, true},    // ... by less than its radius (distance 2 / sqrt 2 = 1.41)
        {{0, -13, 10}, 2.0f, false},  // below
        {{0, 0, 103}, 2.0f, false},   // beyond the far plane
        {{0, 0, 101}, 2.0f, true},    // straddling it
        {{30, 30, 50}, 0.5f, true},   // near a corner, inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.mayContain({c.centre, c.radius}), c.kept)
            << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
    }
    // The sun's box: an orthographic volume, 10 wide, 0 to 20 deep.
    const ClipVolume box = ClipVolume::of(Mat4::orthographic(-5, 5, -5, 5, 0, 20));
    EXPECT_TRUE(box.mayContain({{4.5f, 0, 10}, 1.0f}));
    EXPECT_FALSE(box.mayContain({{6.5f, 0, 10}, 1.0f}));
    EXPECT_FALSE(box.mayContain({{0, 0, 21.5f}, 1.0f}));
}

// Indexed meshes must draw the same triangles, in the same order, from fewer vertices.
TEST(MeshIndices, RebuildTheSameTrianglesFromSharedVertices) {
    struct Case {
        MeshKey key;
        std::size_t shaded;   // vertices shared within a flat face
        std::size_t corners;  // positions shared by every face
    };
    const Case cases[] = {
        {{ModelShape::BevelledCube, 0, 1.0f, 1.0f, 1.0f, 0.1f}, 96, 24},
        {{ModelShape::Box}, 24, 8},
        {{ModelShape::Cylinder, 12}, 0, 0},
        {{ModelShape::Torus, 16, 1.0f, 0.2f}, 0, 0},
    };
    for (const Case& c : cases) {
        const MeshData mesh = buildMesh(c.key);
        const IndexedMesh shaded = indexedMesh(mesh);
        const IndexedPositions corners = indexedPositions(mesh);
        ASSERT_EQ(shaded.indices.size(), mesh.vertices.size());
        ASSERT_EQ(corners.indices.size(), mesh.vertices.size());
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const MeshVertex& v = shaded.vertices.at(shaded.indices[i]);
            EXPECT_EQ(v.position, mesh.vertices[i].position);
            EXPECT_EQ(v.normal, mesh.vertices[i].normal);
            EXPECT_EQ(corners.positions.at(corners.indices[i]).position, mesh.vertices[i].position);
        }
        EXPECT_LT(corners.positions.size(), shaded.vertices.size());
        EXPECT_LT(shaded.vertices.size(), mesh.vertices.size());
        if (c.shaded > 0) {
            EXPECT_EQ(shaded.vertices.size(), c.shaded);
            EXPECT_EQ(corners.positions.size(), c.corners);
        }
    }
}

}  // namespace
}  // namespace rf

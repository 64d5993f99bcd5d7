/*
 * Builds one mesh of each solid and checks its surface triangle by triangle, then checks which
 * parts may share a mesh. The surface test collects directed edges and bounds in one pass over the
 * triangles and judges them once all are in. The sharing test compares the key and scale that
 * geometryOf gives: equal keys mean one mesh, stretched to each part by its scale.
 */
#include "engine/render/mesh_builder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace rf {
namespace {

using Point = std::tuple<long, long, long>;

// Corners worked out along different paths can differ in their last bits, so they are rounded to
// 1/10000 to match as map keys: 0.70710678 becomes 7071.
Point quantised(const Vec3& v) {
    return {std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f)};
}

struct Shape {
    std::string name;
    MeshKey key;
    Vec3 min;
    Vec3 max;
    // False for the torus: on the inner side of its ring, outward normals point towards the
    // origin, so the check against the centre cannot hold.
    bool convex = true;
};

// The bounds follow from the keys: a 2 × 1 × 3 cube reaches ±1, ±0.5 and ±1.5, and a torus of
// radii 1 and 0.25 reaches 1.25 sideways and 0.25 up.
const Shape kShapes[] = {
    {"box", {ModelShape::Box}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"bevelled cube", {ModelShape::BevelledCube, 0, 2.0f, 1.0f, 3.0f, 0.2f}, {-1, -0.5f, -1.5f}, {1, 0.5f, 1.5f}},
    {"cylinder", {ModelShape::Cylinder, 12}, {-1, -0.5f, -1}, {1, 0.5f, 1}},
    {"cone", {ModelShape::Cone, 12}, {-1, -0.5f, -1}, {1, 0.5f, 1}},
    {"sphere", {ModelShape::Sphere, 12}, {-1, -1, -1}, {1, 1, 1}},
    {"capsule", {ModelShape::Capsule, 12, 0.5f, 2.0f}, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {"torus", {ModelShape::Torus, 16, 1.0f, 0.25f}, {-1.25f, -0.25f, -1.25f}, {1.25f, 0.25f, 1.25f}, false},
};

TEST(MeshBuilderTest, EverySolidIsClosedWithOneWindingAndOutwardNormals) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const MeshData mesh = buildMesh(shape.key);
        ASSERT_FALSE(mesh.vertices.empty());
        ASSERT_EQ(mesh.vertices.size() % 3, 0u);
        // A closed surface wound one way uses every edge once in each direction.
        std::map<std::pair<Point, Point>, int> edges;
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
            const Vec3 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position,
                       c = mesh.vertices[i + 2].position;
            // Two triangles that share an edge PQ must run it as P→Q and Q→P. If one were flipped,
            // P→Q would count 2 and Q→P would be absent.
            ++edges[{quantised(a), quantised(b)}];
            ++edges[{quantised(b), quantised(c)}];
            ++edges[{quantised(c), quantised(a)}];
            const Vec3 n = mesh.vertices[i].normal;
            EXPECT_NEAR(n.length(), 1.0f, 1e-4f);
            // The strict comparison also fails a triangle without area, whose cross product is
            // zero.
            EXPECT_GT(dot(cross(b - a, c - a), n), 0.0f) << "winding disagrees with the normal";
            // The solids are centred on the origin, so the centroid doubles as the direction
            // outwards.
            const Vec3 centre = (a + b + c) / 3.0f;
            if (shape.convex) {
                EXPECT_GT(dot(n, centre), 0.0f) << "normal points inwards";
            }
            for (const Vec3& p : {a, b, c}) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
        }
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1) << "an edge is used twice the same way";
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u)
                << "an edge has no partner: the surface has a hole";
        }
        EXPECT_NEAR(lo.x, shape.min.x, 1e-3f);
        EXPECT_NEAR(lo.y, shape.min.y, 1e-3f);
        EXPECT_NEAR(hi.x, shape.max.x, 1e-3f);
        EXPECT_NEAR(hi.y, shape.max.y, 1e-3f);
        EXPECT_NEAR(hi.z, shape.max.z, 2e-2f);  // round shapes may fall short between segments
    }
}

TEST(MeshBuilderTest, PartsShareAMeshWhereOnlyTheirScaleDiffers) {
    ModelPart small;
    small.shape = ModelShape::Sphere;
    small.radius = 0.5f;
    small.size = {1, 2, 1};
    ModelPart large = small;
    large.radius = 2.0f;
    const PartGeometry a = geometryOf(small);
    const PartGeometry b = geometryOf(large);
    EXPECT_EQ(a.key, b.key);
    // The radius goes into the scale, not the key: 0.5 × {1, 2, 1} here and 2 × {1, 2, 1} for the
    // large one.
    EXPECT_EQ(a.scale, (Vec3{0.5f, 1.0f, 0.5f}));
    EXPECT_EQ(b.scale, (Vec3{2.0f, 4.0f, 2.0f}));

    ModelPart boxA;
    boxA.size = {1, 2, 3};
    ModelPart boxB;
    boxB.size = {4, 4, 4};
    EXPECT_EQ(geometryOf(boxA).key, geometryOf(boxB).key);
    EXPECT_EQ(geometryOf(boxA).scale, boxA.size);

    // A bevel keeps its width whatever the cube's size, so bevelled cubes differ by size.
    ModelPart cubeA;
    cubeA.shape = ModelShape::BevelledCube;
    ModelPart cubeB = cubeA;
    cubeB.size = {2, 2, 2};
    EXPECT_NE(geometryOf(cubeA).key, geometryOf(cubeB).key);
    // The size is already in the bevelled mesh, so a scale other than one would apply it twice.
    EXPECT_EQ(geometryOf(cubeB).scale, Vec3::one());
}

}  // namespace
}  // namespace rf

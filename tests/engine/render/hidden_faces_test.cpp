// A face is left out only where another opaque box lies over it on every side a ray could come
// from: a cube's top under its cap, a side against a neighbour still in place. Anything less (a
// neighbour gone, moved, see-through, turned, or one that casts no shadow where this one does)
// leaves it drawn.
#include "engine/render/hidden_faces.hpp"

#include <bit>

#include <gtest/gtest.h>

#include "engine/render/mesh_builder.hpp"

namespace rf {
namespace {

constexpr unsigned kPlusX = 1, kMinusX = 2, kTop = 4, kPlusZ = 16, kMinusZ = 32;

// A platform cube: soil, bevelled, and a cap of turf on its top a little narrower than it, so that
// the caps of neighbours do not touch.
void addCube(std::vector<PartInstance>& parts, const Mat4& at, float soilAlpha = 1.0f, float capWidth = 1.98f) {
    parts.push_back(
        {{ModelShape::BevelledCube, 0, 2.0f, 2.0f, 2.0f, 0.12f}, at, {0.5f, 0.35f, 0.2f, soilAlpha}, true});
    parts.push_back({{ModelShape::Box},
                     at * Mat4::placement({0, 0.83f, 0}, Quat{}, {capWidth, 0.36f, capWidth}),
                     {0.4f, 0.8f, 0.3f, 1.0f},
                     true});
}

// The bits of a bevelled cube's pieces whose normals lean up: its top, four strips, four corners.
unsigned upperPieces() {
    unsigned bits = 0;
    for (const MeshVertex& v : buildMesh({ModelShape::BevelledCube, 0, 2.0f, 2.0f, 2.0f, 0.12f}).vertices) {
        if (v.normal.y > 0.1f) bits |= faceBitOf(v.normal);
    }
    return bits;
}

// Soil of the cube at (column, row) of a 3 × 3 grid with 2-unit spacing under `platform`.
std::vector<PartInstance> grid(const Mat4& platform) {
    std::vector<PartInstance> parts;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            addCube(parts, platform * Mat4::translation({2.0f * column, 0, 2.0f * row}));
        }
    }
    return parts;
}

std::size_t soil(int column, int row) { return static_cast<std::size_t>(2 * (3 * row + column)); }

TEST(HiddenFaces, FaceBitsFollowTheMeshNormals) {
    EXPECT_EQ(faceBitOf({1, 0, 0}), kPlusX);
    EXPECT_EQ(faceBitOf({0, 0, -1}), kMinusZ);
    EXPECT_EQ(faceBitOf({0.6f, 0.8f, 0}), 0u);  // leaning, but no bevel's
    EXPECT_EQ(faceBitOf({0.7071f, 0.7071f, 0.05f}), 0u);
    // Each of a bevelled cube's 26 pieces (also a long flat one's) has a bit of its own, every
    // triangle of a piece the same one.
    for (const MeshKey& key : {MeshKey{ModelShape::BevelledCube, 0, 2.0f, 2.0f, 2.0f, 0.12f},
                               MeshKey{ModelShape::BevelledCube, 0, 18.0f, 1.6f, 1.9f, 0.15f}}) {
        const MeshData cube = buildMesh(key);
        unsigned all = 0;
        std::size_t triangles = 0;
        for (std::size_t i = 0; i < cube.vertices.size(); i += 3) {
            const unsigned bit = faceBitOf(cube.vertices[i].normal);
            EXPECT_NE(bit, 0u) << i;
            EXPECT_EQ(bit & (bit - 1), 0u) << i;
            all |= bit;
            ++triangles;
        }
        EXPECT_EQ(all, (1u << 26) - 1);
        EXPECT_EQ(triangles, 6u * 2 + 12u * 2 + 8u);
    }
}

TEST(HiddenFaces, BevelsInsideACapAreHiddenAndNoOthers) {
    const unsigned upper = upperPieces();
    const unsigned upperBevels = upper & ~kTop;
    ASSERT_EQ(std::popcount(upperBevels), 8);
    struct Case {
        const char* what;
        float capWidth;
        float capAlpha;
        unsigned hidden;
    };
    const Case cases[] = {
        {"a cap as wide as the cube", 2.0f, 1.0f, upper},
        {"a narrower cap", 1.98f, 1.0f, kTop},
        {"a see-through cap", 2.0f, 0.5f, 0u},
    };
    for (const Case& c : cases) {
        std::vector<PartInstance> parts;
        addCube(parts, Mat4::placement({3, -6, 70}, Quat::euler(0, 90, 0), Vec3::one()), 1.0f, c.capWidth);
        parts[1].colour.a = c.capAlpha;
        HiddenFaces hidden;
        hidden.find(parts);
        // With no neighbour nothing covers its sides, its side strips or its bottom.
        EXPECT_EQ(hidden.mask(0), c.hidden) << c.what;
    }
    // A cap drifted a hair to +x bares the bevels along −x: their strip and two corners.
    std::vector<PartInstance> parts;
    addCube(parts, Mat4::identity(), 1.0f, 2.0f);
    parts[1].world = Mat4::placement({0.01f, 0.83f, 0}, Quat{}, {2.0f, 0.36f, 2.0f});
    HiddenFaces hidden;
    hidden.find(parts);
    const unsigned bared = faceBitOf(Vec3{-1, 1, 0}.normalized()) | faceBitOf(Vec3{-1, 1, 1}.normalized()) |
                           faceBitOf(Vec3{-1, 1, -1}.normalized());
    EXPECT_EQ(hidden.mask(0), upper & ~bared);
}

TEST(HiddenFaces, CapsAndNeighboursHideFacesUnderAnyPlacement) {
    for (const Mat4& platform :
         {Mat4::identity(), Mat4::placement({3, -6, 70}, Quat::euler(0, 180, 0), Vec3::one()),
          Mat4::placement({0, 0, 0}, Quat::euler(0, 90, 0), Vec3::one())}) {
        const std::vector<PartInstance> parts = grid(platform);
        HiddenFaces hidden;
        hidden.find(parts);
        EXPECT_EQ(hidden.mask(soil(1, 1)), kTop | kPlusX | kMinusX | kPlusZ | kMinusZ);
        EXPECT_EQ(hidden.mask(soil(0, 0)), kTop | kPlusX | kPlusZ);
        EXPECT_EQ(hidden.mask(soil(2, 1)), kTop | kMinusX | kPlusZ | kMinusZ);
        // The turf caps stand 0.02 apart: none touches another.
        for (std::size_t i = 1; i < parts.size(); i += 2) EXPECT_EQ(hidden.mask(i), 0u) << i;
    }
}

TEST(HiddenFaces, AFaceComesBackWhenItsCoverMovesOrCannotHideIt) {
    struct Case {
        const char* what;
        Mat4 neighbour;
        float alpha;
        bool castsShadow;
        bool hidden;
    };
    const Case cases[] = {
        {"in place", Mat4::translation({2, 0, 0}), 1.0f, true, true},
        {"dropped a hair", Mat4::translation({2, -0.01f, 0}), 1.0f, true, false},
        {"drifted away", Mat4::translation({2.01f, 0, 0}), 1.0f, true, false},
        {"turned a little", Mat4::placement({2, 0, 0}, Quat::euler(0, 3, 0), Vec3::one()), 1.0f, true, false},
        {"see-through", Mat4::translation({2, 0, 0}), 0.5f, true, false},
        {"casting no shadow", Mat4::translation({2, 0, 0}), 1.0f, false, false},
    };
    for (const Case& c : cases) {
        std::vector<PartInstance> parts;
        addCube(parts, Mat4::identity());
        addCube(parts, c.neighbour, c.alpha);
        parts[2].castsShadow = c.castsShadow;
        HiddenFaces hidden;
        hidden.find(parts);
        EXPECT_EQ((hidden.mask(0) & kPlusX) != 0, c.hidden) << c.what;
        EXPECT_NE(hidden.mask(0) & kTop, 0u) << c.what;  // its own cap still covers its top
    }
    // A part that casts no shadow may be hidden by one that does.
    std::vector<PartInstance> parts;
    addCube(parts, Mat4::identity());
    addCube(parts, Mat4::translation({2, 0, 0}));
    parts[0].castsShadow = false;
    HiddenFaces hidden;
    hidden.find(parts);
    EXPECT_NE(hidden.mask(0) & kPlusX, 0u);
}

}  // namespace
}  // namespace rf

// A part is left out of a pass only when it lies wholly behind a slab of touching caps, seen from
// the eye (the colour pass) or from the sun (the shadow pass); a slab with a gap, one cut by the
// near plane or the shadow map's depth, or seen from its other side hides nothing.
#include "engine/render/slab_occlusion.hpp"

#include <gtest/gtest.h>

#include "engine/render/hidden_faces.hpp"

namespace rf {
namespace {

// A 3 × 3 grid of platform cubes with 2-unit spacing, each a bevelled soil cube under a turf cap
// as wide as it: the caps touch and tile one slab. Soil at even indices, caps at odd ones.
std::vector<PartInstance> grid() {
    std::vector<PartInstance> parts;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Mat4 at = Mat4::translation({2.0f * column, 0, 2.0f * row});
            parts.push_back(
                {{ModelShape::BevelledCube, 0, 2.0f, 2.0f, 2.0f, 0.12f}, at, {0.5f, 0.35f, 0.2f, 1.0f}, true});
            parts.push_back({{ModelShape::Box},
                             at * Mat4::placement({0, 0.83f, 0}, Quat{}, {2.0f, 0.36f, 2.0f}),
                             {0.4f, 0.8f, 0.3f, 1.0f},
                             true});
        }
    }
    return parts;
}

constexpr std::size_t kMiddleSoil = 8;
constexpr std::size_t kCornerSoil = 0;

CameraView lookingDownFrom(const Vec3& eye) {
    CameraView camera;
    camera.position = eye;
    camera.rotation = Quat::euler(90.0f, 0.0f, 0.0f);  // straight down
    return camera;
}

// The sun straight above, its map's depth covering ±`reach` about height 0.
Mat4 lightFromAbove(float reach) {
    return Mat4::orthographic(-20, 20, -20, 20, 0.0f, 2.0f * reach) *
           Mat4::view({2, reach, 2}, Quat::lookRotation({0, -1, 0}, Vec3::forward()));
}

struct Found {
    std::vector<bool> fromEye;
    std::vector<bool> fromSun;
};

Found find(const std::vector<PartInstance>& parts, const CameraView& camera, const Mat4& light) {
    HiddenFaces faces;
    faces.find(parts);
    SlabOcclusion slabs;
    slabs.find(faces.solids(), parts.size(), camera, {0, -1, 0}, light);
    Found found;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        found.fromEye.push_back(slabs.hiddenFromEye(i));
        found.fromSun.push_back(slabs.hiddenFromSun(i));
    }
    return found;
}

TEST(SlabOcclusion, TouchingCapsHideTheSoilUnderThemFromAbove) {
    const std::vector<PartInstance> parts = grid();
    const Found found = find(parts, lookingDownFrom({2, 20, 2}), lightFromAbove(30));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // From an eye above its middle every soil cube lies behind the slab, the outer ones too;
        // no cap hides itself.
        EXPECT_EQ(found.fromEye[i], i % 2 == 0) << i;
        // The sun's ways are parallel: straight down, they graze the outer cubes' sides.
        EXPECT_EQ(found.fromSun[i], i == kMiddleSoil) << i;
    }
    // Seen low from a side, every soil cube shows below the slab's edge.
    const Found aslant = find(parts, {{-30, 4, 2}, Quat::euler(0, 90, 0)}, lightFromAbove(30));
    EXPECT_FALSE(aslant.fromEye[kCornerSoil]);
    EXPECT_FALSE(aslant.fromEye[kMiddleSoil]);
}

TEST(SlabOcclusion, NothingIsHiddenByASlabThatCannotCoverIt) {
    struct Case {
        const char* what;
        std::size_t dropCap;  // a cap moved down a hair, or none
        CameraView camera;
        Mat4 light;
    };
    constexpr std::size_t kNone = 99;
    const Case cases[] = {
        {"seen from below", kNone, {{2, -20, 2}, Quat::euler(-90, 0, 0)}, lightFromAbove(30)},
        {"the slab cut by the near plane", kNone, lookingDownFrom({2, 1.2f, 2}), lightFromAbove(30)},
        {"the eye inside the slab", kNone, lookingDownFrom({2, 0.9f, 2}), lightFromAbove(30)},
        {"the middle cap dropped a hair", 9, lookingDownFrom({2, 20, 2}), lightFromAbove(30)},
    };
    for (const Case& c : cases) {
        std::vector<PartInstance> parts = grid();
        if (c.dropCap != kNone)
            parts[c.dropCap].world = Mat4::translation({0, -0.01f, 0}) * parts[c.dropCap].world;
        const Found found = find(parts, c.camera, c.light);
        EXPECT_FALSE(found.fromEye[kMiddleSoil]) << c.what;
    }
    // The sun's map reaching only down to the slab's middle: its top is cut, so nothing hides.
    const Found cut = find(grid(), lookingDownFrom({2, 20, 2}), lightFromAbove(0.9f));
    EXPECT_FALSE(cut.fromSun[kMiddleSoil]);
    EXPECT_TRUE(cut.fromEye[kMiddleSoil]);
}

}  // namespace
}  // namespace rf

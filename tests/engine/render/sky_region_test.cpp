// The sky is drawn wherever no large face in view covers the screen: all of it with nothing
// there, nothing under a face that fills the view, and every pixel the face leaves when it fills
// only part of it (never one that the face covers well inside its edge).
#include "engine/render/sky_region.hpp"

#include <gtest/gtest.h>

namespace rf {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 1170;

// The water under a level: a wide flat box 20 units below the eye's height.
std::vector<PartInstance> water() {
    return {
        {{ModelShape::Box}, Mat4::placement({0, -20, 60}, Quat{}, {240, 2, 320}), {0.1f, 0.4f, 0.6f, 1}, false}};
}

Mat4 looking(float pitch) {
    return Mat4::perspective(55.0f, static_cast<float>(kWidth) / kHeight, 0.3f, 250.0f) *
           Mat4::view({0, 0, 0}, Quat::euler(pitch, 0, 0));
}

bool covers(const std::vector<float>& corners, float x, float y) {
    for (std::size_t i = 0; i + 5 < corners.size(); i += 6) {
        const auto side = [&](int a, int b) {
            const float ax = corners[i + 2 * a], ay = corners[i + 2 * a + 1];
            const float bx = corners[i + 2 * b], by = corners[i + 2 * b + 1];
            return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
        };
        const float s0 = side(0, 1), s1 = side(1, 2), s2 = side(2, 0);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
}

std::vector<float> skyOver(const std::vector<PartInstance>& parts, float pitch) {
    HiddenFaces boxes;
    boxes.find(parts);
    std::vector<float> corners;
    skyCorners(boxes, looking(pitch), {0, 0, 0}, kWidth, kHeight, corners);
    return corners;
}

TEST(SkyRegion, TheWholeScreenWithNothingInView) {
    const std::vector<float> corners = skyOver({}, 45.0f);
    for (const float x : {-0.99f, 0.0f, 0.99f}) {
        for (const float y : {-0.99f, 0.0f, 0.99f}) EXPECT_TRUE(covers(corners, x, y)) << x << ", " << y;
    }
}

TEST(SkyRegion, NothingUnderAFaceThatFillsTheView) { EXPECT_TRUE(skyOver(water(), 45.0f).empty()); }

TEST(SkyRegion, WhatAFaceLeavesAndAMarginUnderItsEdge) {
    // Looking level: the water's far edge lies just under the horizon, the middle of the screen.
    const std::vector<float> corners = skyOver(water(), 0.0f);
    ASSERT_FALSE(corners.empty());
    for (const float x : {-0.99f, 0.0f, 0.99f}) {
        EXPECT_TRUE(covers(corners, x, 0.99f));   // the sky above
        EXPECT_TRUE(covers(corners, x, 0.0f));    // the horizon, beyond the water's far edge
        EXPECT_FALSE(covers(corners, x, -0.5f));  // well inside the water
    }
}

}  // namespace
}  // namespace rf

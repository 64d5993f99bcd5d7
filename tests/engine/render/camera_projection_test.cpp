// Where a camera says a world point lands on the screen must be where the renderer draws it: the
// same perspective and view as the frame's matrix, for eyes turned every way and for pictures of
// either shape. A point behind the eye lands off the picture on its own side.
#include <gtest/gtest.h>

#include "engine/camera/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/mat4.hpp"

namespace rf {
namespace {

struct Eye {
    Vec3 position;
    Vec3 angles;
    float fieldOfView;
};

TEST(CameraProjection, LandsWhereTheRenderersMatrixDrawsThePoint) {
    const Eye eyes[] = {
        {{0, 39.02f, -40}, {50, 0, 0}, 60},  // the game's rig over a farmer at the start
        {{3, 2, -7}, {0, 0, 0}, 45},
        {{-4, 10, 5}, {80, 30, 0}, 90},
        {{1, -2, 3}, {-20, 200, 15}, 30},
    };
    const Vec3 points[] = {{0, 1, -20}, {7, -5, 60}, {-8, 0, 10}, {2, 3, 4}, {0, 0, 0}};
    const float sizes[][2] = {{1080, 2340}, {2340, 1080}, {540, 540}};
    Engine engine;
    SceneObject& object = engine.scene().createObject("Eye");
    auto& camera = object.addComponent<Camera>();
    for (const Eye& eye : eyes) {
        object.transform().setPosition(eye.position);
        object.transform().setRotation(Quat::euler(eye.angles));
        camera.fieldOfView = eye.fieldOfView;
        for (const auto& size : sizes) {
            const Mat4 frame = Mat4::perspective(camera.fieldOfView, size[0] / size[1], camera.nearClip,
                                                 camera.farClip) *
                               Mat4::view(eye.position, Quat::euler(eye.angles));
            for (const Vec3& p : points) {
                const Vec3 screen = camera.worldToScreen(p, size[0], size[1]);
                const Vec3 depth = Mat4::view(eye.position, Quat::euler(eye.angles)).transformPoint(p);
                EXPECT_NEAR(screen.z, depth.z, 1e-3f);
                if (depth.z <= camera.nearClip) continue;
                const Vec3 ndc = frame.project(p);
                EXPECT_NEAR(screen.x, (ndc.x + 1.0f) * 0.5f * size[0], 0.05f) << p.x << ", " << p.y << ", " << p.z;
                EXPECT_NEAR(screen.y, (ndc.y + 1.0f) * 0.5f * size[1], 0.05f) << p.x << ", " << p.y << ", " << p.z;
            }
        }
    }
}

TEST(CameraProjection, APointBehindTheEyeLandsFarOffThePictureOnItsSide) {
    Engine engine;
    SceneObject& object = engine.scene().createObject("Eye");
    const auto& camera = object.addComponent<Camera>();
    const Vec3 behindRight = camera.worldToScreen({5, 0, -10}, 1080, 2340);
    EXPECT_LT(behindRight.z, 0.0f);
    EXPECT_GT(behindRight.x, 1080.0f * 10);
    EXPECT_NEAR(behindRight.y, 1170.0f, 1e-3f);
    const Vec3 behindBelow = camera.worldToScreen({0, -3, -10}, 1080, 2340);
    EXPECT_LT(behindBelow.y, -2340.0f * 10);
    EXPECT_NEAR(behindBelow.x, 540.0f, 1e-3f);
}

}  // namespace
}  // namespace rf

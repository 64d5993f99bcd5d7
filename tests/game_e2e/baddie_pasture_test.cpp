// The baddie in the real scene, left alone on zone 2 while the click-to-play panel waits: it
// bounces inside the pasture's rails at the speed it started with, and stays on the platform;
// the bare rails never ring it. The rails give the speed back whole; only the baddie's own push
// after each rebound (up to 0.04 units a second, against the wall) takes a little, about 1 % in
// ten seconds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "tests/game_e2e/game_session.hpp"

namespace rf::e2e {
namespace {

constexpr double kWatchSeconds = 60.0;   // longer than a level lasts on zone 2
constexpr float kSpeedKept = 0.1f;       // of the start speed, after every rebound of the run
constexpr float kRailInnerFace = 6.85f;  // the side rails' faces, either side of the middle
constexpr float kNearRailFace = -20.05f;
constexpr float kFarRailFace = 23.95f;
constexpr float kRestingHeight = 1.5f;  // above the zone's origin: on the platform's top

float horizontalSpeed(const Vec3& v) { return std::hypot(v.x, v.z); }

TEST(BaddiePasture, ItKeepsItsSpeedInsideTheRailsAndNeverRingsItself) {
    TempFolder folder;
    GameSession session("", folder.path());
    session.runUntil(0.5);
    SceneObject& baddie = session.object("/Zone2/Baddies").child(0);
    const auto* body = baddie.getComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    const float startSpeed = horizontalSpeed(body->velocity());
    ASSERT_GT(startSpeed, 2.0f);

    const Vec3 zone = session.object("/Zone2").transform().position();
    float slowest = startSpeed;
    float fastest = startSpeed;
    float lowest = 1e9f;
    float highest = -1e9f;
    Vec3 low{1e9f, 0, 1e9f};
    Vec3 high{-1e9f, 0, -1e9f};
    while (session.time() < kWatchSeconds) {
        session.frame();
        const Vec3 at = baddie.transform().position() - zone;
        const float speed = horizontalSpeed(body->velocity());
        slowest = std::min(slowest, speed);
        fastest = std::max(fastest, speed);
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
        low = {std::min(low.x, at.x), 0, std::min(low.z, at.z)};
        high = {std::max(high.x, at.x), 0, std::max(high.z, at.z)};
    }
    EXPECT_GT(slowest, startSpeed * (1.0f - kSpeedKept));
    EXPECT_LT(fastest, startSpeed * (1.0f + kSpeedKept));
    EXPECT_NEAR(lowest, kRestingHeight, 0.05f);
    EXPECT_NEAR(highest, kRestingHeight, 0.05f);
    EXPECT_GT(low.x, -kRailInnerFace);
    EXPECT_LT(high.x, kRailInnerFace);
    EXPECT_GT(low.z, kNearRailFace);
    EXPECT_LT(high.z, kFarRailFace);
    // It went the length of the pasture, and nothing but laid fence can ring it.
    EXPECT_LT(low.z, kNearRailFace + 3.0f);
    EXPECT_GT(high.z, kFarRailFace - 3.0f);
    EXPECT_TRUE(session.events("ringed").empty());
}

}  // namespace
}  // namespace rf::e2e

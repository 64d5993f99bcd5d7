// Walking off the side of zone 1: the ground probe finds nothing under the farmer, which falls,
// and the level fails 0.4 s after the fall begins.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.hpp"
#include "tests/game_e2e/drag_off_the_side.hpp"
#include "tests/game_e2e/game_session.hpp"

namespace rf::e2e {
namespace {

constexpr double kGiveUpAt = 10.0;
// Zone 1's 9 columns of 2-unit cells are centred on its holder: the outer ones on x = ±8.
constexpr float kOuterColumn = 8.0f;

bool falling(GameSession& session) {
    for (const TraceEvent& mode : session.events("player_mode")) {
        if (mode.text("mode") == "Falling") return true;
    }
    return false;
}

TEST(FallOffTheSide, FallingFromZoneOneFailsTheLevelWithinHalfASecond) {
    TempFolder folder;
    GameSession session(kDragOffTheSide, folder.path());
    const Vec3 start = session.object("/Player").transform().position();
    while (!falling(session) && session.time() < kGiveUpAt) session.frame();
    ASSERT_TRUE(falling(session)) << "the farmer never fell";

    // It went straight sideways, past the outer column, before the ground gave way.
    const Vec3 zone = session.object("/Zone1/Cubes").transform().position();
    const Vec3 edge = session.object("/Player").transform().position();
    EXPECT_GT(std::abs(edge.x - zone.x), kOuterColumn);
    EXPECT_LT(std::abs(edge.z - start.z), 1.0f);

    const double fallTime = session.time();
    session.runUntil(fallTime + 1.0);

    const auto modes = session.events("player_mode");
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.back().text("mode"), "Falling");  // and it stays so until the next level load
    EXPECT_NEAR(modes.back().t, fallTime, kTraceTimeRounding);

    bool logged = false;
    for (const TraceEvent& line : session.events("log")) {
        if (line.text("message") == "FLOOR DETECTED so falling") {
            logged = true;
            EXPECT_NEAR(line.t, fallTime, kTraceTimeRounding);
        }
    }
    EXPECT_TRUE(logged);

    const auto failures = session.events("level_failed");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].integer("level"), 1);
    EXPECT_NEAR(failures[0].t, fallTime + 0.4, kOneFrame);
}

}  // namespace
}  // namespace rf::e2e

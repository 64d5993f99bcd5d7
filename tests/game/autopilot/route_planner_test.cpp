// Routes over a real platform copy with the real crumble schedule: the route keeps the farmer over
// ground that still stands while it is there, out of a mower's reach, and gives up when the goal
// cannot be reached in time.

#include "game/autopilot/route_planner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/actors/mower_spin.hpp"
#include "game/autopilot/crumble_forecast.hpp"
#include "game/autopilot/hazard_forecast.hpp"
#include "game/levels/platform_crumble.hpp"
#include "tests/support/game_test_scene.hpp"

namespace rf::test {
namespace {

using game::LevelDefinitionCrumbleType;
using game::PlatformCrumble;
using game::autopilot::CrumbleForecast;
using game::autopilot::HazardForecast;
using game::autopilot::RoutePlanner;

// The farmer's feet, either side of its centre, about where its ground probes look.
constexpr float kFoot = 0.4f;
constexpr float kSample = 0.05f;  // units along the route

// Zone 1's platform lies unturned at the origin: row r at z = 23 − 2r, column c at x = 2c − 8.
Vec2 cell(int row, int column) {
    return {2.0f * static_cast<float>(column) - 8.0f, 23.0f - 2.0f * static_cast<float>(row)};
}

// Every point of the walk along `corners` from `from`, with the time the farmer is there.
template <typename Visit>
void alongRoute(Vec2 from, const std::vector<Vec2>& corners, double start, Visit visit) {
    double t = start;
    for (const Vec2& corner : corners) {
        const float leg = distance(from, corner);
        const int steps = std::max(1, static_cast<int>(std::ceil(leg / kSample)));
        for (int i = 1; i <= steps; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(steps);
            visit(lerp(from, corner, u), t + u * leg / RoutePlanner::kSpeed);
        }
        t += leg / RoutePlanner::kSpeed;
        from = corner;
    }
}

class RoutePlannerTest : public testing::Test, public GameTestScene {
protected:
    RoutePlannerTest() : platform(*zone1Cubes.child(0).getComponent<PlatformCrumble>()) {
        frames(1);  // the platform finds its cubes
    }

    // The ground of zone 1 crumbling on these waits, started at `start`.
    CrumbleForecast ground(LevelDefinitionCrumbleType type, float drop, float row, float column, double start) {
        platform.SetupLevel(type, drop, row, column);
        CrumbleForecast forecast(platform);
        forecast.startAt(start);
        return forecast;
    }

    void addMower(Vec2 at) {
        SceneObject& mower = scene.createObject("Mower", &zone1Items);
        mower.transform().setPosition({at.x, 1.22f, at.y});
        mower.addComponent<game::MowerSpin>().goSpinPivot = &mower;
    }

    [[nodiscard]] HazardForecast hazards() {
        HazardForecast forecast;
        forecast.track(zone1Items, now());
        return forecast;
    }

    PlatformCrumble& platform;
};

TEST_F(RoutePlannerTest, GoesRoundAMowersReach) {
    addMower({0.0f, 0.0f});
    const HazardForecast mowers = hazards();
    const CrumbleForecast whole = ground(LevelDefinitionCrumbleType::None, 0.0f, 0.0f, 0.0f, now());
    const Vec2 from{0.0f, -6.0f};
    const Vec2 to{0.0f, 6.0f};
    ASSERT_TRUE(mowers.underMower({0.0f, -1.5f}, 0.0f)) << "the straight way passes through its reach";

    const std::optional<std::vector<Vec2>> route = RoutePlanner(whole, mowers, {}).route(from, to, now());
    ASSERT_TRUE(route.has_value());
    EXPECT_EQ(route->back(), to);
    alongRoute(from, *route, now(),
               [&](Vec2 p, double) { EXPECT_FALSE(mowers.underMower(p, 0.0f)) << "at " << p.x << ", " << p.y; });
    // Round it, not the long way about the platform.
    EXPECT_LT(game::autopilot::walkSeconds(from, *route), 1.4 * distance(from, to) / RoutePlanner::kSpeed);
}

// From the last cube of the first row to crumble, to the far end of the next row: the straight
// way crosses the first row's other cubes. Those that drop only after the farmer has passed do
// not matter; those that are gone by the time it gets there send it along the next row.
struct RowCase {
    const char* name;
    double rowStartsIn;  // from now; the first row's cubes drop half a second apart from 0.5 s on
    bool straight;
};

class AcrossACrumblingRow : public RoutePlannerTest, public testing::WithParamInterface<RowCase> {};

TEST_P(AcrossACrumblingRow, KeepsToGroundThatStandsWhileTheFarmerIsOnIt) {
    const RowCase& c = GetParam();
    const CrumbleForecast rows = ground(LevelDefinitionCrumbleType::BackRows, 0.0f, 100.0f, 0.5f,
                                        now() + c.rowStartsIn);
    const HazardForecast none = hazards();
    const Vec2 from = cell(0, 8);
    const Vec2 to = cell(1, 0);
    ASSERT_TRUE(rows.standsAt(from, now() + 0.8)) << "the farmer has time to step off";

    const std::optional<std::vector<Vec2>> route = RoutePlanner(rows, none, {}).route(from, to, now());
    ASSERT_TRUE(route.has_value());
    EXPECT_EQ(route->back(), to);
    EXPECT_EQ(route->size() == 1, c.straight) << route->size() << " corners";
    alongRoute(from, *route, now(), [&](Vec2 p, double t) {
        for (const Vec2 foot :
             {p + Vec2{0.0f, kFoot}, p - Vec2{0.0f, kFoot}, p + Vec2{kFoot, 0.0f}, p - Vec2{kFoot, 0.0f}}) {
            EXPECT_TRUE(rows.standsAt(foot, t))
                << "a foot at " << foot.x << ", " << foot.y << " at " << t - now() << " s";
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Rows, AcrossACrumblingRow,
                         testing::Values(RowCase{"GoneBeforeTheFarmerGetsThere", -0.5, false},
                                         RowCase{"GoingOnlyAfterTheFarmerHasPassed", 3.0, true}),
                         [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(RoutePlannerTest, NoneWhenTheGoalIsRingedByMowers) {
    const Vec2 goal{0.0f, 0.0f};
    for (const Vec2 at : {Vec2{2.0f, 0.0f}, Vec2{-2.0f, 0.0f}, Vec2{0.0f, 2.0f}, Vec2{0.0f, -2.0f}})
        addMower(goal + at);
    const HazardForecast mowers = hazards();
    const CrumbleForecast whole = ground(LevelDefinitionCrumbleType::None, 0.0f, 0.0f, 0.0f, now());
    EXPECT_FALSE(RoutePlanner(whole, mowers, {}).route({0.0f, -10.0f}, goal, now()).has_value());
}

// A pickup on the side column that drops before the farmer can get there from the middle.
TEST_F(RoutePlannerTest, NoneWhenTheGoalIsGoneBeforeTheFarmerGetsThere) {
    const CrumbleForecast sides = ground(LevelDefinitionCrumbleType::SidesThenBackRows, 0.0f, 1.0f, 0.05f, now());
    const HazardForecast none = hazards();
    const Vec2 goal = cell(20, 0);
    ASSERT_TRUE(sides.standsAt(goal, now() + 1.0));
    EXPECT_FALSE(sides.standsAt(goal, now() + 1.6));
    EXPECT_FALSE(RoutePlanner(sides, none, {}).route(cell(20, 4), goal, now()).has_value());
    // With the crumble two seconds later, the farmer is in time.
    const CrumbleForecast later = ground(LevelDefinitionCrumbleType::SidesThenBackRows, 0.0f, 1.0f, 0.05f,
                                         now() + 2.0);
    EXPECT_TRUE(RoutePlanner(later, none, {}).route(cell(20, 4), goal, now()).has_value());
}

}  // namespace
}  // namespace rf::test

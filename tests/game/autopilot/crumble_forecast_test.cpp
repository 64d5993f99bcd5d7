// The crumble forecast against the real crumbling platform: the bot walks only where the forecast
// says the ground still stands, so each cube must drop when the forecast says, not before it
// (the bot would lose ground it thought it had) and not much later (it would give up ground it
// could still use).

#include "game/autopilot/crumble_forecast.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/rigid_body.hpp"
#include "game/autopilot/ground.hpp"
#include "game/flow/game_manager.hpp"
#include "game/levels/level_loader.hpp"
#include "game/levels/platform_crumble.hpp"
#include "tests/support/game_test_scene.hpp"

namespace rf::test {
namespace {

using game::LevelDefinitionCrumbleType;
using game::PlatformCrumble;
using game::autopilot::CrumbleForecast;
using game::autopilot::groundPoint;
using game::autopilot::kNever;

// Well inside a cube's 2-unit cell, where the farmer's feet may be.
constexpr float kInCell = 0.9f;

struct Waits {
    float drop, row, column;
};

struct WatchedCube {
    const SceneObject* cube;
    Vec2 at;
    double forecast;
    double late;              // how much later than its forecast it may drop
    double dropped = kNever;  // when it first had a body
};

class CrumbleForecastTest : public testing::Test, public GameTestScene {
protected:
    CrumbleForecastTest() { manager.GameOver = false; }  // playing: the back rows go on

    // The zone's platform of the level just laid out.
    static PlatformCrumble& platformIn(SceneObject& holder) {
        EXPECT_EQ(holder.childCount(), 1u);
        return *holder.child(0).getComponent<PlatformCrumble>();
    }

    // Starts the zone now and forecasts each of its cubes from the same moment.
    void start(PlatformCrumble& platform, void (game::LevelLoader::*startZone)(), CrumbleForecast& forecast) {
        forecast = CrumbleForecast(platform);
        ASSERT_TRUE(forecast.valid());
        EXPECT_EQ(forecast.dropTimeAt(cubeAt(platform, 0, 0)), kNever) << "not started yet";
        (loader.*startZone)();
        forecast.startAt(now());
        // A cube gets its body on the frame after its turn. Without an initial wait the crumble
        // still waits a frame before its first line, so the forecast is a frame early there too:
        // on the safe side, and not worth teaching the forecast the frame rate.
        const double late = (platform.waitBeforeDropStarts > 0.0f ? 1 : 2) * kFrame;
        for (const game::PlatformCrumbleRow& row : platform.rows) {
            for (const Ref<SceneObject>& cube : row.col) {
                const Vec2 at = groundPoint(cube->transform().position());
                const double forecastDrop = forecast.dropTimeAt(at);
                // Anywhere over the cube, not only at its centre.
                EXPECT_EQ(forecast.dropTimeAt(at + Vec2{kInCell, kInCell}), forecastDrop) << cube->name();
                EXPECT_EQ(forecast.dropTimeAt(at - Vec2{kInCell, kInCell}), forecastDrop) << cube->name();
                watched.push_back({cube.get(), at, forecastDrop, late});
            }
        }
    }

    void framesWatching(double until) {
        while (now() + 1e-9 < until) {
            frames(1);
            for (WatchedCube& w : watched) {
                if (w.dropped == kNever && w.cube->getComponent<RigidBody>() != nullptr) w.dropped = now();
            }
        }
    }

    [[nodiscard]] static Vec2 cubeAt(const PlatformCrumble& platform, int row, int column) {
        return groundPoint(platform.rows[static_cast<std::size_t>(row)]
                               .col[static_cast<std::size_t>(column)]
                               ->transform()
                               .position());
    }

    std::vector<WatchedCube> watched;
};

struct CrumbleCase {
    const char* name;
    int level;
    bool ownWaits;  // the level's own waits, or these
    Waits sides, backRows;
};

class BothZones : public CrumbleForecastTest, public testing::WithParamInterface<CrumbleCase> {};

// Zone 1 crumbles from the sides and zone 2 (turned a quarter in this scene) by the back rows,
// started at different times: every cube drops at most a frame or two after its forecast time,
// never before, and the middle column of the sides never.
TEST_P(BothZones, EachCubeDropsJustAfterItsForecast) {
    const CrumbleCase& c = GetParam();
    loader.LoadLevel(c.level);
    frames(1);
    PlatformCrumble& sides = platformIn(zone1Cubes);
    PlatformCrumble& backRows = platformIn(zone2Cubes);
    ASSERT_EQ(sides.crumbleType, LevelDefinitionCrumbleType::SidesThenBackRows);
    ASSERT_EQ(backRows.crumbleType, LevelDefinitionCrumbleType::BackRows);
    if (!c.ownWaits) {
        sides.SetupLevel(LevelDefinitionCrumbleType::SidesThenBackRows, c.sides.drop, c.sides.row, c.sides.column);
        backRows.SetupLevel(LevelDefinitionCrumbleType::BackRows, c.backRows.drop, c.backRows.row,
                            c.backRows.column);
    }

    CrumbleForecast zone1;
    CrumbleForecast zone2;
    start(sides, &game::LevelLoader::StartLevel1, zone1);
    framesWatching(now() + 3.3);
    start(backRows, &game::LevelLoader::StartLevel2, zone2);

    double last = 0.0;
    for (const WatchedCube& w : watched) {
        if (w.forecast < kNever) last = std::max(last, w.forecast);
    }
    framesWatching(last + 0.5);

    int neverDropped = 0;
    for (const WatchedCube& w : watched) {
        SCOPED_TRACE(w.cube->parent()->parent()->parent()->name() + " " + w.cube->name());
        if (w.forecast == kNever) {
            ++neverDropped;
            EXPECT_EQ(w.dropped, kNever);
            continue;
        }
        EXPECT_GE(w.dropped, w.forecast - 1e-6) << "dropped before its forecast";
        EXPECT_LE(w.dropped, w.forecast + w.late + 1e-6) << "dropped later than its forecast allows";
    }
    EXPECT_EQ(neverDropped, 24) << "the middle column of the sides";

    // Gone cubes stay gone once their bodies are removed again; the middle column stands.
    for (const WatchedCube& w : watched) {
        const CrumbleForecast& forecast = w.cube->isDescendantOf(zone1Cubes) ? zone1 : zone2;
        EXPECT_EQ(forecast.standsAt(w.at, now()), w.forecast == kNever) << w.cube->name();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Crumbles, BothZones,
    testing::Values(CrumbleCase{"LevelFive", 5, true, {}, {}},
                    // With an initial wait, and waits that differ from zone to zone.
                    CrumbleCase{"WithAnInitialWait", 5, false, {0.7f, 0.9f, 0.15f}, {1.3f, 0.4f, 0.05f}}),
    [](const testing::TestParamInfo<CrumbleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf::test

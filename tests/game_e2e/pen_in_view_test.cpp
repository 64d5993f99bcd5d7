// The pen in view: the bot plays levels 1 to 5 with seeds 1 to 10 from launch, as `ringfence
// autoplay` does, and each frame the farmer plays on zone 2 asks whether the baddie's centre is
// on the screen and clear of the interface, as the camera shows it. In at least 90 % of those
// frames of each level it is, and in the frame each ring closes it always is; the bot still
// clears every run. Each level's figure is printed, for the record.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/asset_paths.hpp"
#include "app/game_runtime.hpp"
#include "app/level_option.hpp"
#include "engine/camera/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/pointer_input.hpp"
#include "game/autopilot/autopilot.hpp"
#include "game/flow/game_manager.hpp"
#include "game/guide/baddie_pointer.hpp"
#include "game/guide/screen_view.hpp"
#include "game/levels/level_loader.hpp"
#include "game/player/player_controller.hpp"
#include "tests/game_e2e/game_session.hpp"

namespace rf::e2e {
namespace {

constexpr int kSeeds = 10;
constexpr double kGiveUpAt = 120.0;
constexpr double kInViewAtLeast = 0.9;

struct ViewCount {
    int zone2Frames = 0;
    int inView = 0;
    int rings = 0;
    int ringsInView = 0;
    int cleared = 0;
};

// Whether the frame's new trace lines hold the level's outcome; `cleared` says which.
bool levelEnded(const std::vector<std::string>& lines, std::size_t& read, bool& cleared) {
    for (; read < lines.size(); ++read) {
        const std::string& line = lines[read];
        const bool won = line.find("\"type\":\"level_cleared\"") != std::string::npos;
        if (won || line.find("\"type\":\"level_failed\"") != std::string::npos) {
            cleared = won;
            return true;
        }
    }
    return false;
}

void watchRun(int level, std::uint64_t seed, ViewCount& count) {
    app::RuntimeSettings settings;
    settings.seed = seed;
    app::GameRuntime runtime(settings);
    Engine& engine = runtime.engine();
    engine.trace().keepInMemory();
    runtime.loadScene(app::defaultScenePath());
    game::autopilot::Autopilot bot(engine);
    bot.setScreen(settings.screenWidth, settings.screenHeight);
    bot.setPlaysOn(false);
    const auto& farmer = *engine.scene().find("/Player")->getComponent<game::PlayerController>();
    const auto& loader = *engine.scene().find("/GameScripts")->getComponent<game::LevelLoader>();
    const auto& camera = *engine.scene().find("/CameraRig/MainCamera")->getComponent<Camera>();

    std::size_t read = 0;
    bool cleared = false;
    while (engine.time().time < kGiveUpAt) {
        for (const game::autopilot::TouchEvent& touch : bot.think()) {
            runtime.pointer().queueTouch(touch.phase, touch.position.x, touch.position.y);
        }
        engine.frame(kFrameSeconds);
        if (engine.time().frame == 1 && level != 1) {
            ASSERT_TRUE(app::applyLevel(engine, level));
        }
        const bool ended = levelEnded(engine.trace().lines(), read, cleared);
        const SceneObject* baddie = game::levelBaddie(loader);
        if (farmer.reachedZone2() && baddie != nullptr) {
            const bool seen = game::seenOnScreen(engine, camera, game::bodyCentre(*baddie));
            ++count.zone2Frames;
            count.inView += seen ? 1 : 0;
            if (ended && cleared) {
                ++count.rings;
                count.ringsInView += seen ? 1 : 0;
                EXPECT_TRUE(seen) << "level " << level << ", seed " << seed << ": the ring closed out of view";
            }
        }
        if (ended) break;
    }
    count.cleared += cleared ? 1 : 0;
    EXPECT_TRUE(cleared) << "level " << level << ", seed " << seed << " was not cleared";
}

class PenInView : public testing::TestWithParam<int> {};

TEST_P(PenInView, TheBaddieIsInViewOnZoneTwoAndWhenItsRingCloses) {
    const int level = GetParam();
    ViewCount count;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) watchRun(level, seed, count);
    ASSERT_GT(count.zone2Frames, 0);
    const double share = static_cast<double>(count.inView) / count.zone2Frames;
    std::printf(
        "level %d: the baddie in view in %d of %d zone-2 frames (%.1f %%), %d of %d rings; %d of %d cleared\n",
        level, count.inView, count.zone2Frames, share * 100.0, count.ringsInView, count.rings, count.cleared,
        kSeeds);
    EXPECT_GE(share, kInViewAtLeast);
    EXPECT_EQ(count.ringsInView, count.rings);
    EXPECT_EQ(count.cleared, kSeeds);
}

INSTANTIATE_TEST_SUITE_P(Levels, PenInView, testing::Values(1, 2, 3, 4, 5),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace rf::e2e

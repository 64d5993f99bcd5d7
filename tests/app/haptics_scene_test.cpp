// The haptics test scenes, headless: each loads, each pattern button queues its pulses at their
// delays, a new pattern cuts the playing one short, and the game's debug buttons switch to the
// scene whose back button returns to a freshly laid-out game.

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/asset_paths.hpp"
#include "app/game_runtime.hpp"
#include "app/haptics_test_panel.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/services/app_services.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_text.hpp"

namespace rf::app {
namespace {

// Drives a GameRuntime without a window, one fixed frame at a time, and reads the outcome from the
// queue of pending haptic pulses and from the in-memory trace. Input goes through the pointer
// queue as taps on a button's on-screen rectangle, or straight to a button's click handler. A
// scene change asked for during a frame is carried out right after it, so the tests look at the
// new scene once a frame has been run. The frame length is also the tolerance for pulse times.
constexpr double kFrame = 1.0 / 60.0;

class HapticsScene : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side out of each
        // other's data. For a parameterised test the name holds a slash, so its folder is nested
        // one deeper.
        const auto dir = std::filesystem::path(testing::TempDir()) /
                         ("ringfence_" + std::to_string(::getpid()) + "_" +
                          std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        RuntimeSettings settings;
        settings.dataDir = dir;
        runtime = std::make_unique<GameRuntime>(settings);
        // traced() reads these lines back, so this must come before any scene is loaded.
        engine().trace().keepInMemory();
    }

    Engine& engine() { return runtime->engine(); }
    Haptics& haptics() { return engine().subsystem<AppServices>()->haptics(); }
    // Throws on a missing path, so a test fails with the path in the message and callers can use
    // the reference unchecked.
    SceneObject& at(const std::string& path) {
        SceneObject* found = engine().scene().find(path);
        if (found == nullptr) throw std::runtime_error("no " + path);
        return *found;
    }
    void frame() {
        engine().frame(kFrame);
        // Switching after the engine's frame keeps the scene from being replaced while its own
        // objects are still updating.
        runtime->switchSceneIfAsked();
    }
    // Steps whole frames until game time reaches the target, so it can overshoot by up to one
    // frame.
    void runFor(double seconds) {
        const double until = engine().time().time + seconds;
        while (engine().time().time < until) frame();
    }
    // A tap on the element's centre: the press is latched in one frame, the release in the next.
    void tap(const std::string& path) {
        const ScreenRect r = at(path).getComponent<UiRect>()->screenRect();
        const Vec2 c{(r.min.x + r.max.x) * 0.5f, (r.min.y + r.max.y) * 0.5f};
        runtime->pointer().queueMouseDown(c.x, c.y);
        frame();
        // A button acting on the release has done so when the next frame ends, including any scene
        // switch it asked for.
        runtime->pointer().queueMouseUp(c.x, c.y);
        frame();
    }
    long traced(const std::string& type) {
        const auto& lines = engine().trace().lines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            // Matches the closing quote too, so a longer type that merely starts with the same
            // word is not counted.
            return l.find("\"type\":\"" + type + "\"") != std::string::npos;
        });
    }

    std::unique_ptr<GameRuntime> runtime;
};

class EachHapticsScene : public HapticsScene, public testing::WithParamInterface<const char*> {};

TEST_P(EachHapticsScene, EveryPatternButtonQueuesItsPulsesAtTheirDelays) {
    runtime->loadScene(assetsFolder() / "scenes" / GetParam());
    frame();
    const auto& patterns = at("/HapticsTest").getComponent<HapticsTestPanel>()->patterns;
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GE(patterns.size(), 3u);
    for (const HapticPattern& pattern : patterns) {
        SCOPED_TRACE(pattern.name);
        // Leaves only this pattern's pulses in the queue, so sizes and indexes can be compared one
        // to one.
        haptics().clear();
        tap("/Canvas/Patterns/" + pattern.name + "Button");
        ASSERT_FALSE(haptics().pending().empty()) << "the first pulse goes with the tap";
        // The first pulse's time is the zero point for all the delays checked below.
        const double start = haptics().pending().front().time;
        // The extra 0.1 s is six frames, enough for a last pulse that falls between two frames.
        runFor(pattern.length() + 0.1);
        const auto& queued = haptics().pending();
        ASSERT_EQ(queued.size(), pattern.pulses.size());
        for (std::size_t i = 0; i < queued.size(); ++i) {
            EXPECT_FLOAT_EQ(queued[i].intensity, pattern.pulses[i].intensity) << "pulse " << i;
            EXPECT_FLOAT_EQ(queued[i].duration, pattern.pulses[i].duration) << "pulse " << i;
            // Pulses go out on frames, so allow one frame of error: a delay of 0.125 s is 7.5
            // frames, 0.0083 s from the frame on either side.
            EXPECT_NEAR(queued[i].time - start, pattern.pulses[i].delay, kFrame + 1e-6) << "pulse " << i;
        }
        EXPECT_NE(at("/Canvas/Status").getComponent<UiText>()->text().find(pattern.label), std::string::npos);
    }
    EXPECT_EQ(traced("haptic_pattern"), static_cast<long>(patterns.size()));
}

INSTANTIATE_TEST_SUITE_P(Scenes, EachHapticsScene, testing::Values("haptics.json", "haptics_clips.json"),
                         [](const auto& info) {
                             // Cuts the name at the dot, which GoogleTest does not accept in test
                             // names: haptics_clips.json becomes haptics_clips.
                             return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

TEST_F(HapticsScene, ANewPatternCutsThePlayingOneShort) {
    runtime->loadScene(hapticsClipsScenePath());
    frame();
    tap("/Canvas/Patterns/EngineRevButton");
    runFor(0.5);
    // Emptied while the engine pattern is still playing, so any pulse it sends after the next tap
    // would show up as an extra entry.
    haptics().clear();
    tap("/Canvas/Patterns/CountdownButton");
    runFor(1.5);
    const auto& queued = haptics().pending();
    ASSERT_EQ(queued.size(), 2u) << "the countdown's first two ticks, and nothing more of the engine";
    EXPECT_FLOAT_EQ(queued[0].intensity, 0.4f);
    EXPECT_FLOAT_EQ(queued[1].intensity, 0.4f);
}

struct DebugSwitch {
    friend void PrintTo(const DebugSwitch& s, std::ostream* out) { *out << s.button; }
    const char* button;  // on the game's debug panel
    int build;
    const char* scene;
};

class DebugSwitches : public HapticsScene, public testing::WithParamInterface<DebugSwitch> {};

TEST_P(DebugSwitches, TheGamesDebugButtonOpensTheSceneAndItsBackButtonReturnsToTheGame) {
    const DebugSwitch& s = GetParam();
    runtime->loadScene(defaultScenePath());
    frame();
    ASSERT_EQ(traced("level_loaded"), 1);
    // Invokes the handler directly, so the debug panel need not be opened first; a false result
    // would stop the test here.
    ASSERT_TRUE(at(std::string("/Canvas/PanelDebugHand/") + s.button).getComponent<UiButton>()->onClick.invoke());
    frame();
    EXPECT_EQ(engine().scene().find("/GameScripts"), nullptr) << "the game scene is gone";
    ASSERT_NE(engine().scene().find("/HapticsTest"), nullptr);
    // Looks at the very last trace line, so it has to run before further frames can add entries.
    EXPECT_NE(engine().trace().lines().back().find(std::string("\"scene\":\"") + s.scene), std::string::npos);

    tap("/Canvas/BackButton");
    frame();  // the game manager lays out the level on its first frame
    EXPECT_EQ(engine().scene().find("/HapticsTest"), nullptr);
    EXPECT_NE(engine().scene().find("/GameScripts"), nullptr);
    // One load from the start of the test and one from the return.
    EXPECT_EQ(traced("level_loaded"), 2) << "back in a fresh game";
    // One switch into the haptics scene and one back; the direct loadScene() at the start is not
    // counted.
    EXPECT_EQ(traced("scene_switch"), 2);
}

INSTANTIATE_TEST_SUITE_P(BuildNumbers, DebugSwitches,
                         testing::Values(DebugSwitch{"HapticSceneButton", 1, "haptics.json"},
                                         DebugSwitch{"HapticClipsButton", 2, "haptics_clips.json"}),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
}  // namespace rf::app

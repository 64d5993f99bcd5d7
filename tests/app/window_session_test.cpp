// The window build driven by scripted SDL events on the offscreen driver: a tap on the play panel
// plays, a finger drag walks the farmer, a finger's mouse echo is not taken as a second tap, and
// the recorded session replayed by the headless game gives the same trace, line for line.

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/headless_session.hpp"
#include "app/window_session.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/renderer.hpp"
#include "tests/app/window_session_fixture.hpp"

namespace rf::app {
namespace {

long count(const std::vector<std::string>& lines, const std::string& needle) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

TEST(WindowSession, TapDragAndReplay) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto dir = std::filesystem::path(testing::TempDir()) /
                     ("ringfence_window_session_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    WindowOptions windowOptions;
    windowOptions.offscreen = true;
    windowOptions.vsync = false;
    std::string whyNot;
    auto window = Window::open(windowOptions, &whyNot);
    ASSERT_TRUE(window.has_value()) << whyNot;
    std::optional<Renderer> renderer(std::in_place);

    // The replay is given the play session's data folder: the analytics log line of the trace
    // names it, and a sim run without one would keep none.
    Options options;
    options.dataDir = (dir / "data").string();
    options.trace = (dir / "window.trace").string();
    options.record = (dir / "session.jsonl").string();
    float startZ = 0.0f;
    float endZ = 0.0f;
    {
        WindowSession session(options, *window, *renderer);
        Engine& engine = session.engine();
        engine.trace().keepInMemory();
        auto traced = [&](const std::string& type) {
            return count(engine.trace().lines(), "\"type\":\"" + type + "\"") > 0;
        };
        auto playerZ = [&] { return engine.scene().find("/Player")->transform().position().z; };
        int frame = 0;
        int dragFrom = -1;
        session.run([&] {
            ++frame;
            if (frame == 3) {
                // A finger tap on the panel, with the mouse events SDL makes of it.
                window->pushFinger(TouchPhase::Began, 0.5f, 0.5f);
                window->pushMouseButton(true, 270, 585, true);
                window->pushFinger(TouchPhase::Ended, 0.5f, 0.5f);
                window->pushMouseButton(false, 270, 585, true);
            }
            if (dragFrom < 0 && traced("play_started")) {
                dragFrom = frame;
                startZ = playerZ();
                window->pushFinger(TouchPhase::Began, 0.5f, 0.8f);
            }
            if (dragFrom >= 0 && frame > dragFrom && frame < dragFrom + 40) {
                window->pushFinger(TouchPhase::Moved, 0.5f,
                                   0.8f - 0.002f * static_cast<float>(std::min(frame - dragFrom, 25)));
            }
            if (dragFrom >= 0 && frame == dragFrom + 40) {
                endZ = playerZ();
                window->pushFinger(TouchPhase::Ended, 0.5f, 0.75f);
            }
            return dragFrom < 0 ? frame < 400 : frame < dragFrom + 45;
        });
        ASSERT_GE(dragFrom, 0) << "a tap on the play panel starts play";
        EXPECT_EQ(count(engine.trace().lines(), "\"type\":\"ui_click\""), 1)
            << "the finger's mouse echo is no second tap";
    }
    EXPECT_GT(endZ, startZ + 0.5f) << "dragging up walks the farmer forward";
    const auto recorded = readLines(options.record);
    EXPECT_EQ(count(recorded, "\"type\": \"down\""), 0) << "the finger's mouse echo is not recorded either";
    EXPECT_GT(count(recorded, "\"type\": \"frame\""), 10);

    Options replay;
    replay.command = Command::Sim;
    replay.input = options.record;
    replay.dataDir = options.dataDir;
    replay.trace = (dir / "replay.trace").string();
    {
        HeadlessSession session(replay);
        while (session.step()) {
        }
    }
    const auto windowTrace = readLines(options.trace);
    const auto replayTrace = readLines(replay.trace);
    EXPECT_GT(count(windowTrace, "play_started"), 0);
    EXPECT_EQ(windowTrace, replayTrace) << "the replay steps the same frames with the same input";
}

}  // namespace
}  // namespace rf::app

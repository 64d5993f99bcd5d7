// The window game's start beside the window: the session built on the helper thread plays as one
// built after the renderer, a font that cannot load stops the start before any session is built,
// and a window that never opened builds nothing.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/window_game_start.hpp"
#include "engine/platform/window.hpp"

namespace rf::app {
namespace {

// The lines of the load and the first frame: a window's later frames last as long as the clock
// says, so what the game does in them differs between two runs.
std::vector<std::string> firstFrameLinesOf(const std::filesystem::path& path, const std::string& dataDir) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"frame\":1,") == std::string::npos) break;
        // The analytics log's line names the run's own data folder.
        for (std::size_t at; (at = line.find(dataDir)) != std::string::npos;)
            line.replace(at, dataDir.size(), "DATA");
        lines.push_back(line);
    }
    return lines;
}

class WindowGameStartTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        dir_ = std::filesystem::path(testing::TempDir()) /
               ("ringfence_window_game_start_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        WindowOptions windowOptions;
        windowOptions.offscreen = true;
        windowOptions.vsync = false;
        std::string whyNot;
        window_ = Window::open(windowOptions, &whyNot);
        ASSERT_TRUE(window_.has_value()) << whyNot;
    }
    void TearDown() override {
        unsetenv("RINGFENCE_FONT");
        std::filesystem::remove_all(dir_);
    }

    [[nodiscard]] Options optionsFor(const std::string& name) const {
        Options options;
        options.dataDir = (dir_ / (name + "_data")).string();
        options.trace = (dir_ / (name + ".trace")).string();
        return options;
    }

    std::filesystem::path dir_;
    std::optional<Window> window_;
};

TEST_F(WindowGameStartTest, TheHelpersSessionPlaysAsOneBuiltAfterTheRenderer) {
    constexpr std::uint64_t kFrames = 30;
    const Options started = optionsFor("started");
    {
        WindowGameStart start(started);
        const GameInWindow game = start.finish(*window_);
        (void)game.session->run({}, kFrames);
    }
    const Options plain = optionsFor("plain");
    {
        Renderer renderer;
        WindowSession session(plain, *window_, renderer);
        (void)session.run({}, kFrames);
    }
    const auto startedTrace = firstFrameLinesOf(started.trace, started.dataDir);
    const auto traced = [&startedTrace](const std::string& type) {
        for (const std::string& line : startedTrace) {
            if (line.find("\"type\":\"" + type + "\"") != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(traced("level_loaded") && traced("panel_shown")) << "the scene loaded and its panel showed";
    EXPECT_EQ(startedTrace, firstFrameLinesOf(plain.trace, plain.dataDir));
}

TEST_F(WindowGameStartTest, AFontThatCannotLoadThrowsBeforeAnySessionIsBuilt) {
    // Set before the start is constructed, so the bad path is in place whichever thread looks the
    // font up.
    setenv("RINGFENCE_FONT", (dir_ / "no_such_font.ttf").c_str(), 1);
    const Options options = optionsFor("no_font");
    WindowGameStart start(options);
    try {
        (void)start.finish(*window_);
        FAIL() << "a missing font stops the start";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no_such_font.ttf"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(options.trace)) << "no session opened its trace";
    EXPECT_FALSE(std::filesystem::exists(options.dataDir)) << "no session touched the data folder";
}

TEST_F(WindowGameStartTest, AbandonedWithoutAWindowBuildsNothing) {
    const Options options = optionsFor("abandoned");
    {
        WindowGameStart start(options);
        start.abandon();
        start.abandon();  // and again, as the destructor does
    }
    // Checked after the braces, so that the destructor has had its turn too.
    EXPECT_FALSE(std::filesystem::exists(options.trace));
    EXPECT_FALSE(std::filesystem::exists(options.dataDir));
}

}  // namespace
}  // namespace rf::app

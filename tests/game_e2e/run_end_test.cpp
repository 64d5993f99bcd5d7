// Ending a run is no frame of the game: a run stopped after any frame, riding the slide or in the
// middle of a kick, has traced exactly what the full run had by that frame, and a debug scene
// switch traces the switch and nothing of the scene it tears down.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/platform_services.hpp"
#include "tests/game_e2e/game_session.hpp"

namespace rf::e2e {
namespace {

constexpr int kCutsPerWindow = 25;
constexpr double kFullRunSeconds = 34.0;  // past the kick's failed level and its panel

std::uint64_t frameOf(const std::string& line) {
    return static_cast<std::uint64_t>(json::parse(line).find("frame")->asInteger());
}

// The lines of `trace` up to and including frame `last`.
std::vector<std::string> upToFrame(const std::vector<std::string>& trace, std::uint64_t last) {
    std::vector<std::string> kept;
    for (const std::string& line : trace) {
        if (frameOf(line) <= last) kept.push_back(line);
    }
    return kept;
}

struct Window {
    const char* what;
    double from = 0.0;
    double to = 0.0;
};

// The kick script, seed 1: onto the slide and off it, then the baddie's kick and the failed level.
TEST(RunEnd, RunsCutAcrossASlideAndAKickTraceWhatTheFullRunHadByThen) {
    const std::string script = scriptText("kick.jsonl");
    TempFolder folder;  // one folder for every run: the log lines name it
    std::vector<std::string> full;
    std::vector<Window> windows;
    {
        GameSession session(script, folder.path());
        session.runUntil(kFullRunSeconds);
        full = session.traceLines();
        // From just before the farmer sits down to after it stands up again; from just before the
        // contact to after the failed panel has shown.
        windows.push_back({"slide", session.first("slide_start").t - 0.2, session.first("slide_stop").t + 1.2});
        windows.push_back({"kick", session.first("kicked").t - 0.2, session.first("level_failed").t + 0.7});
        session.shutDown();
        EXPECT_EQ(session.traceLines().size(), full.size()) << "the full run's end traced something";
    }
    for (const Window& window : windows) {
        for (int i = 0; i < kCutsPerWindow; ++i) {
            const double cut = window.from + (window.to - window.from) * i / (kCutsPerWindow - 1);
            folder.clear();
            GameSession session(script, folder.path());
            session.runUntil(cut);
            const std::uint64_t last = session.engine().time().frame;
            session.shutDown();
            EXPECT_EQ(session.traceLines(), upToFrame(full, last))
                << "cut in the " << window.what << " at frame " << last << " (" << cut << " s)";
        }
    }
}

TEST(RunEnd, ADebugSceneSwitchOnTheSlideOrInAKickTracesOnlyTheSwitch) {
    struct Case {
        const char* what;
        const char* after;  // the event the switch follows
        double delay;
        std::vector<std::string> expected;  // the types traced by the switch
    };
    const Case cases[] = {
        {"riding the slide", "slide_start", 1.0, {"scene_switch"}},
        // Game time is slowed in the kick: the switch puts it back itself.
        {"in the kick", "kicked", 0.5, {"scene_switch", "time_scale"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        GameSession session(scriptText("kick.jsonl"), folder.path());
        while (session.events(c.after).empty()) session.frame();
        session.runUntil(session.first(c.after).t + c.delay);
        const std::size_t before = session.traceLines().size();
        PlatformServices::current().requestSceneSwitch(1);
        ASSERT_TRUE(session.switchSceneIfAsked());
        std::vector<std::string> types;
        for (std::size_t i = before; i < session.traceLines().size(); ++i) {
            types.push_back(json::parse(session.traceLines()[i]).find("type")->asString());
        }
        EXPECT_EQ(types, c.expected);
    }
}

}  // namespace
}  // namespace rf::e2e

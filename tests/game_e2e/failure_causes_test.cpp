// Every way a level fails, replayed from its script in scripts/: `level_failed` names the cause,
// and the scene dump taken once the failed panel has grown in shows the panel saying it, with
// that cause's picture and no other.

#include <gtest/gtest.h>

#include <string>

#include "tests/game_e2e/game_session.hpp"
#include "tests/game_e2e/scene_dump_tree.hpp"

namespace rf::e2e {
namespace {

// In session time. A script that stops leading to a failure ends the loop here, and the assertion
// after it reports that.
constexpr double kGiveUpAt = 45.0;
constexpr double kPanelGrown = 1.2;  // shown 0.5 s after the report, grown by 1.1 s

struct CauseRun {
    const char* script;
    int level;
    const char* cause;    // level_failed's
    const char* caption;  // the panel's line
    const char* picture;  // the one picture shown
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CauseRun. Without it a failing case would print the struct as raw bytes.
void PrintTo(const CauseRun& run, std::ostream* out) { *out << run.script; }

class FailureCauseRun : public testing::TestWithParam<CauseRun> {};

// The result of find is dereferenced unchecked, so the object passed in must have an "active"
// field.
bool active(const json::Value& object) { return object.find("active")->asBool(); }

TEST_P(FailureCauseRun, TheFailedPanelSaysWhatEndedTheLevel) {
    const CauseRun& run = GetParam();
    TempFolder folder;
    // The script's touches are timed for one layout, so the seed stays fixed at 1 and the level
    // comes from the same row as the script.
    GameSession session(scriptText(run.script), folder.path(), 1, run.level);
    while (session.events("level_failed").empty() && session.time() < kGiveUpAt) session.frame();
    ASSERT_FALSE(session.events("level_failed").empty()) << "the level never failed";
    const TraceEvent failed = session.first("level_failed");
    EXPECT_EQ(failed.text("cause"), run.cause);
    EXPECT_EQ(failed.integer("level"), run.level) << "the old field stays";
    // Counted from the event's own time: a failure at 10.0 s is dumped at 11.2 s, 0.1 s after the
    // panel has finished growing.
    session.runUntil(failed.t + kPanelGrown);

    const json::Value dump = session.dump();
    const json::Value& panel = dumpedObject(dump, "/Canvas/PanelFailed");
    ASSERT_TRUE(active(panel));
    EXPECT_EQ(dumpedField(dumpedObject(dump, "/Canvas/PanelFailed/Title"), "UiText", "text").asString(),
              "LEVEL FAILED");
    EXPECT_EQ(dumpedField(dumpedObject(dump, "/Canvas/PanelFailed/Cause"), "UiText", "text").asString(),
              run.caption);
    // Only checked for being there, so the tip's wording can change without touching this table.
    EXPECT_FALSE(dumpedField(dumpedObject(dump, "/Canvas/PanelFailed/Tip"), "UiText", "text").asString().empty());
    std::vector<std::string> shown;
    for (const json::Value* picture : dumpedChildren(dumpedObject(dump, "/Canvas/PanelFailed/Picture"))) {
        if (active(*picture)) shown.emplace_back(dumpedName(*picture));
    }
    // Comparing the whole list catches both mistakes: no picture active gives an empty list, and a
    // second active one gives two names.
    EXPECT_EQ(shown, std::vector<std::string>{run.picture});
    EXPECT_FALSE(active(dumpedObject(dump, "/Canvas/PauseButton"))) << "no pause over an end panel";
}

INSTANTIATE_TEST_SUITE_P(
    EachCause, FailureCauseRun,
    testing::Values(CauseRun{"fall_off_the_side.jsonl", 1, "fall", "FELL OFF!", "Fall"},
                    CauseRun{"kill_floor.jsonl", 5, "kill floor", "INTO THE WATER!", "KillFloor"},
                    CauseRun{"hammer_hit.jsonl", 2, "hammer", "HIT BY A HAMMER!", "Hammer"},
                    CauseRun{"mower_hit.jsonl", 4, "mower", "MOWED DOWN!", "Mower"},
                    CauseRun{"saw_hit.jsonl", 3, "saw", "CUT BY A SAW!", "Saw"},
                    CauseRun{"kick.jsonl", 1, "kick", "KICKED!", "Kick"},
                    CauseRun{"no_fence_on_zone2.jsonl", 1, "no fence at zone 2", "NO FENCE!", "NoFence"},
                    CauseRun{"last_fence_section.jsonl", 1, "last fence section", "OUT OF FENCE!", "OutOfFence"}),
    [](const auto& info) {
        std::string name = info.param.script;
        // GoogleTest allows only letters and digits here, and names must be unique, so two rows
        // cannot share a script. "kill_floor.jsonl" is cut to "kill_floor", then becomes
        // "killfloor".
        name = name.substr(0, name.find('.'));
        std::erase(name, '_');
        return name;
    });

}  // namespace
}  // namespace rf::e2e

// One tap on the click-to-play panel, then 40 s of play standing still: level 1 is laid out at
// start-up and again by the start sequence, play begins, and zone 1 crumbles from its sides on
// level 1's timers.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/game_e2e/game_session.hpp"

namespace rf::e2e {
namespace {

// The middle of the 1080 × 2340 screen, on the click-to-play panel.
constexpr std::string_view kTapToPlay = R"({"t": 1.0, "type": "tap", "x": 540, "y": 1170})";
constexpr double kTapTime = 1.0;
constexpr double kRunSeconds = 40.0;

// Level 1, zone 1: sides first (column pairs), with the waits before the first drop, between
// passes and before each pair.
struct SideCrumble {
    float waitBeforeDrop;
    float waitBetweenPasses;
    float waitBeforeEachPair;
};
constexpr SideCrumble kLevelOneZoneOne{5.0f, 7.5f, 5.2f};
constexpr int kRows = 24;
constexpr int kColumns = 9;
constexpr int kSidePasses = 4;

struct ExpectedDrop {
    double t;
    std::string object;
};

std::string cube(int row, int column) { return "Row" + std::to_string(row) + "_" + std::to_string(column); }

// Every drop of a sides-first crumble that started at `start`, up to `end`: the front piece after
// the first wait; then pass i takes columns i + 1 and 9 − i, the pair of each row one pair interval
// after the last, and a pass pause follows the last pair of each pass.
std::vector<ExpectedDrop> sideDrops(const SideCrumble& waits, double start, double end) {
    std::vector<ExpectedDrop> drops;
    double t = start + waits.waitBeforeDrop;
    if (t <= end) drops.push_back({t, "Front"});
    for (int pass = 0; pass < kSidePasses; ++pass) {
        for (int row = 1; row <= kRows; ++row) {
            t += waits.waitBeforeEachPair;
            if (t > end) return drops;
            drops.push_back({t, cube(row, pass + 1)});
            drops.push_back({t, cube(row, kColumns - pass)});
        }
        t += waits.waitBetweenPasses;
    }
    return drops;
}

struct TapToPlay : ::testing::Test {
    static void SetUpTestSuite() {
        folder = std::make_unique<TempFolder>();
        session = std::make_unique<GameSession>(kTapToPlay, folder->path());
        session->runUntil(kRunSeconds);
    }
    static void TearDownTestSuite() {
        session.reset();
        folder.reset();
    }

    // The time of the click: the tap's up, in the frame after its down.
    static double clickTime() {
        const auto clicks = session->events("ui_click");
        if (clicks.size() != 1)
            throw std::runtime_error("expected one click, got " + std::to_string(clicks.size()));
        return clicks[0].t;
    }

    static inline std::unique_ptr<TempFolder> folder;
    static inline std::unique_ptr<GameSession> session;
};

TEST_F(TapToPlay, LoadsLevelOneAtStartUpAndAgainBeforePlayStarts) {
    const double click = clickTime();
    EXPECT_GT(click, kTapTime);
    EXPECT_NEAR(click, kTapTime + kFrameSeconds, kTraceTimeRounding);

    const auto loads = session->events("level_loaded");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].frame, 1u);
    EXPECT_NEAR(loads[1].t, click + 0.2, kOneFrame);
    for (const TraceEvent& load : loads) {
        EXPECT_EQ(load.integer("level"), 1);
        EXPECT_EQ(load.integer("definition"), 0);
    }

    const auto starts = session->events("play_started");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].integer("level"), 1);
    EXPECT_NEAR(starts[0].t, click + 0.4, kOneFrame);

    // Standing still on the middle of zone 1 ends nothing.
    EXPECT_TRUE(session->events("level_failed").empty());
    EXPECT_TRUE(session->events("level_cleared").empty());
}

TEST_F(TapToPlay, ZoneOneDropsItsFrontThenItsOuterColumnPairsOnLevelOnesTimers) {
    const auto starts = session->events("play_started");
    ASSERT_EQ(starts.size(), 1u);
    const std::vector<ExpectedDrop> expected = sideDrops(kLevelOneZoneOne, starts[0].t, kRunSeconds);
    ASSERT_FALSE(expected.empty());

    std::vector<TraceEvent> zoneOne;
    for (TraceEvent& drop : session->events("drop")) {
        // Zone 2 crumbles only once the farmer has come down the slide.
        EXPECT_EQ(drop.integer("zone"), 1) << drop.text("object");
        if (drop.integer("zone") == 1) zoneOne.push_back(std::move(drop));
    }
    ASSERT_EQ(zoneOne.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(zoneOne[i].text("object"), expected[i].object) << "drop " << i;
        EXPECT_NEAR(zoneOne[i].t, expected[i].t, kOneFrame) << expected[i].object;
    }
}

}  // namespace
}  // namespace rf::e2e

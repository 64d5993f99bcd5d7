// The other ways a level ends badly, each replayed from its script in scripts/ and read back from
// the trace: standing on a cube that drops and going down with it onto the kill floor, walking
// into a lawn mower, waiting in a saw's track, and laying the panel that uses the last section.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/scene_object.hpp"
#include "tests/game_e2e/game_session.hpp"

namespace rf::e2e {
namespace {

constexpr double kGiveUpAt = 30.0;
constexpr double kWalkOver = 4.0;             // the kill-floor route stands still from 3 s on
constexpr float kKillFloorHalfHeight = 1.0f;  // its box is 2 units high
constexpr float kCellHalf = 1.0f;             // cubes are 2 units wide
constexpr float kSunk = 0.5f;                 // this far below its stance, the farmer is going down
constexpr double kRideDownStarts = 0.5;       // a dropped cube falls kSunk well within this
constexpr float kStrikingReach = 2.0f;        // a hazard's part reaches the farmer within a cell
constexpr double kSpinWatch = 0.25;           // a blade turns visibly, short of a full turn
constexpr float kSquashedHeight = 0.3f;       // of the mesh, knocked out
constexpr float kFenceDistance = 2.0f;        // the walk from one panel end to the next
constexpr int kStackSections = 3;

float horizontalDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

Vec3 farmerAt(GameSession& session) { return session.object("/Player").transform().position(); }

// The cube of zone 1 whose top the farmer stands on.
const SceneObject& cubeUnder(GameSession& session, const Vec3& stance) {
    const SceneObject& cubes = session.object("/Zone1/Cubes/Platform/Cubes");
    for (std::size_t i = 0; i < cubes.childCount(); ++i) {
        const SceneObject& cube = cubes.child(i);
        const Vec3 at = cube.transform().position();
        if (std::abs(at.x - stance.x) < kCellHalf && std::abs(at.z - stance.z) < kCellHalf) return cube;
    }
    throw std::runtime_error("no cube under the farmer");
}

bool logged(GameSession& session, std::string_view message) {
    for (const TraceEvent& line : session.events("log")) {
        if (line.text("message") == message) return true;
    }
    return false;
}

TEST(KillFloorRun, AFarmerStandingStillOnADroppingCubeGoesDownWithItAndTheKillFloorFailsTheLevel) {
    TempFolder folder;
    GameSession session(scriptText("kill_floor.jsonl"), folder.path(), 1, 5);
    session.runUntil(kWalkOver);
    const Vec3 stance = farmerAt(session);
    const std::string cube = cubeUnder(session, stance).name();
    double sinking = -1.0;
    while (session.events("level_failed").empty() && session.time() < kGiveUpAt) {
        session.frame();
        if (sinking < 0.0 && farmerAt(session).y < stance.y - kSunk) sinking = session.time();
    }
    ASSERT_FALSE(session.events("level_failed").empty()) << "the level never failed";
    session.runUntil(session.time() + 1.0);  // at rest by then

    // It stood still the whole time: not walking, so the ground probe never looked and no fall
    // of its own began.
    const auto modes = session.events("player_mode");
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.back().text("mode"), "Stop");
    for (const TraceEvent& mode : modes) EXPECT_NE(mode.text("mode"), "Falling");
    EXPECT_FALSE(logged(session, "FLOOR DETECTED so falling"));

    // It stayed up until its cube dropped, then went straight down with it.
    double dropped = -1.0;
    for (const TraceEvent& drop : session.events("drop")) {
        if (drop.integer("zone") == 1 && drop.text("object") == cube) dropped = drop.t;
    }
    ASSERT_GE(dropped, 0.0) << cube << " never dropped";
    EXPECT_GT(dropped, modes.back().t);
    EXPECT_GT(sinking, dropped);
    EXPECT_LT(sinking, dropped + kRideDownStarts);

    // The kill floor reported it, in the frame of the one failure, and it lies there below its
    // cell.
    const auto failures = session.events("level_failed");
    ASSERT_EQ(failures.size(), 1u);
    const TraceEvent& failure = failures[0];
    EXPECT_EQ(failure.integer("level"), 5);
    bool reported = false;
    for (const TraceEvent& line : session.events("log")) {
        if (line.text("message") != "FellToDeath") continue;
        EXPECT_EQ(line.frame, failure.frame) << "the first report is the failure";
        reported = true;
        break;
    }
    EXPECT_TRUE(reported) << "the kill floor never reported the farmer";
    const Vec3 landed = farmerAt(session);
    const float floorTop = session.object("/KillFloor").transform().position().y + kKillFloorHalfHeight;
    EXPECT_NEAR(landed.y, floorTop, 0.05f);
    EXPECT_LT(horizontalDistance(landed, stance), kCellHalf / 2);
}

struct HazardRun {
    const char* name;
    const char* script;
    int level;
    const char* kind;
    const char* struckBy;  // the part that moves and carries the trigger
};

void PrintTo(const HazardRun& run, std::ostream* out) { *out << run.name; }

class HazardRunTest : public ::testing::TestWithParam<HazardRun> {};

TEST_P(HazardRunTest, TheBlowKnocksTheFarmerOutInTheFrameTheLevelFailsAndTheBladesTurnOn) {
    const HazardRun& run = GetParam();
    TempFolder folder;
    GameSession session(scriptText(run.script), folder.path(), 1, run.level);
    while (session.events("hazard_hit").empty() && session.time() < kGiveUpAt) session.frame();
    ASSERT_FALSE(session.events("hazard_hit").empty()) << "the farmer was never hit";

    const TraceEvent hit = session.first("hazard_hit");
    EXPECT_EQ(hit.text("kind"), run.kind);
    EXPECT_EQ(hit.text("object"), run.struckBy);
    SceneObject& blades = session.object(run.struckBy);
    EXPECT_LT(horizontalDistance(farmerAt(session), blades.transform().position()), kStrikingReach);
    const Quat atTheBlow = blades.transform().rotation();
    session.runUntil(hit.t + kSpinWatch);
    const float turned = angleBetween(atTheBlow, blades.transform().rotation());
    session.runUntil(hit.t + 1.0);

    // The level fails in the frame of the blow, once, and the farmer lies squashed flat...
    const auto failures = session.events("level_failed");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].frame, hit.frame);
    EXPECT_EQ(failures[0].integer("level"), run.level);
    EXPECT_EQ(session.events("hazard_hit").size(), 1u);
    EXPECT_NEAR(session.object("/Player/Body/Mesh").transform().localScale().y, kSquashedHeight, 1e-4f);
    // ...while the blades that struck it turn on.
    EXPECT_GT(turned, 1.0f) << "the blades stopped turning";
}

// Level 4's first mower guards the stack on its cell; level 3's first saw slides past the middle
// column.
INSTANTIATE_TEST_SUITE_P(MowerAndSaw, HazardRunTest,
                         ::testing::Values(HazardRun{"Mower", "mower_hit.jsonl", 4, "MowerSpin",
                                                     "/Zone1/Placements/LawnMower/Spinner"},
                                           HazardRun{"Saw", "saw_hit.jsonl", 3, "SawSidetoSide",
                                                     "/Zone1/Placements/SawSideToSide/Carriage/Blade"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SawRun, TheCarriageSlidesIntoTheStandingFarmerAndStopsOnIt) {
    TempFolder folder;
    GameSession session(scriptText("saw_hit.jsonl"), folder.path(), 1, 3);
    while (session.events("hazard_hit").empty() && session.time() < kGiveUpAt) session.frame();
    const TraceEvent hit = session.first("hazard_hit");

    // The farmer had stopped well before: the saw came to it.
    const auto modes = session.events("player_mode");
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.back().text("mode"), "Stop");
    EXPECT_LT(modes.back().t, hit.t - 1.0);

    const float cell = session.object("/Zone1/Placements/SawSideToSide").transform().position().x;
    SceneObject& carriage = session.object("/Zone1/Placements/SawSideToSide/Carriage");
    const float struck = carriage.transform().position().x;
    EXPECT_GT(std::abs(struck - cell), kCellHalf) << "the carriage had not left its cell";
    EXPECT_LT(std::abs(struck - farmerAt(session).x), kCellHalf);

    session.runUntil(hit.t + 2.0);  // a whole leg of its slide
    EXPECT_NEAR(carriage.transform().position().x, struck, 1e-4f) << "the carriage slid on";
}

TEST(LastFenceRun, ThePanelThatUsesTheLastSectionFailsTheLevelInItsFrame) {
    TempFolder folder;
    GameSession session(scriptText("last_fence_section.jsonl"), folder.path());
    session.runUntil(24.0);

    int fencePickups = 0;
    for (const TraceEvent& pickup : session.events("pickup")) {
        if (pickup.text("kind") != "PickupFence") continue;
        ++fencePickups;
        EXPECT_EQ(pickup.integer("amount"), kStackSections);
    }
    EXPECT_EQ(fencePickups, 1);

    // Laying began at pole L1 and each panel along its line used a section.
    const auto modes = session.events("fence_mode");
    ASSERT_EQ(modes.size(), 1u) << "laying ended: the fence reached the far pole";
    const auto panels = session.events("panel_laid");
    ASSERT_EQ(panels.size(), static_cast<std::size_t>(kStackSections));
    const float line = session.object("/Zone2/FencePoles/PoleL1").transform().position().z;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        EXPECT_EQ(panels[i].integer("sections"), kStackSections - 1 - static_cast<int>(i));
        EXPECT_NEAR(panels[i].number("z"), line, 0.5);
        EXPECT_GT(panels[i].t, modes[0].t);
    }
    EXPECT_EQ(session.object("/FenceHolder").childCount(), panels.size());

    // The last one failed the level at once, and the farmer went no further.
    const auto failures = session.events("level_failed");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].frame, panels.back().frame);
    EXPECT_EQ(failures[0].integer("level"), 1);
    const Vec3 lastPanel{static_cast<float>(panels.back().number("x")), 0.0f,
                         static_cast<float>(panels.back().number("z"))};
    EXPECT_LT(horizontalDistance(farmerAt(session), lastPanel), kFenceDistance);
}

}  // namespace
}  // namespace rf::e2e

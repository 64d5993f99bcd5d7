// What guides a first-time player through the real scene, replayed from the end-to-end scripts:
// the poles marked while the farmer carries fence on zone 2, the line on the ground from the start
// pole to the pole opposite, the fence count's warning when the fence left will not reach it, the
// arrow to a baddie out of view, and the first-time hints until the first clear, which the next
// launch remembers.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/text_3d.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/flow/typed_prefs.hpp"
#include "game/guide/fence_poles.hpp"
#include "game/guide/first_time_hints.hpp"
#include "game/guide/screen_view.hpp"
#include "game/player/player_controller.hpp"
#include "tests/game_e2e/game_session.hpp"

namespace rf::e2e {
namespace {

constexpr double kGiveUpAt = 40.0;

// Frames until the trace holds an event of `type` beyond the `seen` first ones; that event.
TraceEvent runToEvent(GameSession& session, std::string_view type, std::size_t seen = 0) {
    while (session.events(type).size() <= seen && session.time() < kGiveUpAt) session.frame();
    const auto found = session.events(type);
    if (found.size() <= seen)
        throw std::runtime_error("no " + std::string(type) + " by " + std::to_string(kGiveUpAt) + " s");
    return found[seen];
}

std::vector<std::string> hintNames(GameSession& session) {
    std::vector<std::string> names;
    for (const TraceEvent& hint : session.events("hint_shown")) names.push_back(hint.text("name"));
    return names;
}

int markersShown(GameSession& session) {
    const SceneObject& poles = session.object("/Zone2/FencePoles");
    int shown = 0;
    for (std::size_t i = 0; i < poles.childCount(); ++i) {
        shown += poles.child(i).findChild("Marker")->activeSelf() ? 1 : 0;
    }
    return shown;
}

float flatDistance(const Vec3& a, const Vec3& b) { return Vec2{a.x - b.x, a.z - b.z}.length(); }

TEST(GuideRun, PolesAreMarkedWhileTheFarmerCarriesFenceOnZoneTwoAndStandsOnGround) {
    TempFolder folder;
    GameSession session(scriptText("ring_the_baddie.jsonl"), folder.path());
    const TraceEvent zone2 = runToEvent(session, "zone2_started");
    const TraceEvent marked = session.first("pole_markers");
    EXPECT_TRUE(marked.line.find("on")->asBool());
    EXPECT_EQ(marked.frame, zone2.frame);
    EXPECT_EQ(markersShown(session), 10);

    // A pole whose ground has dropped is not one to walk to.
    SceneObject& pole = session.object("/Zone2/FencePoles/PoleR5");
    const Vec3 reach = pole.transform().position() + pole.transform().forward() * 1.5f;
    SceneObject& cubes = session.object("/Zone2/Cubes").child(0).child(0);
    SceneObject* ground = nullptr;
    for (std::size_t i = 0; i < cubes.childCount(); ++i) {
        SceneObject& cube = cubes.child(i);
        if (ground == nullptr || flatDistance(cube.transform().position(), reach) <
                                     flatDistance(ground->transform().position(), reach)) {
            ground = &cube;
        }
    }
    ASSERT_NE(ground, nullptr);
    ground->transform().setPosition(ground->transform().position() - Vec3{0.0f, 1.0f, 0.0f});
    session.frame();
    EXPECT_FALSE(pole.findChild("Marker")->activeSelf());
    EXPECT_EQ(markersShown(session), 9);

    // Laying hides them all; ending it with fence left shows them again.
    const TraceEvent laying = runToEvent(session, "fence_mode");
    EXPECT_EQ(markersShown(session), 0);
    const auto toggles = session.events("pole_markers");
    ASSERT_GE(toggles.size(), 2u);
    EXPECT_EQ(toggles[1].frame, laying.frame);
    EXPECT_FALSE(toggles[1].line.find("on")->asBool());
    runToEvent(session, "fence_mode", 1);
    EXPECT_EQ(markersShown(session), 9);
}

TEST(GuideRun, TheGroundLineRunsFromTheStartPoleToThePoleOppositeWhileLaying) {
    TempFolder folder;
    GameSession session(scriptText("ring_the_baddie.jsonl"), folder.path());
    const TraceEvent laying = runToEvent(session, "fence_mode");
    const TraceEvent line = session.first("guide_line");
    EXPECT_EQ(line.frame, laying.frame);
    EXPECT_EQ(line.text("from"), "PoleL3");
    EXPECT_EQ(line.text("to"), "PoleR3");

    const Vec3 from = session.object("/Zone2/FencePoles/PoleL3").transform().position();
    const Vec3 to = session.object("/Zone2/FencePoles/PoleR3").transform().position();
    SceneObject& drawn = session.object("/FenceGuide/Line");
    SceneObject& burst = session.object("/FenceGuide/Burst");
    EXPECT_TRUE(drawn.activeSelf());
    EXPECT_TRUE(burst.activeSelf());  // laying's visible start
    session.runUntil(session.time() + 0.5);
    const Transform& placed = drawn.transform();
    const Vec3 end = placed.position() + placed.right() * placed.localScale().x;
    EXPECT_LT(flatDistance(placed.position(), from), 1e-3f);
    EXPECT_LT(flatDistance(end, to), 1e-3f);
    EXPECT_NEAR(placed.position().y, from.y, 0.1f);
    EXPECT_LT(flatDistance(session.object("/FenceGuide/Target").transform().position(), to), 1e-3f);
    EXPECT_FALSE(burst.activeSelf());

    // A straight walk from pole to pole lays the panels the guides count on.
    const TraceEvent closed = runToEvent(session, "fence_mode", 1);
    EXPECT_FALSE(drawn.activeSelf());
    EXPECT_FALSE(session.object("/FenceGuide/Target").activeSelf());
    int laid = 0;
    for (const TraceEvent& panel : session.events("panel_laid")) laid += panel.frame <= closed.frame ? 1 : 0;
    EXPECT_EQ(laid, game::panelsToReach(from, to, 2.0f));
}

// The fence left against the panels a straight walk to the pole opposite still takes; the panel
// that uses the last section fails the level, so as many sections as panels is too few.
TEST(GuideRun, TheFenceCountWarnsWhenTheFenceLeftWillNotReachThePoleOpposite) {
    TempFolder folder;
    GameSession shortOfFence(scriptText("last_fence_section.jsonl"), folder.path());
    const TraceEvent zone2 = runToEvent(shortOfFence, "zone2_started");
    const TraceEvent warned = shortOfFence.first("fence_warning");
    EXPECT_EQ(warned.frame, zone2.frame);
    EXPECT_TRUE(warned.line.find("on")->asBool());
    EXPECT_EQ(warned.integer("sections"), 3);
    EXPECT_EQ(warned.integer("needed"), 6);
    const auto& label = *shortOfFence.object("/Player/OverHeadQty").getComponent<Text3D>();
    EXPECT_GT(label.color().r, 0.9f);
    EXPECT_LT(label.color().g, 0.5f);
    const TraceEvent failed = runToEvent(shortOfFence, "level_failed");
    EXPECT_LT(warned.t, failed.t);

    folder.clear();
    GameSession enough(scriptText("ring_the_baddie.jsonl"), folder.path());
    runToEvent(enough, "level_cleared");
    EXPECT_TRUE(enough.events("fence_warning").empty());
    EXPECT_EQ(enough.object("/Player/OverHeadQty").getComponent<Text3D>()->color(), (Color{1, 1, 1, 1}));
}

TEST(GuideRun, AnArrowAtTheScreensEdgePointsToABaddieOutOfView) {
    TempFolder folder;
    GameSession session(scriptText("ring_the_baddie.jsonl"), folder.path());
    runToEvent(session, "zone2_started");
    session.runUntil(session.time() + 0.5);
    SceneObject& arrow = session.object("/Canvas/BaddiePointer/Arrow");
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_TRUE(session.events("baddie_arrow").empty());

    // Off the right side of the screen, level with the farmer.
    SceneObject& baddie = session.object("/Zone2/Baddies").child(0);
    const Vec3 farmer = session.object("/Player").transform().position();
    const Vec3 back = baddie.transform().position();
    auto moveBaddie = [&](const Vec3& to) {
        baddie.transform().setPosition(to);
        baddie.getComponent<RigidBody>()->setVelocity({});
    };
    moveBaddie({farmer.x + 40.0f, back.y, farmer.z});
    session.frame();
    ASSERT_TRUE(arrow.activeSelf());
    EXPECT_TRUE(session.first("baddie_arrow").line.find("on")->asBool());
    const ScreenRect area = session.object("/Canvas/BaddiePointer").getComponent<UiRect>()->screenRect();
    const Vec2 at = arrow.getComponent<UiRect>()->screenPosition();
    EXPECT_GT(at.x, area.max.x - 2.0f * 14.0f - 1.0f);
    EXPECT_LE(at.x, area.max.x + 1e-3f);
    EXPECT_GT(arrow.transform().right().x, 0.99f);

    // Far behind the camera, straight back: the arrow goes to the bottom edge, pointing down.
    moveBaddie({farmer.x, back.y, farmer.z - 80.0f});
    session.frame();
    EXPECT_LT(arrow.getComponent<UiRect>()->screenPosition().y, area.min.y + 2.0f * 14.0f + 1.0f);
    EXPECT_LT(arrow.transform().right().y, -0.99f);

    // Back in view: the arrow stays a quarter of a second, then goes.
    moveBaddie(back);
    session.runUntil(session.time() + 0.2);
    EXPECT_TRUE(arrow.activeSelf());
    session.runUntil(session.time() + 0.1);
    EXPECT_FALSE(arrow.activeSelf());
    const auto& camera = *session.object("/CameraRig/MainCamera").getComponent<Camera>();
    EXPECT_TRUE(game::seenOnScreen(session.engine(), camera, game::bodyCentre(baddie)));
}

TEST(GuideRun, FirstTimeHintsShowUntilTheFirstClearAndTheNextLaunchRemembersIt) {
    TempFolder folder;
    {
        // A failed level teaches and ends nothing: the next launch teaches again.
        GameSession failing(scriptText("last_fence_section.jsonl"), folder.path());
        runToEvent(failing, "level_failed");
        EXPECT_EQ(hintNames(failing), (std::vector<std::string>{"first_fence", "zone2", "first_pole"}));
    }
    {
        GameSession clearing(scriptText("ring_the_baddie.jsonl"), folder.path());
        const TraceEvent first = runToEvent(clearing, "hint_shown");
        EXPECT_EQ(first.frame, clearing.first("pickup").frame);
        SceneObject& pill = clearing.object("/Canvas/Hints/Pill");
        EXPECT_TRUE(pill.activeSelf());
        EXPECT_EQ(clearing.object("/Canvas/Hints/Pill/Text").getComponent<UiText>()->text(),
                  "Got fence! Take the slide down.");
        clearing.runUntil(first.t + game::FirstTimeHints::kShowSeconds + 0.05);
        EXPECT_FALSE(pill.activeSelf());

        const TraceEvent onZone2 = runToEvent(clearing, "hint_shown", 1);
        EXPECT_EQ(onZone2.frame, clearing.first("zone2_started").frame);
        const TraceEvent atPole = runToEvent(clearing, "hint_shown", 2);
        EXPECT_EQ(atPole.frame, clearing.first("fence_mode").frame);
        EXPECT_FALSE(game::TypedPrefs::GetBool(game::kPlayerHintsDoneKey, false));
        runToEvent(clearing, "play_started", 1);  // level 2, after the clear
        clearing.runUntil(clearing.time() + 4.0);
        EXPECT_EQ(hintNames(clearing), (std::vector<std::string>{"first_fence", "zone2", "first_pole"}));
        EXPECT_FALSE(pill.activeSelf());
        EXPECT_TRUE(game::TypedPrefs::GetBool(game::kPlayerHintsDoneKey, false));
    }
    GameSession again(scriptText("ring_the_baddie.jsonl"), folder.path());
    runToEvent(again, "level_cleared");
    EXPECT_TRUE(again.events("hint_shown").empty());
}

}  // namespace
}  // namespace rf::e2e

// The bot's models against whole runs of the real game scene: a model that drifts from the game
// makes the bot lose. The bot's view forecasts each zone's crumble from when it really starts;
// the hazards' forecast follows the real saws and hammers, also from a wrong start; a mower and a
// hammer reach as far as the forecast says; the baddie goes where its forecast says; the finger
// walks the farmer as fast as the routes assume. And what autoplay reads from a trace is what ended
// each scripted run.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/asset_paths.hpp"
#include "app/game_runtime.hpp"
#include "app/level_option.hpp"
#include "app/run_outcome.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/actors/hammer_rotate.hpp"
#include "game/autopilot/autopilot.hpp"
#include "game/autopilot/baddie_forecast.hpp"
#include "game/autopilot/crumble_forecast.hpp"
#include "game/autopilot/field_view.hpp"
#include "game/autopilot/ground.hpp"
#include "game/autopilot/hazard_forecast.hpp"
#include "game/autopilot/route_planner.hpp"
#include "game/autopilot/touch_pilot.hpp"
#include "game/flow/game_manager.hpp"
#include "game/levels/level_loader.hpp"
#include "game/levels/platform_crumble.hpp"
#include "game/player/player_controller.hpp"
#include "tests/game_e2e/drag_off_the_side.hpp"
#include "tests/game_e2e/game_session.hpp"

namespace rf::e2e {
namespace {

using game::autopilot::BaddieForecast;
using game::autopilot::BaddieState;
using game::autopilot::FieldView;
using game::autopilot::groundPoint;
using game::autopilot::HazardForecast;

constexpr std::string_view kTapToPlay = R"({"t": 1.0, "type": "tap", "x": 540, "y": 1170})";

game::LevelLoader& loaderOf(GameSession& session) {
    return *session.object("/GameScripts").getComponent<game::LevelLoader>();
}

// Where a hammer's head comes down: a cell to the left of its pivot.
Vec2 strikeSpot(const HazardForecast::Hammer& hammer) { return hammer.at - Vec2{2.0f, 0.0f}; }

// How far the hammer's pivot has turned from rest, in degrees.
float swing(const HazardForecast::Hammer& hammer) {
    return angleBetween(hammer.pivot->transform().rotation(), Quat::euler(game::HammerRotate::kRestAngles));
}

// Level 3 has three saws on zone 1 and two hammers on zone 2; the farmer stands where it starts,
// out of their way. The forecast, started `phaseError` seconds off the truth and observed before
// every frame as the bot does, must agree with them: the saws' carriages within a twentieth of a
// unit from three seconds in (more than a leg seen), and each hammer's spot dangerous while its
// head is down and safe while it rests, from its first strike on. From three seconds in it must
// also forecast them for the next ten seconds without observing any more.
struct PhaseCase {
    const char* name;
    double phaseError;
};

class HazardPhase : public testing::TestWithParam<PhaseCase> {};

TEST_P(HazardPhase, TheForecastFollowsTheRealSawsAndHammers) {
    constexpr double kPulledBack = 3.0;
    constexpr float kDown = 10.0f;  // degrees from rest: the head is coming down
    constexpr float kRest = 0.5f;
    // The forecast keeps a spot dangerous until both tweens of a strike end, half a second after
    // it began, though the lift has the head up a little sooner; and it may see a strike begin a
    // frame late.
    constexpr double kWiderBy = 0.2;

    TempFolder folder;
    GameSession session(kTapToPlay, folder.path(), 1, 3);
    FieldView view(session.engine());
    game::LevelLoader& loader = loaderOf(session);
    HazardForecast forecast;
    while (view.levelSerial() < 2) {
        view.refresh();
        if (view.levelSerial() == 2) {
            for (const Ref<SceneObject>* holder :
                 {&loader.goPlatform1PlacementHolder, &loader.goPlatform2PlacementHolder}) {
                forecast.track(**holder, session.time() + GetParam().phaseError);
            }
        }
        session.frame();
    }
    ASSERT_EQ(forecast.saws().size(), 3u);
    ASSERT_EQ(forecast.hammers().size(), 2u);
    const double begin = session.time();

    struct Sample {
        double t = 0.0;
        std::vector<float> sawX, sawNow, sawAhead;
        std::vector<float> swing;
        std::vector<bool> unsafeNow, unsafeAhead;
    };
    std::vector<Sample> samples;
    std::optional<HazardForecast> ahead;
    while (session.time() < begin + kPulledBack + 10.0) {
        forecast.observe(session.time());
        if (!ahead && session.time() >= begin + kPulledBack) ahead = forecast;  // observed no more
        Sample s;
        s.t = session.time();
        for (const HazardForecast::Saw& saw : forecast.saws()) {
            s.sawX.push_back(saw.carriage->transform().position().x);
            s.sawNow.push_back(HazardForecast::sawX(saw, s.t));
        }
        for (const HazardForecast::Hammer& hammer : forecast.hammers()) {
            s.swing.push_back(swing(hammer));
            s.unsafeNow.push_back(!forecast.safe(strikeSpot(hammer), s.t, 0.0f));
        }
        if (ahead) {
            for (const HazardForecast::Saw& saw : ahead->saws())
                s.sawAhead.push_back(HazardForecast::sawX(saw, s.t));
            for (const HazardForecast::Hammer& hammer : ahead->hammers()) {
                s.unsafeAhead.push_back(!ahead->safe(strikeSpot(hammer), s.t, 0.0f));
            }
        }
        samples.push_back(std::move(s));
        session.frame();
    }

    for (const Sample& s : samples) {
        if (s.t < begin + kPulledBack) continue;
        SCOPED_TRACE(std::to_string(s.t - begin) + " s after the level was read");
        for (std::size_t i = 0; i < s.sawX.size(); ++i) {
            EXPECT_NEAR(s.sawNow[i], s.sawX[i], 0.05f) << "saw " << i << " now";
            EXPECT_NEAR(s.sawAhead[i], s.sawX[i], 0.05f) << "saw " << i << " ahead";
        }
    }
    for (std::size_t h = 0; h < forecast.hammers().size(); ++h) {
        const auto nearAStrike = [&](double t) {
            for (const Sample& other : samples) {
                if (other.swing[h] > kRest && std::abs(other.t - t) <= kWiderBy) return true;
            }
            return false;
        };
        int strikes = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const Sample& s = samples[i];
            if (s.swing[h] > kRest && (i == 0 || samples[i - 1].swing[h] <= kRest)) ++strikes;
            if (strikes == 0) continue;  // nothing to go by yet
            SCOPED_TRACE("hammer " + std::to_string(h) + " at " + std::to_string(s.t - begin) + " s");
            const bool down = s.swing[h] > kDown;
            const bool resting = s.swing[h] < kRest && !nearAStrike(s.t);
            if (down) {
                EXPECT_TRUE(s.unsafeNow[h]) << "its head is down; forecast safe now";
            } else if (resting) {
                EXPECT_FALSE(s.unsafeNow[h]) << "it rests; forecast unsafe now";
            }
            if (s.unsafeAhead.empty()) continue;
            if (down) {
                EXPECT_TRUE(s.unsafeAhead[h]) << "its head is down; forecast safe ahead";
            } else if (resting) {
                EXPECT_FALSE(s.unsafeAhead[h]) << "it rests; forecast unsafe ahead";
            }
        }
        EXPECT_GE(strikes, 5) << "hammer " << h;
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, HazardPhase,
                         testing::Values(PhaseCase{"AsTheBotStartsIt", 0.0}, PhaseCase{"HalfASecondEarly", -0.5},
                                         PhaseCase{"AThirdOfASecondLate", 0.35},
                                         PhaseCase{"ASecondAndAHalfLate", 1.5},
                                         PhaseCase{"ASecondAndAHalfEarly", -1.5}),
                         [](const testing::TestParamInfo<PhaseCase>& info) {
                             return std::string(info.param.name);
                         });

// Level 1 as the game lays it out at launch, its zone 2 hazards already going: the farmer put
// down at `at` on zone 2 (the baddie held still far away) for `seconds`. What struck it, and
// whether the bot's view counted the spot dangerous at any moment meanwhile.
struct Stand {
    std::string struckBy;  // the hazard's kind, or nothing
    bool forecastUnsafe = false;
};

Stand standOnZone2(Vec2 at, double seconds) {
    TempFolder folder;
    GameSession session("", folder.path());
    session.runUntil(0.5);
    FieldView view(session.engine());
    SceneObject& baddie = session.object("/Zone2/Baddies").child(0);
    baddie.getComponent<RigidBody>()->setKinematic(true);
    const Vec3 zone = session.object("/Zone2").transform().position();
    baddie.transform().setPosition(zone + Vec3{5.0f, 1.5f, 22.0f});
    SceneObject& farmer = session.object("/Player");
    farmer.transform().setPosition({at.x, zone.y + 1.02f, at.y});
    Stand stand;
    const double end = session.time() + seconds;
    while (session.time() < end) {
        view.refresh();
        if (!view.hazards().safe(at, session.time(), 0.0f)) stand.forecastUnsafe = true;
        session.frame();
    }
    EXPECT_LT(distance(groundPoint(farmer.transform().position()), at), 0.05f) << "the farmer moved";
    const std::vector<TraceEvent> hits = session.events("hazard_hit");
    if (!hits.empty()) stand.struckBy = hits.front().text("kind");
    return stand;
}

// The hazards of level 1 where the bot's view finds them.
HazardForecast levelOneHazards() {
    TempFolder folder;
    GameSession session("", folder.path());
    session.runUntil(0.5);
    FieldView view(session.engine());
    view.refresh();
    return view.hazardForecast();
}

// Put down nearer and nearer to the first mower: the blades strike within half a turn from as
// far as the forecast's reach, and not from much farther.
TEST(MowerReach, TheRealBladesReachAsFarAsTheForecastSays) {
    const HazardForecast hazards = levelOneHazards();
    ASSERT_EQ(hazards.mowers().size(), 2u);
    const Vec2 mower = hazards.mowers()[0].at;
    for (const Vec2 direction : {Vec2{0.0f, -1.0f}, Vec2{0.6f, -0.8f}}) {
        SCOPED_TRACE("along " + std::to_string(direction.x) + ", " + std::to_string(direction.y));
        float inside = 0.0f;  // where the forecast's reach ends
        float outside = 4.0f;
        while (outside - inside > 1e-3f) {
            const float d = (inside + outside) / 2;
            (hazards.underMower(mower + direction * d, 0.0f) ? inside : outside) = d;
        }
        float realReach = 0.0f;
        for (float d = 1.4f; d <= 2.1f; d += 0.05f) {
            if (standOnZone2(mower + direction * d, 2.5).struckBy == "MowerSpin") realReach = d;
        }
        EXPECT_GT(realReach, 0.0f) << "never struck";
        EXPECT_GE(inside, realReach) << "struck beyond the forecast's reach";
        EXPECT_LT(inside, realReach + 0.1f) << "the forecast keeps too far away";
    }
}

// Put down about the first hammer through its first strike: wherever the real head strikes, the
// forecast counted the spot dangerous during the strike, and about a unit clear of the head's
// reach it leaves the farmer be.
TEST(HammerReach, TheForecastCoversWhereTheRealHeadStrikes) {
    const HazardForecast hazards = levelOneHazards();
    ASSERT_EQ(hazards.hammers().size(), 2u);
    const Vec2 pivot = hazards.hammers()[0].at;
    int struck = 0;
    for (const float across : {0.0f, 0.6f, -1.0f, 1.4f}) {
        for (const float left : {-0.5f, 0.5f, 1.0f, 2.0f, 2.5f, 3.0f, 3.5f}) {
            SCOPED_TRACE(std::to_string(left) + " to the left, " + std::to_string(across) + " across");
            const Stand stand = standOnZone2(pivot + Vec2{-left, across}, 2.5);
            if (!stand.struckBy.empty()) {
                ++struck;
                EXPECT_EQ(stand.struckBy, "HammerRotate");
                EXPECT_TRUE(stand.forecastUnsafe) << "struck where the forecast saw no danger";
            }
            if (left < 0.0f || left > 3.2f || std::abs(across) > 1.2f) {
                EXPECT_TRUE(stand.struckBy.empty());
                EXPECT_FALSE(stand.forecastUnsafe) << "kept away from where the head never comes";
            }
        }
    }
    EXPECT_GE(struck, 6);
}

// The baddie on zone 2 while the click-to-play panel waits (nothing crumbles): every half second
// the forecast from what the bot sees of it is run two seconds on, and the real baddie must keep
// within a small distance of it all the while, rebounds included.
struct Drift {
    float worst = 0.0f;
    int rebounds = 0;        // of the real baddie, over the watch
    float farthest = -1e9f;  // its greatest z
};

Drift watchTheBaddie(GameSession& session, FieldView& view, double seconds) {
    constexpr double kAhead = 2.0;
    struct Forecast {
        std::vector<BaddieState> path;
    };
    struct Seen {
        double t;  // of the physics step that put it there
        Vec2 at;
        Vec2 velocity;
    };
    std::vector<Forecast> forecasts;
    std::vector<Seen> seen;
    const double end = session.time() + seconds;
    double nextForecast = session.time();
    while (session.time() < end + kAhead) {
        view.refresh();
        const std::optional<BaddieState> now = view.baddieState();
        if (!now) {
            ADD_FAILURE() << "no baddie";
            return {};
        }
        seen.push_back({session.engine().time().fixedTime, now->position, now->velocity});
        if (session.time() < end && session.time() >= nextForecast) {
            nextForecast += 0.5;
            Forecast forecast;
            BaddieState state = *now;
            state.time = seen.back().t;
            forecast.path.push_back(state);
            view.fence().run(state, state.time + kAhead, nullptr, {}, [&](const BaddieState& s) {
                forecast.path.push_back(s);
                return true;
            });
            forecasts.push_back(std::move(forecast));
        }
        session.frame();
    }
    Drift drift;
    for (const Forecast& forecast : forecasts) {
        const double from = forecast.path.front().time;
        for (const Seen& s : seen) {
            if (s.t < from || s.t > forecast.path.back().time + 1e-6) continue;
            const auto step = static_cast<std::size_t>(std::lround((s.t - from) / BaddieForecast::kStep));
            const Vec2 expected = forecast.path[std::min(step, forecast.path.size() - 1)].position;
            drift.worst = std::max(drift.worst, distance(expected, s.at));
        }
    }
    for (std::size_t i = 1; i < seen.size(); ++i) {
        const Vec2 before = seen[i - 1].velocity;
        const Vec2 after = seen[i].velocity;
        if (before.x * after.x < 0.0f || before.y * after.y < 0.0f) ++drift.rebounds;
        drift.farthest = std::max(drift.farthest, seen[i].at.y);
    }
    return drift;
}

TEST(BaddieForecastRun, TheBaddieBouncesInThePastureWhereItsForecastSays) {
    TempFolder folder;
    GameSession session("", folder.path());
    session.runUntil(0.5);
    FieldView view(session.engine());
    const Drift drift = watchTheBaddie(session, view, 20.0);
    EXPECT_LT(drift.worst, 0.25f);
    EXPECT_GE(drift.rebounds, 4);
}

// A fence laid across the pasture at the last line of poles, as the farmer lays it (panels two
// units apart, each 2.8 long): the baddie rebounds from the panels where the forecast says too,
// joints and all. It stays on the long side, where no line of the ring test is short enough to
// ring it.
TEST(BaddieForecastRun, TheBaddieRebouncesFromALaidFenceWhereItsForecastSays) {
    TempFolder folder;
    GameSession session("", folder.path());
    session.runUntil(0.5);
    FieldView view(session.engine());
    view.refresh();
    SceneObject& baddie = session.object("/Zone2/Baddies").child(0);
    const Vec3 zone = session.object("/Zone2").transform().position();
    constexpr float kLine = 17.0f;
    while (baddie.transform().position().z - zone.z > kLine - 4.0f) session.frame();

    Scene& scene = session.engine().scene();
    const SceneObject* panelTemplate = scene.findTemplate("Fence");
    ASSERT_NE(panelTemplate, nullptr);
    SceneObject& holder = session.object("/FenceHolder");
    for (int i = 0; i < 6; ++i) {
        const Vec3 at = zone + Vec3{-5.8f + 2.2f * static_cast<float>(i),
                                    1.02f + game::PlayerController::kPanelRise, kLine};
        SceneObject& panel = scene.instantiate(*panelTemplate, at, Quat::euler(0.0f, 181.0f, 0.0f));
        panel.setParent(&holder, true);
    }
    session.frame();
    const Drift drift = watchTheBaddie(session, view, 20.0);
    EXPECT_LT(drift.worst, 0.25f);
    EXPECT_GE(drift.rebounds, 4);
    EXPECT_GT(drift.farthest - zone.z, kLine - 1.0f) << "it never came to the fence";
    EXPECT_LT(drift.farthest - zone.z, kLine) << "it got through";
    EXPECT_TRUE(session.events("ringed").empty());
}

struct ScriptedEnd {
    const char* name;
    const char* script;  // in scripts/; none for the drag off the side
    int level;
    const char* outcome;
    const char* cause;
};

void PrintTo(const ScriptedEnd& run, std::ostream* out) { *out << run.name; }

class ReadOutcomeOfARun : public testing::TestWithParam<ScriptedEnd> {};

TEST_P(ReadOutcomeOfARun, NamesWhatEndedIt) {
    const ScriptedEnd& run = GetParam();
    TempFolder folder;
    GameSession session(run.script != nullptr ? scriptText(run.script) : std::string(kDragOffTheSide),
                        folder.path(), 1, run.level);
    while (session.events("level_cleared").empty() && session.events("level_failed").empty() &&
           session.time() < 40.0) {
        session.frame();
    }
    session.runUntil(session.time() + 3.0);  // the next lines are no longer this level's
    const app::RunOutcome outcome = app::readOutcome(session.traceLines());
    EXPECT_EQ(outcome.outcome, run.outcome);
    EXPECT_EQ(outcome.cause, run.cause);
    const std::string ended = run.outcome == std::string("cleared") ? "level_cleared" : "level_failed";
    EXPECT_NEAR(outcome.seconds, session.first(ended).t, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ReadOutcomeOfARun,
    testing::Values(ScriptedEnd{"Ringed", "ring_the_baddie.jsonl", 1, "cleared", "ringed"},
                    ScriptedEnd{"Hammer", "hammer_hit.jsonl", 2, "failed", "hammer"},
                    ScriptedEnd{"Mower", "mower_hit.jsonl", 4, "failed", "mower"},
                    ScriptedEnd{"Saw", "saw_hit.jsonl", 3, "failed", "saw"},
                    ScriptedEnd{"Kick", "kick.jsonl", 1, "failed", "kick"},
                    ScriptedEnd{"Fall", nullptr, 1, "failed", "fall"},
                    ScriptedEnd{"KillFloor", "kill_floor.jsonl", 5, "failed", "kill floor"},
                    ScriptedEnd{"NoFenceAtZone2", "no_fence_on_zone2.jsonl", 1, "failed", "no fence at zone 2"},
                    ScriptedEnd{"LastFenceSection", "last_fence_section.jsonl", 1, "failed",
                                "last fence section"}),
    [](const testing::TestParamInfo<ScriptedEnd>& info) { return std::string(info.param.name); });

// The bot's finger on the real joystick, on level 1's zone 1: steering walks the farmer the way
// it points, at the speed the routes are timed at, from two frames after the pull.
TEST(FingerRun, SteeringWalksTheFarmerTheWayItPointsAtTheRoutesSpeed) {
    constexpr int kSteerFrom = 120;  // frames; play has begun
    constexpr int kSteerFrames = 90;
    for (const Vec2 direction : {Vec2{1.0f, 0.0f}, Vec2{0.0f, 1.0f}, Vec2{-0.6f, 0.8f}}) {
        SCOPED_TRACE("along " + std::to_string(direction.x) + ", " + std::to_string(direction.y));
        // The finger's events after `done` frames, as script lines that the next frame takes.
        game::autopilot::TouchPilot finger;
        finger.setScreen(1080, 2340);
        std::string script = std::string(kTapToPlay) + "\n";
        int pull = -1;  // the frame that takes the pull
        for (int done = kSteerFrom; done <= kSteerFrom + kSteerFrames + 2; ++done) {
            if (done < kSteerFrom + kSteerFrames) {
                finger.steer(direction);
            } else {
                finger.stop();
            }
            for (const game::autopilot::TouchEvent& e : finger.frameEvents()) {
                const char* type = e.phase == TouchPhase::Began   ? "touch_began"
                                   : e.phase == TouchPhase::Moved ? "touch_moved"
                                                                  : "touch_ended";
                if (e.phase == TouchPhase::Moved) pull = done + 1;
                char text[160];
                std::snprintf(text, sizeof text, "{\"t\": %.6f, \"type\": \"%s\", \"x\": %.3f, \"y\": %.3f}\n",
                              done / kFps + 0.001, type, e.position.x, e.position.y);
                script += text;
            }
        }
        ASSERT_EQ(pull, kSteerFrom + 2) << "pressed, then pulled a frame later";

        TempFolder folder;
        GameSession session(script, folder.path());
        SceneObject& farmer = session.object("/Player");
        struct After {
            Vec2 at;
            double step;  // the time of the last physics step
        };
        std::vector<After> after{{}};  // by frame number
        while (session.engine().time().frame < kSteerFrom + kSteerFrames) {
            session.frame();
            after.push_back({groundPoint(farmer.transform().position()), session.engine().time().fixedTime});
        }
        // The pull's frame drags the joystick, the next one turns it into a heading, and the
        // physics step after that moves the farmer: the two frames the walker allows for.
        int moved = 0;
        for (int frame = pull; frame < static_cast<int>(after.size()); ++frame) {
            if (distance(after[frame].at, after[frame - 1].at) > 1e-4f) {
                moved = frame;
                break;
            }
        }
        EXPECT_GE(moved, pull + 2);
        EXPECT_LE(moved, pull + 3) << "moved " << moved - pull << " frames after the pull";
        const After& from = after[static_cast<std::size_t>(moved)];
        const After& to = after[static_cast<std::size_t>(moved + 60)];
        const Vec2 walked = to.at - from.at;
        EXPECT_NEAR(walked.length() / (to.step - from.step), game::autopilot::RoutePlanner::kSpeed, 1e-3);
        EXPECT_LT(std::acos(std::min(1.0f, dot(walked.normalized(), direction.normalized()))), 0.01f);
    }
}

// Level 5 played by the bot through to its outcome, with a view of its own beside the bot's:
// each zone's forecast, from the moment the view saw the zone start, against each cube's real
// drop (when it gets a body). Zone 1 starts with play, zone 2 with the slide's first stop.
TEST(CrumbleRun, TheViewForecastsEachZoneFromWhenItReallyStarts) {
    app::RuntimeSettings settings;
    app::GameRuntime runtime(settings);
    runtime.engine().trace().keepInMemory();
    runtime.loadScene(app::defaultScenePath());
    Engine& engine = runtime.engine();
    game::autopilot::Autopilot bot(engine);
    bot.setPlaysOn(false);
    FieldView view(engine);
    game::LevelLoader& loader = *engine.scene().find("/GameScripts")->getComponent<game::LevelLoader>();

    struct Cube {
        Ref<SceneObject> object;
        double forecast;
        double dropped = game::autopilot::kNever;
    };
    std::vector<Cube> cubes;
    std::array<bool, 2> seenStarting{false, false};
    bool over = false;
    double overAt = 0.0;
    while (engine.time().time < 60.0 && (!over || engine.time().time < overAt + 4.0)) {
        view.refresh();
        for (int zone = 1; zone <= 2 && view.levelSerial() == 2; ++zone) {
            const game::autopilot::CrumbleForecast& ground = view.crumble(zone);
            if (seenStarting[zone - 1] || !ground.started()) continue;
            seenStarting[zone - 1] = true;
            const SceneObject& holder = zone == 1 ? *loader.goPlatform1CubeHolder : *loader.goPlatform2CubeHolder;
            for (const game::PlatformCrumbleRow& row :
                 holder.child(0).getComponent<game::PlatformCrumble>()->rows) {
                for (const Ref<SceneObject>& cube : row.col) {
                    cubes.push_back({cube, ground.dropTimeAt(groundPoint(cube->transform().position()))});
                }
            }
        }
        for (const game::autopilot::TouchEvent& e : bot.think()) {
            runtime.pointer().queueTouch(e.phase, e.position.x, e.position.y);
        }
        engine.frame(kFrameSeconds);
        if (engine.time().frame == 1) {
            ASSERT_TRUE(app::applyLevel(engine, 5));
        }
        for (Cube& cube : cubes) {
            if (cube.dropped == game::autopilot::kNever && cube.object->getComponent<RigidBody>() != nullptr) {
                cube.dropped = engine.time().time;
            }
        }
        if (!over && view.manager().GameOver && view.levelSerial() == 2 && seenStarting[0]) {
            over = true;
            overAt = engine.time().time;
        }
    }
    ASSERT_TRUE(seenStarting[0]) << "zone 1 never started";
    ASSERT_TRUE(seenStarting[1]) << "the bot never reached zone 2";
    ASSERT_TRUE(over) << "no outcome";
    int dropped = 0;
    for (const Cube& cube : cubes) {
        SCOPED_TRACE(cube.object->parent()->parent()->parent()->name() + " " + cube.object->name());
        if (cube.dropped == game::autopilot::kNever) {
            // Not yet, or the row it is in never started once the level was over.
            EXPECT_GT(cube.forecast, overAt - 1.0);
            continue;
        }
        ++dropped;
        // Level 5 has no initial waits: a frame for the zero wait, a frame for the body.
        EXPECT_GE(cube.dropped, cube.forecast - 1e-6) << "dropped before its forecast";
        EXPECT_LE(cube.dropped, cube.forecast + 2 * kFrameSeconds + 1e-6) << "dropped later than forecast";
    }
    EXPECT_GT(dropped, 192 + 9) << "zone 1's sides and a row of zone 2 at least";
}

}  // namespace
}  // namespace rf::e2e

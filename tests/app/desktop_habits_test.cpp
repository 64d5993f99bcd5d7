// The desktop habits in the window build, from scripted SDL key events: the steering keys walk the
// farmer through the on-screen joystick as a thumb would, Space and Enter press the shown panel's
// button, R replays a failed level, Esc and P pause and resume, and losing focus pauses; the pause
// button does what Esc does, and nothing pauses over an end panel.

#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "tests/app/window_session_fixture.hpp"

namespace rf::app {
namespace {

// Each test hands run() a script of steps, each pairing a label and a condition with, in most
// cases, an action to take once the condition holds. Actions push keys, clicks, focus loss or a
// resize into the window, and later conditions wait for the effect in the scene, the session or
// the trace. What one step measures reaches the next through locals captured by reference, so the
// order of steps matters. Every script first passes the click-to-play panel, whose one traced
// click is the baseline for later click counts.
class DesktopHabits : public WindowSessionFixture {
protected:
    [[nodiscard]] Vec3 farmer() { return engine().scene().find("/Player")->transform().position(); }
    // Counts trace entries, so it stays true once play has begun, even after a failure. Waiting
    // for a second start needs an exact count, as the replay after the failed panel does.
    [[nodiscard]] bool playing() { return traced("play_started") > 0; }
    // The key is captured by copy because the step runs after this call has returned, when the
    // argument may be gone.
    Step startWith(const std::string& key) {
        return {"the click-to-play panel", [this] { return shown("/Canvas/PanelClickToPlay"); },
                [this, key] { pressNamed(key); }};
    }
};

struct SteeringCase {
    const char* key;
    // A unit vector along one axis, so a dot product with the distance moved gives the units
    // walked in that direction.
    Vec3 way;  // in the world: forward is +z, up the screen
};

// GoogleTest finds this by argument-dependent lookup and prints the key name for a failing case in
// place of raw bytes.
void PrintTo(const SteeringCase& c, std::ostream* out) { *out << c.key; }

// WithParamInterface adds the parameter while keeping the window fixture as the base;
// TestWithParam would bring in a second testing::Test.
class KeyboardSteering : public DesktopHabits, public testing::WithParamInterface<SteeringCase> {};

TEST_P(KeyboardSteering, WalksTheFarmerThroughTheJoystickAndStopsOnRelease) {
    const SteeringCase& c = GetParam();
    Vec3 from;
    Vec3 to;
    double heldSince = 0.0;
    run({startWith("Space"),
         {"play", [this] { return playing(); },
          [&] {
              from = farmer();
              // Engine time, not wall time, so a slow machine still gives the farmer the same half
              // second of walking.
              heldSince = engine().time().time;
              // Only the press is sent here; the key stays down across steps until the matching
              // false below.
              window->pushKeyNamed(c.key, true);
          }},
         {"half a second of walking", [&] { return engine().time().time > heldSince + 0.5; },
          [&] {
              // Read before the key is released, so the distance covers only walking with the key
              // held.
              to = farmer();
              // The keys press the joystick where it is drawn, and push it to the rim.
              const auto* stick = findJoystick(engine().scene(), "Player");
              ASSERT_NE(stick, nullptr);
              EXPECT_TRUE(stick->held());
              EXPECT_GT(stick->handleDistance(), 0.95f);
              window->pushKeyNamed(c.key, false);
          }},
         {"a frame after", [] { return true; },
          [this] {
              EXPECT_FALSE(findJoystick(engine().scene(), "Player")->held()) << "releasing the key lets go";
          }}});
    EXPECT_GT(traced("player_mode", "\"Walking\""), 0);
    const Vec3 moved = to - from;
    // For W the way is (0, 0, 1), so the product is just moved.z; for A it is -moved.x, positive
    // when the farmer goes left.
    EXPECT_GT(dot(moved, c.way), 0.5f) << c.key << " walks the farmer its way";
    // Swapping x and z turns an axis-aligned way by a right angle: (0, 0, 1) becomes (1, 0, 0), so
    // this measures sideways drift. The sign does not matter because of the abs.
    EXPECT_LT(std::abs(dot(moved, Vec3{c.way.z, 0, c.way.x})), 0.3f) << "and not across it";
}

INSTANTIATE_TEST_SUITE_P(ArrowsAndWasd, KeyboardSteering,
                         testing::Values(SteeringCase{"W", {0, 0, 1}}, SteeringCase{"Down", {0, 0, -1}},
                                         SteeringCase{"A", {-1, 0, 0}}, SteeringCase{"Right", {1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(DesktopHabits, EnterStartsPlayFromTheClickToPlayPanel) {
    // The last step has no action: reaching its condition is the whole check.
    run({startWith("Return"), {"play", [this] { return playing(); }}});
    EXPECT_EQ(traced("ui_click", "/Canvas/PanelClickToPlay"), 1);
}

TEST_F(DesktopHabits, RReplaysOnlyAfterAFailure) {
    run({startWith("Space"),
         {"play", [this] { return playing(); },
          [this] {
              // Sent while no failed panel is up; the click count in the next step shows whether
              // it pressed anything.
              press(Key::Restart);  // nothing to replay yet
              // Held until the failed panel appears, since walking sideways off the platform is
              // what ends the level.
              window->pushKeyNamed("D", true);
          }},
         {"the failed panel", [this] { return shownAtFullSize("/Canvas/PanelFailed/ReplayButton"); },
          [this] {
              EXPECT_EQ(traced("ui_click"), 1) << "R during play taps nothing";
              // Let go before replaying, or the held key would still be steering when the level
              // starts again.
              window->pushKeyNamed("D", false);
              pressNamed("R");
          }},
         {"a second start",
          [this] { return traced("ui_click", "ReplayButton") == 1 && traced("level_loaded") == 2; }}});
    EXPECT_GT(traced("level_failed"), 0);
}

TEST_F(DesktopHabits, EscAndPPauseTheGameAndTheResumeButtonOrKeyResumesIt) {
    double pausedAt = 0.0;
    std::uint64_t pausedFrame = 0;
    // Shared by two step makers: paused() sets it to zero and held() counts it up, so every held()
    // must follow a paused().
    int heldFrames = 0;
    auto paused = [&](const char* how) {
        return Step{how, [&] { return session->paused(); },
                    [&] {
                        pausedAt = engine().time().time;
                        pausedFrame = engine().time().frame;
                        heldFrames = 0;
                        EXPECT_TRUE(shown("/Canvas/PanelPaused")) << how;
                    }};
    };
    // A few frames shown while paused: the game's time and frames stand still.
    auto held = [&](std::function<void()> resume) {
        // The condition counts its own evaluations and holds on the fifth. The resume action is
        // captured by copy because the parameter is gone when the step runs.
        return Step{"frames held", [&] { return ++heldFrames == 5; },
                    [&, resume] {
                        // Exact equality is meant, even for a double: a stopped clock keeps the
                        // very same value, and a tolerance could hide a small advance.
                        EXPECT_EQ(engine().time().time, pausedAt);
                        EXPECT_EQ(engine().time().frame, pausedFrame);
                        resume();
                    }};
    };
    auto resumed = [&](const char* how) {
        // Asks for time past pausedAt as well as a cleared pause flag, so a session that says it
        // resumed but runs no frames does not pass.
        return Step{how, [&] { return !session->paused() && engine().time().time > pausedAt; },
                    [&] { EXPECT_FALSE(shown("/Canvas/PanelPaused")); }};
    };
    // Three rounds of pause, hold and resume, each with its own way in and out. The single-frame
    // steps between them let play run before the next pause.
    run({startWith("Space"),
         {"play", [this] { return playing(); }, [this] { pressNamed("Escape"); }},
         paused("Esc pauses"),
         held([this] { clickOn("/Canvas/PanelPaused/ResumeButton"); }),
         resumed("the Resume button resumes"),
         {"a frame", [] { return true; }, [this] { pressNamed("P"); }},
         paused("P pauses"),
         held([this] { pressNamed("P"); }),
         resumed("P resumes"),
         {"a frame", [] { return true; }, [this] { window->pushFocusLost(); }},
         paused("losing focus pauses"),
         held([this] { pressNamed("Space"); }),
         resumed("Space resumes")});
    // The one click is Space on the click-to-play panel. The Resume button was clicked too, yet
    // leaves no ui_click entry.
    EXPECT_EQ(traced("ui_click"), 1) << "no key or click while paused reached the game";
}

TEST_F(DesktopHabits, AClickBesideTheResumeButtonDoesNotResume) {
    run({startWith("Space"),
         {"play", [this] { return playing(); }, [this] { window->pushFocusLost(); }},
         {"paused", [this] { return session->paused(); },
          [this] {
              // Offset along y only, far enough to miss the button while the pause panel is still
              // up.
              click(centreOf("/Canvas/PanelPaused/ResumeButton") + Vec2{0, 200});
          }},
         {"a few frames", [n = 0]() mutable { return ++n == 5; },
          [this] { EXPECT_TRUE(session->paused()) << "a stray tap is no resume"; }}});
}

// A phone has no Esc: the pause button of play pauses like it. Over an end panel nothing pauses,
// neither a key nor losing focus, and the panel's own button goes on.
TEST_F(DesktopHabits, ThePauseButtonPausesPlayAndNothingPausesOverTheFailedPanel) {
    int heldFrames = 0;
    run({startWith("Space"),
         {"play", [this] { return playing() && shown("/Canvas/PauseButton"); },
          [this] { clickOn("/Canvas/PauseButton"); }},
         {"paused by the button", [this] { return session->paused(); },
          [this] { EXPECT_TRUE(shown("/Canvas/PanelPaused")); }},
         {"frames held", [&] { return ++heldFrames == 5; },
          [this] { clickOn("/Canvas/PanelPaused/ResumeButton"); }},
         {"resumed", [this] { return !session->paused(); },
          [this] {
              EXPECT_FALSE(shown("/Canvas/PanelPaused"));
              window->pushKeyNamed("D", true);  // off the side
          }},
         {"the failed panel", [this] { return shownAtFullSize("/Canvas/PanelFailed/ReplayButton"); },
          [this] {
              // The pause button goes away with play, so the key and the focus loss below are the
              // ways left to ask for a pause.
              EXPECT_FALSE(shown("/Canvas/PauseButton"));
              window->pushKeyNamed("D", false);
              pressNamed("Escape");
              // Both requests go in together; the five evaluations that follow give a wrongly
              // accepted one time to show.
              window->pushFocusLost();
          }},
         {"a few frames", [n = 0]() mutable { return ++n == 5; },
          [this] {
              EXPECT_FALSE(session->paused()) << "no pause over an end panel";
              EXPECT_FALSE(shown("/Canvas/PanelPaused"));
              clickOn("/Canvas/PanelFailed/ReplayButton");
          }},
         {"play again", [this] { return traced("play_started") == 2; },
          [this] { EXPECT_TRUE(shown("/Canvas/PauseButton")); }}});
    // Unlike the Resume button, the pause button belongs to the game's own canvas, and its click
    // is traced.
    EXPECT_EQ(traced("ui_click", "PauseButton"), 1);
    EXPECT_EQ(traced("level_failed", "\"cause\":\"fall\""), 1);
}

TEST_F(DesktopHabits, AResizeKeepsTheJoysticksTouchAreaWhereItIsDrawn) {
    // Looked up once in play and reused after the resize, which works as long as no step reloads
    // the scene.
    OnScreenJoystick* stick = nullptr;
    // Reads the drawn position afresh at each call, so after the resize it gives the new place to
    // compare with the touch centre.
    auto drawnAt = [&] {
        const Vec3 p = engine().scene().find("/Canvas/Joystick")->transform().position();
        return Vec2{p.x, p.y};
    };
    run({startWith("Space"),
         {"play", [this] { return playing(); },
          [&] {
              stick = findJoystick(engine().scene(), "Player");
              window->resize(800, 1000);
          }},
         {"the new size", [this] { return window->drawableWidth() == 800; },
          [&] {
              EXPECT_LT(distance(Vec3{stick->centre().x, stick->centre().y, 0}, Vec3{drawnAt().x, drawnAt().y, 0}),
                        0.5f);
              // The canvas keeps its width: 1080 reference units across 800 pixels.
              EXPECT_NEAR(stick->radiusPixels(), stick->radius * 800.0f / 1080.0f, 0.5f);
              // The press goes to where the joystick is now drawn, so it can grab the stick only
              // if the touch area moved along.
              window->pushKeyNamed("Up", true);
          }},
         {"the keys' press", [] { return true; },
          [&] { EXPECT_TRUE(stick->held()) << "a press where the joystick is drawn grabs it"; }}});
}

}  // namespace
}  // namespace rf::app

// `play --autopilot` in the window build, from scripted SDL events: the bot taps to play and
// walks the farmer, its touches are recorded so that the session replays; a touch, a click or a
// key takes over for good, with the bot's finger lifted first; mouse motion and the pause do not,
// and the bot goes on after Resume.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/headless_session.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/scene_file/json_value.hpp"
#include "tests/app/window_session_fixture.hpp"

namespace rf::app {
namespace {

// A recorded pointer line; `type` is empty for frame and screen lines.
struct Recorded {
    std::string type;
    Vec2 at;
};

Recorded pointerOf(const std::string& line) {
    const json::Value v = json::parse(line);
    const std::string type = v.find("type")->asString();
    if (type == "frame" || type == "screen") return {};
    return {type, {static_cast<float>(v.find("x")->asNumber()), static_cast<float>(v.find("y")->asNumber())}};
}

bool isTouch(const Recorded& r) { return r.type.rfind("touch_", 0) == 0; }

class DemoAutopilot : public WindowSessionFixture {
protected:
    void SetUp() override {
        WindowSessionFixture::SetUp();
        options.autopilot = true;
        options.record = (dir / "session.jsonl").string();
    }
    [[nodiscard]] bool joystickHeld() {
        const OnScreenJoystick* stick = findJoystick(engine().scene(), "Player");
        return stick != nullptr && stick->held();
    }
    // The bot has been steering the farmer for a moment.
    Step botWalking(std::function<void()> act) {
        return {"the bot walking the farmer",
                [this] {
                    if (traced("play_started") == 0 || !joystickHeld()) {
                        heldSince_ = -1.0;
                        return false;
                    }
                    if (heldSince_ < 0.0) heldSince_ = engine().time().time;
                    return engine().time().time > heldSince_ + 0.3;
                },
                std::move(act)};
    }
    [[nodiscard]] std::vector<Recorded> recorded() {
        std::vector<Recorded> out;
        for (const std::string& line : readLines(options.record)) out.push_back(pointerOf(line));
        return out;
    }
    [[nodiscard]] long handedBack() { return traced("autopilot", "\"on\":false"); }

private:
    double heldSince_ = -1.0;
};

TEST_F(DemoAutopilot, TheBotTapsToPlayAndWalksAndTheRecordingReplays) {
    options.trace = (dir / "window.trace").string();
    double walkingAt = 0.0;
    run({{"play and walking",
          [this] { return traced("play_started") > 0 && traced("player_mode", "\"Walking\"") > 0; },
          [&] { walkingAt = engine().time().time; }},
         {"a second of play", [&] { return engine().time().time > walkingAt + 1.0; }}});
    EXPECT_LT(walkingAt, 4.0) << "the bot taps to play and walks within a few seconds";
    EXPECT_EQ(traced("ui_click", "/Canvas/PanelClickToPlay"), 1);
    EXPECT_EQ(traced("autopilot", "\"on\":true"), 1);
    EXPECT_EQ(handedBack(), 0);
    EXPECT_TRUE(session->demoOn());
    session.reset();  // the trace and the recording are complete

    Options replay;
    replay.command = Command::Sim;
    replay.input = options.record;
    replay.dataDir = options.dataDir;
    replay.trace = (dir / "replay.trace").string();
    {
        HeadlessSession headless(replay);
        while (headless.step()) {
        }
    }
    std::vector<std::string> windowTrace = readLines(options.trace);
    ASSERT_FALSE(windowTrace.empty());
    EXPECT_NE(windowTrace.front().find("\"type\":\"autopilot\""), std::string::npos)
        << "the trace begins with the bot";
    std::erase_if(windowTrace,
                  [](const std::string& l) { return l.find("\"type\":\"autopilot\"") != std::string::npos; });
    EXPECT_EQ(windowTrace, readLines(replay.trace)) << "the bot's touches replay as a finger's";
}

// The player's finger, in 0…1 of the window from its top left.
constexpr float kFingerX = 0.3f;
constexpr float kFingerY = 0.6f;

struct TakeOver {
    const char* name;
    std::function<void(Window&)> press;
    std::function<void(Window&)> release;
    bool touches = false;  // then the touches after the hand-back are the player's finger's, at kFingerX
};

void PrintTo(const TakeOver& c, std::ostream* out) { *out << c.name; }

class TakingOver : public DemoAutopilot, public testing::WithParamInterface<TakeOver> {};

TEST_P(TakingOver, HandsControlBackForGoodWithTheBotsFingerLiftedFirst) {
    const TakeOver& c = GetParam();
    std::size_t before = 0;
    double releasedAt = 0.0;
    int frames = 0;
    run({botWalking([&] {
             before = readLines(options.record).size();
             c.press(*window);
         }),
         {"control handed back", [this] { return handedBack() > 0; }, [this] { EXPECT_FALSE(session->demoOn()); }},
         {"the player's press held a while", [&] { return ++frames == 30; },
          [&] {
              c.release(*window);
              releasedAt = engine().time().time;
          }},
         // Long enough that a bot still thinking would have turned the farmer towards its next aim.
         {"seconds after", [&] { return engine().time().time > releasedAt + 3.0; },
          [this] { EXPECT_FALSE(joystickHeld()) << "nobody steers"; }}});
    EXPECT_EQ(handedBack(), 1);
    session.reset();

    const std::vector<Recorded> lines = recorded();
    ASSERT_LT(before, lines.size());
    // The bot's last touch before the press: its finger was down there.
    const Recorded* botLast = nullptr;
    for (std::size_t i = 0; i < before; ++i) {
        if (isTouch(lines[i])) botLast = &lines[i];
    }
    ASSERT_NE(botLast, nullptr);
    ASSERT_NE(botLast->type, "touch_ended") << "the bot was steering";

    std::vector<Recorded> after;
    for (std::size_t i = before; i < lines.size(); ++i) {
        if (!lines[i].type.empty()) after.push_back(lines[i]);
    }
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().type, "touch_ended") << "the bot's finger lifts before the player's press arrives";
    EXPECT_EQ(after.front().at, botLast->at) << "where it was";
    const float fingerX = kFingerX * static_cast<float>(window->drawableWidth());
    for (std::size_t i = 1; i < after.size(); ++i) {
        if (!isTouch(after[i])) continue;
        EXPECT_TRUE(c.touches) << "a touch after the hand-back that is not the player's: " << after[i].type;
        EXPECT_EQ(after[i].at.x, fingerX) << "only the player's finger touches after the hand-back";
    }
}

INSTANTIATE_TEST_SUITE_P(
    TouchClickOrKey, TakingOver,
    testing::Values(
        // A drag, so that the farmer moves and a bot still thinking would re-aim.
        TakeOver{"Finger",
                 [](Window& w) {
                     w.pushFinger(TouchPhase::Began, kFingerX, kFingerY);
                     w.pushFinger(TouchPhase::Moved, kFingerX, kFingerY - 0.05f);
                 },
                 [](Window& w) { w.pushFinger(TouchPhase::Ended, kFingerX, kFingerY - 0.05f); }, true},
        TakeOver{"Click",
                 [](Window& w) {
                     w.pushMouseButton(true, 100, 300);
                     w.pushMouseButton(false, 100, 300);
                 },
                 [](Window&) {}},
        // A key the game does not know is a press all the same.
        TakeOver{"KeyQ", [](Window& w) { w.pushKeyNamed("Q", true); },
                 [](Window& w) { w.pushKeyNamed("Q", false); }},
        // A steering key takes over and steers (with the mouse, as the keys do).
        TakeOver{"KeyW", [](Window& w) { w.pushKeyNamed("W", true); },
                 [](Window& w) { w.pushKeyNamed("W", false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DemoAutopilot, MouseMotionAndThePauseLeaveTheBotPlaying) {
    double pausedAt = 0.0;
    std::size_t linesWhenPaused = 0;
    int heldFrames = 0;
    auto paused = [&](const char* how) {
        return Step{how, [this] { return session->paused(); },
                    [&] {
                        pausedAt = engine().time().time;
                        linesWhenPaused = readLines(options.record).size();
                        heldFrames = 0;
                    }};
    };
    auto held = [&](std::function<void()> resume) {
        return Step{"frames held", [&] { return ++heldFrames == 5; },
                    [&, resume] {
                        EXPECT_EQ(readLines(options.record).size(), linesWhenPaused)
                            << "the bot is still while paused";
                        resume();
                    }};
    };
    // The bot touches again after the pause, with its own events.
    auto goesOn = [&](const char* how, std::function<void()> then) {
        return Step{how,
                    [&] {
                        if (session->paused()) return false;
                        const std::vector<Recorded> lines = recorded();
                        for (std::size_t i = linesWhenPaused; i < lines.size(); ++i) {
                            if (isTouch(lines[i])) return true;
                        }
                        return false;
                    },
                    [this, then] {
                        EXPECT_TRUE(session->demoOn());
                        then();
                    }};
    };
    run({botWalking([this] { window->pushMouseMotion(200, 400); }),
         {"a few frames", [n = 0]() mutable { return ++n == 5; }, [this] { pressNamed("Escape"); }},
         paused("Esc pauses"),
         held([this] { clickOn("/Canvas/PanelPaused/ResumeButton"); }),
         goesOn("the bot goes on after the Resume button", [this] { window->pushFocusLost(); }),
         paused("losing focus pauses"),
         held([this] { pressNamed("P"); }),
         goesOn("the bot goes on after P", [] {})});
    EXPECT_EQ(handedBack(), 0) << "neither motion nor the pause nor its Resume takes over";
}

}  // namespace
}  // namespace rf::app

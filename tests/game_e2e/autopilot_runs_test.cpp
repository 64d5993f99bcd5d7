// The bot's models against whole runs of the real game scene: a model that drifts from the game
// makes the bot lose. The hazards' forecast follows the real saws and hammers, also from a wrong
// start.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "game/actors/hammer_rotate.hpp"
#include "game/autopilot/field_view.hpp"
#include "game/autopilot/hazard_forecast.hpp"
#include "game/levels/level_loader.hpp"
#include "tests/game_e2e/game_session.hpp"

namespace rf::e2e {
namespace {

using game::autopilot::FieldView;
using game::autopilot::HazardForecast;

constexpr std::string_view kTapToPlay = R"({"t": 1.0, "type": "tap", "x": 540, "y": 1170})";

game::LevelLoader& loaderOf(GameSession& session) {
    return *session.object("/GameScripts").getComponent<game::LevelLoader>();
}

// Where a hammer's head comes down: a cell to the left of its pivot.
Vec2 strikeSpot(const HazardForecast::Hammer& hammer) { return hammer.at - Vec2{2.0f, 0.0f}; }

// How far the hammer's pivot has turned from rest, in degrees.
float swing(const HazardForecast::Hammer& hammer) {
    return angleBetween(hammer.pivot->transform().rotation(),
                        Quat::euler(game::HammerRotate::kRestAngles));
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
            SCOPED_TRACE("hammer " + std::to_string(h) + " at " + std::to_string(s.t - begin) +
                         " s");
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

INSTANTIATE_TEST_SUITE_P(
    Starts, HazardPhase,
    testing::Values(PhaseCase{"AsTheBotStartsIt", 0.0}, PhaseCase{"HalfASecondEarly", -0.5},
                    PhaseCase{"AThirdOfASecondLate", 0.35}, PhaseCase{"ASecondAndAHalfLate", 1.5},
                    PhaseCase{"ASecondAndAHalfEarly", -1.5}),
    [](const testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf::e2e

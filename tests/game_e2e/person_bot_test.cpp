// The bot with a person's limits plays the real game from what the screen shows: each frame the
// test asks the camera, as the bot's eye does, whether the baddie's centre is on the screen clear
// of the interface. The bot knows nothing of the baddie before it has been seen for a reaction
// time (the first knowledge comes then), nothing once it has been out of view for longer
// than the memory holds it; so nothing it steers by comes from off the screen. The expert, for
// contrast, knows the baddie out of view. Sent at the farmer from outside a narrowed view, the
// baddie makes the novice's finger move only a reaction after it came into view; the expert steps
// aside before it is seen. The same seed plays the same run.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/asset_paths.hpp"
#include "app/game_runtime.hpp"
#include "app/level_option.hpp"
#include "engine/camera/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/autopilot/autopilot.hpp"
#include "game/autopilot/skill.hpp"
#include "game/guide/baddie_pointer.hpp"
#include "game/guide/screen_view.hpp"
#include "game/levels/level_loader.hpp"
#include "game/player/player_controller.hpp"
#include "tests/game_e2e/game_session.hpp"

namespace rf::e2e {
namespace {

using game::autopilot::Skill;

constexpr double kGiveUpAt = 120.0;

struct Frame {
    double t = 0.0;
    bool seen = false;
    std::optional<Vec2> believed;
};

struct PlayedRun {
    std::vector<Frame> frames;
    std::vector<std::string> trace;
};

PlayedRun play(const Skill& skill, int level, std::uint64_t seed) {
    app::RuntimeSettings settings;
    settings.seed = seed;
    app::GameRuntime runtime(settings);
    Engine& engine = runtime.engine();
    engine.trace().keepInMemory();
    runtime.loadScene(app::defaultScenePath());
    game::autopilot::Autopilot bot(engine, skill, seed);
    bot.setScreen(settings.screenWidth, settings.screenHeight);
    bot.setPlaysOn(false);
    const auto& loader = *engine.scene().find("/GameScripts")->getComponent<game::LevelLoader>();
    const auto& camera = *engine.scene().find("/CameraRig/MainCamera")->getComponent<Camera>();
    PlayedRun run;
    while (engine.time().time < kGiveUpAt && bot.doing() != "done") {
        const SceneObject* baddie = game::levelBaddie(loader);
        Frame frame;
        frame.t = engine.time().time;
        frame.seen = baddie != nullptr && game::seenOnScreen(engine, camera, game::bodyCentre(*baddie));
        for (const game::autopilot::TouchEvent& touch : bot.think()) {
            runtime.pointer().queueTouch(touch.phase, touch.position.x, touch.position.y);
        }
        frame.believed = bot.baddieBelievedAt();
        run.frames.push_back(frame);
        engine.frame(kFrameSeconds);
        if (engine.time().frame == 1 && level != 1) {
            EXPECT_TRUE(app::applyLevel(engine, level));
        }
    }
    run.trace = engine.trace().lines();
    return run;
}

struct Case {
    const Skill* skill;
    int level;
    std::uint64_t seed;
};

class PersonBot : public testing::TestWithParam<Case> {};

TEST_P(PersonBot, KnowsTheBaddieOnlyFromWhatTheScreenShowedAReactionAgo) {
    const auto [skill, level, seed] = GetParam();
    const PlayedRun run = play(*skill, level, seed);
    const double reaction = skill->reactionSeconds;
    const double memory = skill->memorySeconds;
    std::optional<double> firstSeen;
    std::optional<double> firstKnown;
    int unseenButKnown = 0;
    for (std::size_t i = 0; i < run.frames.size(); ++i) {
        const Frame& frame = run.frames[i];
        if (frame.seen && !firstSeen) firstSeen = frame.t;
        if (frame.believed && !firstKnown) firstKnown = frame.t;
        if (!frame.believed) continue;
        if (!frame.seen) ++unseenButKnown;
        // The latest sight that the reaction lets reach the plan, and whether it then left view.
        std::optional<double> lastSeen;
        bool leftSince = false;
        for (std::size_t j = 0; j <= i && run.frames[j].t <= frame.t - reaction + 1e-9; ++j) {
            if (run.frames[j].seen) {
                lastSeen = run.frames[j].t;
                leftSince = false;
            } else if (lastSeen) {
                leftSince = true;
            }
        }
        ASSERT_TRUE(lastSeen) << "at " << frame.t << " s the bot knows a baddie it has not seen a reaction ago";
        if (leftSince) {
            EXPECT_LE(frame.t - *lastSeen, reaction + memory + kOneFrame)
                << "at " << frame.t << " s the bot still knows a baddie out of view since " << *lastSeen << " s";
        }
    }
    ASSERT_TRUE(firstSeen && firstKnown);
    // Never sooner; a frame or two later where the bot's view of a new level is read a frame late.
    EXPECT_GE(*firstKnown - *firstSeen, reaction - 1e-9);
    EXPECT_LE(*firstKnown - *firstSeen, reaction + 2.0 * kOneFrame);
    // The run had the baddie out of view while known (remembered), else the test saw little.
    EXPECT_GT(unseenButKnown, 0);
}

TEST_P(PersonBot, TheSameSeedPlaysTheSameRun) {
    const auto [skill, level, seed] = GetParam();
    EXPECT_EQ(play(*skill, level, seed).trace, play(*skill, level, seed).trace);
}

INSTANTIATE_TEST_SUITE_P(Skills, PersonBot,
                         testing::Values(Case{&game::autopilot::noviceSkill(), 1, 1},
                                         Case{&game::autopilot::casualSkill(), 3, 2}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.skill->name) + "Level" +
                                    std::to_string(info.param.level);
                         });

TEST(PersonBot, TheExpertKnowsTheBaddieOutOfView) {
    const PlayedRun run = play(game::autopilot::expertSkill(), 1, 1);
    int unseenKnown = 0;
    for (const Frame& frame : run.frames) unseenKnown += frame.believed && !frame.seen ? 1 : 0;
    EXPECT_GT(unseenKnown, 0);
}

}  // namespace
}  // namespace rf::e2e

namespace rf::e2e {
namespace {

// The view narrowed to a slit around the farmer, and the baddie sent at it across the pasture, from
// outside the slit, once the bot stands still by a side of the pasture on zone 2.
constexpr float kNarrowView = 20.0f;  // degrees, from 60: about 3 units each side of the farmer
constexpr float kBySide = 3.0f;
constexpr float kSentFromX = 5.5f;  // by the other side, inside its rail
constexpr float kSentSpeed = 3.0f;
constexpr int kStillFrames = 30;
constexpr double kWatchFor = 3.0;

struct Ambush {
    std::optional<double> sentAt;
    std::optional<double> firstSeen;
    std::optional<double> firstMove;  // the finger's first event after the baddie was sent
};

Ambush ambush(const Skill& skill) {
    app::RuntimeSettings settings;
    app::GameRuntime runtime(settings);
    Engine& engine = runtime.engine();
    engine.trace().keepInMemory();
    runtime.loadScene(app::defaultScenePath());
    game::autopilot::Autopilot bot(engine, skill, settings.seed);
    bot.setScreen(settings.screenWidth, settings.screenHeight);
    bot.setPlaysOn(false);
    const auto& farmer = *engine.scene().find("/Player")->getComponent<game::PlayerController>();
    const auto& loader = *engine.scene().find("/GameScripts")->getComponent<game::LevelLoader>();
    auto& camera = *engine.scene().find("/CameraRig/MainCamera")->getComponent<Camera>();
    Ambush seen;
    int still = 0;
    while (engine.time().time < kGiveUpAt && bot.doing() != "done") {
        const double now = engine.time().time;
        SceneObject* baddie = const_cast<SceneObject*>(game::levelBaddie(loader));
        const Vec3 at = farmer.transform().position();
        if (!seen.sentAt && still >= kStillFrames && std::abs(at.x) >= kBySide && baddie != nullptr) {
            const float side = at.x < 0.0f ? 1.0f : -1.0f;  // where the baddie comes from
            const Vec3 from = baddie->transform().position();
            baddie->transform().setPosition({side * kSentFromX, from.y, at.z});
            baddie->getComponent<RigidBody>()->setVelocity({-side * kSentSpeed, 0.0f, 0.0f});
            camera.fieldOfView = kNarrowView;
            seen.sentAt = now;
        }
        if (seen.sentAt && !seen.firstSeen && baddie != nullptr &&
            game::seenOnScreen(engine, camera, game::bodyCentre(*baddie))) {
            seen.firstSeen = now;
        }
        const std::vector<game::autopilot::TouchEvent> touches = bot.think();
        still = touches.empty() && farmer.reachedZone2() ? still + 1 : 0;
        if (seen.sentAt && !seen.firstMove && !touches.empty()) seen.firstMove = now;
        for (const game::autopilot::TouchEvent& touch : touches) {
            runtime.pointer().queueTouch(touch.phase, touch.position.x, touch.position.y);
        }
        engine.frame(kFrameSeconds);
        if (seen.sentAt && now > *seen.sentAt + kWatchFor) break;
    }
    return seen;
}

TEST(PersonBot, TheNoviceStepsAsideFromTheBaddieOnlyAReactionAfterItComesIntoView) {
    const Ambush novice = ambush(game::autopilot::noviceSkill());
    ASSERT_TRUE(novice.sentAt);
    ASSERT_TRUE(novice.firstSeen) << "the baddie never came into view";
    EXPECT_GT(*novice.firstSeen, *novice.sentAt);
    ASSERT_TRUE(novice.firstMove) << "the novice never stepped aside";
    EXPECT_GE(*novice.firstMove, *novice.firstSeen + game::autopilot::noviceSkill().reactionSeconds - 1e-9);
    const Ambush expert = ambush(game::autopilot::expertSkill());
    ASSERT_TRUE(expert.sentAt && expert.firstSeen && expert.firstMove);
    EXPECT_LT(*expert.firstMove, *expert.firstSeen) << "the expert, who sees off the screen, steps aside first";
}

}  // namespace
}  // namespace rf::e2e

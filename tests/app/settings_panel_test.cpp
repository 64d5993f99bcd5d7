// The settings panel in the window build: the gear on the click-to-play panel opens it without
// starting play, and the gear on the pause panel opens it over the frozen game, where its
// switches work although no game frame runs; resuming closes it.

#include "engine/audio/audio.hpp"
#include "game/flow/global_state_manager.hpp"
#include "tests/app/window_session_fixture.hpp"

namespace rf::app {
namespace {

constexpr const char* kSettings = "/Canvas/PanelSettings";

class SettingsPanelInTheWindow : public WindowSessionFixture {
protected:
    [[nodiscard]] bool musicOn() { return engine().subsystem<Audio>()->musicOn(); }
    [[nodiscard]] bool playing() { return traced("play_started") > 0; }
    // A few frames of the loop, with the game held or not.
    static Step frames(const char* what, std::function<void()> act) {
        return {what, [n = 0]() mutable { return ++n == 5; }, std::move(act)};
    }
};

TEST_F(SettingsPanelInTheWindow, TheGearOnTheClickToPlayPanelOpensItWithoutStartingPlay) {
    run({{"the click-to-play panel", [this] { return shown("/Canvas/PanelClickToPlay"); },
          [this] { clickOn("/Canvas/PanelClickToPlay/SettingsGear"); }},
         {"the settings", [this] { return shown(kSettings); },
          [this] { clickOn("/Canvas/PanelSettings/MusicSwitch"); }},
         frames("music off",
                [this] {
                    EXPECT_FALSE(musicOn());
                    clickOn("/Canvas/PanelSettings/DoneButton");
                }),
         frames("closed", [this] {
             EXPECT_FALSE(shown(kSettings));
             EXPECT_TRUE(shown("/Canvas/PanelClickToPlay"));
         })});
    EXPECT_FALSE(playing()) << "a tap on the gear or the panel is no tap to play";
    EXPECT_FALSE(game::GlobalStateManager::Instance().GetMusic());
}

TEST_F(SettingsPanelInTheWindow, OverThePauseItsSwitchesWorkAndResumingClosesIt) {
    double pausedAt = 0.0;
    run({{"the click-to-play panel", [this] { return shown("/Canvas/PanelClickToPlay"); },
          [this] { pressNamed("Space"); }},
         {"play", [this] { return playing(); }, [this] { pressNamed("Escape"); }},
         {"paused", [this] { return session->paused(); },
          [&] {
              pausedAt = engine().time().time;
              clickOn("/Canvas/PanelPaused/SettingsGear");
          }},
         frames("the settings over the pause",
                [this] {
                    EXPECT_TRUE(shown(kSettings));
                    EXPECT_TRUE(musicOn());
                    clickOn("/Canvas/PanelSettings/MusicSwitch");
                }),
         frames("music off while paused",
                [&] {
                    EXPECT_FALSE(musicOn());
                    EXPECT_EQ(engine().time().time, pausedAt) << "the game stays frozen";
                    // Under the settings panel: the Resume button is covered.
                    clickOn("/Canvas/PanelPaused/ResumeButton");
                }),
         frames("still paused",
                [this] {
                    EXPECT_TRUE(session->paused());
                    pressNamed("Escape");
                }),
         {"resumed", [this] { return !session->paused(); },
          [this] {
              EXPECT_FALSE(shown(kSettings));
              EXPECT_FALSE(shown("/Canvas/PanelPaused"));
          }}});
    EXPECT_FALSE(game::GlobalStateManager::Instance().GetMusic());
}

}  // namespace
}  // namespace rf::app

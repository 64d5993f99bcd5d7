#include "game/flow/game_manager.hpp"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/log.hpp"
#include "engine/core/operations.hpp"
#include "engine/core/platform_services.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/fx/feedback_player.hpp"
#include "engine/services/app_services.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/actors/particle_ring_effects.hpp"
#include "game/flow/game_sounds.hpp"
#include "game/flow/global_state_manager.hpp"
#include "game/flow/particle_group.hpp"
#include "game/flow/player_choices.hpp"
#include "game/levels/level_loader.hpp"

namespace rf::game {

void GameManager::describe(FieldVisitor& fields) {
    field(fields, "level", level, FieldRule::required());
    // The end-of-level sequences and the money update need theirs; the others are tested first.
    field(fields, "panelCleared", panelCleared);
    field(fields, "panelFailed", panelFailed, FieldRule::required());
    field(fields, "panelClickToPlay", panelClickToPlay);
    field(fields, "panelDebugHand", panelDebugHand, FieldRule::required());
    field(fields, "tmpMoney", tmpMoney, FieldRule::required());
    field(fields, "goParticlesOnce", goParticlesOnce);
    field(fields, "goParticlesStartStop", goParticlesStartStop);
    field(fields, "effectsLevelClear", effectsLevelClear);
    field(fields, "tmpCurLevel", tmpCurLevel);
    field(fields, "goLevelMoneyBackground", goLevelMoneyBackground, FieldRule::required());
    field(fields, "ringEffects", ringEffects, FieldRule::required());
    field(fields, "goPauseButton", goPauseButton);
    field(fields, "ShowCPIHand", ShowCPIHand);
    field(fields, "FreezeControls", FreezeControls);
    field(fields, "GameOver", GameOver);
    fields.visitConsistency([this]() -> std::string {
        if (!panelCleared || effectsLevelClear) return "";
        return "GameManager needs \"effectsLevelClear\" to play while \"panelCleared\" shows";
    });
}

void GameManager::describeOperations(OperationList& operations) {
    operations.add("PlayClicked", [this] { PlayClicked(); });
    operations.add("PlayNextLevel", [this] { PlayNextLevel(); });
    operations.add("RePlayClicked", [this] { RePlayClicked(); });
    operations.add("TapDebugZone", [this] { TapDebugZone(); });
    operations.add("PauseClicked", [this] { PauseClicked(); });
    operations.add("DEBUG_RESET", [this] { DEBUG_RESET(); });
    operations.add("DEBUGHapticScene", [this] { DEBUGHapticScene(); });
    operations.add("DEBUGHapticClipsScene", [this] { DEBUGHapticClipsScene(); });
}

// Whatever the scene file says, the persisted state is the process's one.
void GameManager::onCreate() { state = &GlobalStateManager::Instance(); }

void GameManager::onFirstFrame() {
    PlatformServices::current().setSleepTimeout(SleepTimeout::NeverSleep);
    // Every launch starts from level 1 with no money.
    persisted().ResetSettingsToDefault();
    // The player's own music, sound and haptics choices outlive that reset.
    restorePlayerChoices(engine(), persisted());
    startServices();
    lastLevel = 1;
    writeLevelLabel();
    if (tmpMoney) tmpMoney->setText(std::to_string(persisted().CurrentMoney()));
    assert(level && "the game manager has no level loader");
    level->LoadLevel(lastLevel);
    if (panelClickToPlay) showPanel(*panelClickToPlay);
    if (goPauseButton) goPauseButton->setActive(false);
    RefreshUINumbers();
}

void GameManager::startServices() {
    try {
        tweens(engine()).reserve(kReservedTweens, kReservedSequences);
        // An engine without device services (a test rig) has nothing to start.
        if (auto* services = engine().subsystem<AppServices>()) {
            services->analytics().initialise();
            services->social().initialise();
        }
    } catch (const std::exception& error) {
        // The game plays the same without them.
        log::warn("start-up services skipped: ", error.what());
    } catch (...) {
        log::warn("start-up services skipped after an unknown error");
    }
}

void GameManager::PlayClicked() {
    // GameOver stays true through the start, so LevelStarting is what turns away a second press
    // before play begins.
    if (!GameOver || LevelStarting) return;
    LevelStarting = true;
    playSound(engine(), GameSound::ButtonTap);
    if (panelClickToPlay) hidePanel(*panelClickToPlay);
    startSequence(StartLevel(true));
}

// The number goes up before PlayClicked's test, so it goes up even when that test declines.
void GameManager::PlayNextLevel() {
    ++lastLevel;
    PlayClicked();
}

// No test of the flags: the failed panel's button restarts the same level at once.
void GameManager::RePlayClicked() {
    playSound(engine(), GameSound::ButtonTap);
    startSequence(StartLevel(true));
}

void GameManager::LevelCompleted() {
    if (GameOver) return;
    FreezeControls = true;
    GameOver = true;
    if (goPauseButton) goPauseButton->setActive(false);
    (void)persisted().CurrentLevelCompleted();
    engine().trace().event("level_cleared").field("level", lastLevel).field("coins", levelCoins());
    playSound(engine(), GameSound::LevelCleared);
    startSequence(LevelCompleteAsync());
}

void GameManager::LevelFailed(FailureCause cause) {
    if (GameOver) return;
    FreezeControls = true;
    GameOver = true;
    if (goPauseButton) goPauseButton->setActive(false);
    engine().trace().event("level_failed").field("level", lastLevel).field("cause", wordsFor(cause).traceName);
    startSequence(LevelFailedAsync(cause));
}

int GameManager::levelCoins() const { return std::max(0, persisted().CurrentMoney() - moneyAtPlayStart); }

void GameManager::CollectMoney(int amount) { startSequence(UpdateMoneyTotalAnim(amount)); }

void GameManager::RefreshUINumbers() {
    // Writes the persisted total at once, without the pulse that CollectMoney's sequence gives.
    if (tmpMoney) tmpMoney->setText(std::to_string(persisted().CurrentMoney()));
}

void GameManager::StartLevelPlaying() {
    if (panelClickToPlay) hidePanel(*panelClickToPlay);
    LevelStarting = false;
    FreezeControls = false;
    GameOver = false;
    moneyAtPlayStart = persisted().CurrentMoney();
    if (goPauseButton) goPauseButton->setActive(true);
    engine().trace().event("play_started").field("level", lastLevel);
    assert(level && "the game manager has no level loader");
    level->StartLevel1();
}

void GameManager::StopPlayParticles() {
    if (goParticlesStartStop) stopAndClearParticleGroup(*goParticlesStartStop);
}

void GameManager::TapDebugZone() {
    ++debugTaps;
    // Taps 1 to 5 return here; the 6th makes the count 6, toggles the panel and starts again from
    // 0, so the next toggle takes six more.
    if (debugTaps <= kDebugTapsPerToggle) return;
    debugTaps = 0;
    ShowCPIHand = !ShowCPIHand;
    assert(panelDebugHand && "the debug tap zone needs the hand panel");
    if (ShowCPIHand) {
        showPanel(*panelDebugHand);
    } else {
        hidePanel(*panelDebugHand);
    }
}

// Only while a level is played; the request is answered after this frame (the headless game has
// no pause and lets it be).
void GameManager::PauseClicked() {
    if (GameOver) return;
    playSound(engine(), GameSound::ButtonTap);
    PlatformServices::current().requestPause();
}

// Leaves the texts alone: the money shown stays stale until the next refresh. The audio keeps
// its own copy of the music and sound switches, which the reset turns on: it is told, so that
// what is heard is what the state says. The player's stored choices stay for the next launch.
void GameManager::DEBUG_RESET() {
    persisted().ResetSettingsToDefault();
    // The reset also covers the sound and music switches, and the audio follows them only when
    // told.
    applySoundSwitches(engine(), persisted());
}

void GameManager::DEBUGHapticScene() { PlatformServices::current().requestSceneSwitch(kHapticSceneBuildNumber); }

void GameManager::DEBUGHapticClipsScene() {
    PlatformServices::current().requestSceneSwitch(kHapticClipsSceneBuildNumber);
}

void GameManager::SetStartingLevel(int levelNumber) {
    assert(started() && "start-up would put the level back to 1");
    assert(levelNumber >= 1 && "level numbers start at 1");
    lastLevel = levelNumber;
    writeLevelLabel();
}

void GameManager::writeLevelLabel() {
    if (tmpCurLevel) tmpCurLevel->setText("LEVEL " + std::to_string(lastLevel));
}

void GameManager::showPanel(SceneObject& panel) {
    // Traced before the switch, while activeSelf still shows the old state, so showing a visible
    // panel leaves no event.
    if (!panel.activeSelf()) engine().trace().event("panel_shown").field("object", panel.name());
    panel.setActive(true);
}

void GameManager::hidePanel(SceneObject& panel) {
    if (panel.activeSelf()) engine().trace().event("panel_hidden").field("object", panel.name());
    panel.setActive(false);
}

GlobalStateManager& GameManager::persisted() const {
    assert(state != nullptr && "the persisted state is taken at creation");
    return *state;
}

}  // namespace rf::game

#pragma once
// The game manager on "/GameScripts": starts the game, answers the play, next-level and replay
// buttons, turns level outcomes into the cleared and failed screens, and holds the play flags
// that every other component reads.
//
// Play state, as the flags show it:
//   waiting for play  GameOver, FreezeControls                  click-to-play panel
//   starting          GameOver, FreezeControls, LevelStarting   (ended panel until the load)
//   playing           none (a mishap may set FreezeControls)
//   ended             GameOver, FreezeControls                  cleared or failed panel
// Only the first outcome report after play begins counts: GameOver turns every later one away.

#include <cstdint>
#include <string_view>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/sequence.hpp"
#include "game/flow/failure_cause.hpp"

namespace rf {
class SceneObject;
class UiText;
class FeedbackPlayer;
}  // namespace rf

namespace rf::game {

class GlobalStateManager;
class LevelLoader;
class ParticleRingEffects;

class GameManager : public ComponentOf<GameManager> {
public:
    static constexpr std::string_view kTypeName = "GameManager";

    // Start-up room in the tween library, for the busiest moment of a level.
    static constexpr int kReservedTweens = 500;
    static constexpr int kReservedSequences = 50;
    // Build numbers of the two haptics test scenes.
    static constexpr int kHapticSceneBuildNumber = 1;
    static constexpr int kHapticClipsSceneBuildNumber = 2;
    // The hidden debug zone toggles the hand panel on every tap after this many.
    static constexpr int kDebugTapsPerToggle = 5;

    // Button handlers, bound by name in the scene file.
    void PlayClicked();
    void PlayNextLevel();
    void RePlayClicked();
    void TapDebugZone();
    // The pause button: the window or page holds the game and shows the pause panel.
    void PauseClicked();
    void DEBUG_RESET();
    void DEBUGHapticScene();
    void DEBUGHapticClipsScene();

    // Outcome reports: only the first after play begins counts. A failure names its cause.
    void LevelCompleted();
    void LevelFailed(FailureCause cause);
    // A money pickup's award; the display pulses even for 0.
    void CollectMoney(int amount);

    void RefreshUINumbers();
    // The end of the level-start sequence: play begins and zone 1 starts crumbling.
    void StartLevelPlaying();
    void StopPlayParticles();

    // The simulator's `--level N`: plays level N (1 or more) from the next start on. Call it
    // after the first frame, which starts every launch at level 1.
    void SetStartingLevel(int levelNumber);

    [[nodiscard]] int lastLevelForTests() const { return lastLevel; }
    [[nodiscard]] bool levelStartingForTests() const { return LevelStarting; }
    [[nodiscard]] int debugTapsForTests() const { return debugTaps; }

    void describe(FieldVisitor& fields) override;
    void describeOperations(OperationList& operations) override;

    // Fields in declaration order.
    GlobalStateManager* state = nullptr;  // the process-wide persisted state, set at creation
    Ref<LevelLoader> level;
    Ref<SceneObject> panelCleared;
    Ref<SceneObject> panelFailed;
    Ref<SceneObject> panelClickToPlay;
    Ref<SceneObject> panelDebugHand;
    Ref<UiText> tmpMoney;
    Ref<SceneObject> goParticlesOnce;
    Ref<SceneObject> goParticlesStartStop;
    Ref<FeedbackPlayer> effectsLevelClear;
    Ref<UiText> tmpCurLevel;
    Ref<SceneObject> goLevelMoneyBackground;
    Ref<ParticleRingEffects> ringEffects;
    Ref<SceneObject> goPauseButton;  // shown only while a level is played
    bool ShowCPIHand = false;
    bool FreezeControls = true;
    bool GameOver = true;

protected:
    void onCreate() override;
    void onFirstFrame() override;

private:
    // The level-start pair, the two end-of-level screens and the money pulse
    // (level_transitions.cpp).
    Sequence StartLevel(bool autoPlay);
    Sequence StartLevelAfterAdvert(bool autoPlay);
    Sequence LevelCompleteAsync();
    Sequence LevelFailedAsync(FailureCause cause);
    Sequence UpdateMoneyTotalAnim(int stars);

    // Reserves the tweens and starts the device services; an error of any of them skips the
    // rest and start-up goes on without them.
    void startServices();
    void writeLevelLabel();
    // Shows or hides a panel and traces the change.
    void showPanel(SceneObject& panel);
    void hidePanel(SceneObject& panel);
    [[nodiscard]] GlobalStateManager& persisted() const;
    // The money picked up since play began (none after a debug reset of the total).
    [[nodiscard]] int levelCoins() const;

    bool LevelStarting = false;
    int lastLevel = 1;
    int debugTaps = 0;
    // The total when play began: a clear pays what was picked up since.
    int moneyAtPlayStart = 0;

    // The money text's colour outside a pulse. Overlapping pulses must all put this one back,
    // not the green of the pulse that was running when they began.
    int moneyPulsesRunning = 0;
    Color32 moneyRestingColour{};
};

}  // namespace rf::game

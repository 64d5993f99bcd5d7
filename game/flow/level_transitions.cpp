// The game manager's timed sequences: starting a level, the cleared and failed screens, and the
// money pulse. Times in the comments are seconds of game time after the sequence began.

#include <cassert>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/fx/feedback_player.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/actors/particle_ring_effects.hpp"
#include "game/flow/cleared_panel.hpp"
#include "game/flow/failed_panel.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_sounds.hpp"
#include "game/flow/global_state_manager.hpp"
#include "game/flow/particle_group.hpp"
#include "game/levels/level_loader.hpp"

namespace rf::game {
namespace {

// Panels grow into view from this scale with a bounce.
constexpr float kPanelStartScale = 0.2f;
constexpr float kPanelGrowSeconds = 0.5f;
constexpr float kMoneyPulseScale = 1.2f;
constexpr float kMoneyPulseGrowSeconds = 0.2f;
constexpr float kMoneyPulseShrinkSeconds = 0.05f;
constexpr Color kMoneyGainColour{0.0f, 1.0f, 0.0f, 1.0f};

// Counts a running money pulse for as long as its sequence lives, even one ended early with its
// object.
class PulseCount {
public:
    explicit PulseCount(int& count) : count_(count) { ++count_; }
    PulseCount(const PulseCount&) = delete;
    PulseCount& operator=(const PulseCount&) = delete;
    ~PulseCount() { --count_; }

private:
    int& count_;
};

}  // namespace

Sequence GameManager::StartLevel(bool autoPlay) {
    startSequence(StartLevelAfterAdvert(autoPlay));
    co_await wait(0.1);
}

Sequence GameManager::StartLevelAfterAdvert(bool autoPlay) {
    StopPlayParticles();
    co_await wait(0.2);

    // [0.2] Lay the level out anew, even the one start-up already laid out.
    assert(level && "the game manager has no level loader");
    level->LoadLevel(lastLevel);
    RefreshUINumbers();
    if (ringEffects) ringEffects->ResetRing();
    writeLevelLabel();
    if (panelFailed) hidePanel(*panelFailed);
    if (panelCleared) hidePanel(*panelCleared);
    hushWorldSounds(engine(), false);
    if (!autoPlay) co_return;

    // The old level's objects go at the end of the load's frame and the new platform finds its
    // rows on its first frame: this wait spans both before the crumble may start.
    co_await wait(0.2);
    // [0.4]
    StartLevelPlaying();
}

Sequence GameManager::LevelCompleteAsync() {
    assert(ringEffects && "a cleared level needs its celebration ring");
    ringEffects->PlayEffectRing();
    if (goParticlesOnce) playParticleGroup(*goParticlesOnce);
    if (goParticlesStartStop) playParticleGroup(*goParticlesStartStop);
    co_await wait(0.1);

    // [0.1]
    if (!panelCleared) {
        co_await wait(0.5);
        co_return;  // [0.6]
    }
    showPanel(*panelCleared);
    hushWorldSounds(engine(), true);  // the hammers and the baddie go on behind it
    tweens(engine()).scale(*panelCleared, kPanelStartScale, 0.0f);
    // What the level brought, counted into the money pill, and which level comes next.
    if (auto* pay = panelCleared->getComponent<ClearedPanel>()) {
        pay->ShowPay(levelCoins(), persisted().CurrentMoney(), lastLevel + 1);
    }
    co_await wait(0.1);

    // [0.2]
    if (panelCleared) {
        tweens(engine()).scale(*panelCleared, 1.0f, kPanelGrowSeconds).ease(Ease::OutBounce);
    }
    co_await wait(0.3);

    // [0.5] While the panel is still bouncing.
    assert(effectsLevelClear && "the cleared panel needs its effects");
    effectsLevelClear->play();
    co_await wait(0.5);
    // [1.0]
}

Sequence GameManager::LevelFailedAsync(FailureCause cause) {
    co_await wait(0.5);

    // [0.5]
    assert(panelFailed && "a failed level needs its panel");
    if (auto* content = panelFailed->getComponent<FailedPanel>()) content->ShowCause(cause);
    showPanel(*panelFailed);
    hushWorldSounds(engine(), true);
    playSound(engine(), GameSound::LevelFailed);
    tweens(engine()).scale(*panelFailed, kPanelStartScale, 0.0f);
    co_await wait(0.1);

    // [0.6]
    if (panelFailed) {
        tweens(engine()).scale(*panelFailed, 1.0f, kPanelGrowSeconds).ease(Ease::OutBounce);
    }
    co_await wait(1.0);
    // [1.6]
}

Sequence GameManager::UpdateMoneyTotalAnim(int stars) {
    assert(tmpMoney && goLevelMoneyBackground && "the money display is not set");
    // A pulse that begins while another is green remembers the resting colour, not the green.
    const Color32 remembered = moneyPulsesRunning > 0 ? moneyRestingColour : Color32::from(tmpMoney->color());
    moneyRestingColour = remembered;
    const PulseCount running(moneyPulsesRunning);

    if (stars > 0) persisted().AddMoney(stars);
    RefreshUINumbers();
    engine().trace().event("money").field("total", persisted().CurrentMoney()).field("amount", stars);
    if (stars >= 0) tmpMoney->setColor(kMoneyGainColour);
    tweens(engine()).scale(*goLevelMoneyBackground, kMoneyPulseScale, kMoneyPulseGrowSeconds);
    co_await wait(0.2);

    // [0.2]
    if (goLevelMoneyBackground) {
        tweens(engine()).scale(*goLevelMoneyBackground, 1.0f, kMoneyPulseShrinkSeconds);
    }
    if (stars >= 0 && tmpMoney) tmpMoney->setColor(remembered.toColor());
}

}  // namespace rf::game

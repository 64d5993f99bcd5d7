/*
 * Pays out a cleared level on screen. ShowPay writes the texts, rewinds the money text by the
 * level's coins and starts CountIntoPill, which steps it back up to total_. The count's normal end
 * and onDisable both go through finishCount, so total, colour and scale end the same either way.
 */
#include "game/flow/cleared_panel.hpp"

#include <algorithm>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/flow/game_sounds.hpp"

namespace rf::game {
namespace {

constexpr Color kCountingColour{0.0f, 1.0f, 0.0f, 1.0f};  // the green of a pickup's pulse

}  // namespace

void ClearedPanel::describe(FieldVisitor& fields) {
    field(fields, "tmpCoins", tmpCoins);
    field(fields, "tmpNextLevel", tmpNextLevel);
    field(fields, "tmpMoney", tmpMoney);
    field(fields, "goMoneyBackground", goMoneyBackground);
    field(fields, "countDelay", countDelay, FieldRule::atLeast(0));
    field(fields, "countStepSeconds", countStepSeconds, FieldRule::above(0));
    field(fields, "maxCountSteps", maxCountSteps, FieldRule::atLeast(1));
}

void ClearedPanel::ShowPay(int coins, int moneyTotal, int nextLevel) {
    if (tmpCoins) tmpCoins->setText("+" + std::to_string(coins));
    if (tmpNextLevel) tmpNextLevel->setText("NEXT: LEVEL " + std::to_string(nextLevel));
    total_ = moneyTotal;
    // With nothing to count, the money text and colour stay untouched and counting_ stays false.
    if (coins <= 0) return;
    counting_ = true;
    // Saved before the count turns the text green, since finishCount puts this colour back.
    if (tmpMoney) moneyColour_ = tmpMoney->color();
    showMoney(moneyTotal - coins);
    startSequence(CountIntoPill(coins));
}

Sequence ClearedPanel::CountIntoPill(int coins) {
    co_await wait(countDelay);
    if (tmpMoney) tmpMoney->setColor(kCountingColour);
    const int steps = std::min(coins, maxCountSteps);
    for (int step = 1; step <= steps; ++step) {
        // Multiplying before dividing keeps the integer steps even and lands the last one exactly
        // on total_: 50 coins in 20 steps add 2, 5, 7 and so on up to 50.
        showMoney(total_ - coins + coins * step / steps);
        if (goMoneyBackground) {
            TweenSystem& tween = tweens(engine());
            // The previous step's shrink must not go on writing the scale under the new pulse.
            tween.cancel(*goMoneyBackground);
            goMoneyBackground->transform().setLocalScale(Vec3::one() * kPillPulseScale);
            tween.scale(*goMoneyBackground, 1.0f, countStepSeconds);
        }
        playSound(engine(), GameSound::CoinCount);
        co_await wait(countStepSeconds);
    }
    finishCount();
}

void ClearedPanel::onDisable() {
    // After a finished count there is nothing left to restore.
    if (counting_) finishCount();
}

void ClearedPanel::finishCount() {
    counting_ = false;
    showMoney(total_);
    if (tmpMoney) tmpMoney->setColor(moneyColour_);
    if (goMoneyBackground) {
        tweens(engine()).cancel(*goMoneyBackground);
        goMoneyBackground->transform().setLocalScale(Vec3::one());
    }
}

void ClearedPanel::showMoney(int amount) {
    if (tmpMoney) tmpMoney->setText(std::to_string(amount));
}

}  // namespace rf::game

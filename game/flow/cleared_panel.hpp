#pragma once
// What the cleared panel says: on its object, it shows the coins the level brought and the next
// level's number, and counts those coins into the money pill. During play every pickup shows the
// new total at once, so the count starts the pill from the total before the level and ticks it up
// to the total, green as for a pickup, a coin sound and a pulse of the pill at each step; hidden
// before the count ends (a quick tap on the next level), the pill shows the total again at once.

#include <string_view>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/sequence.hpp"

namespace rf {
class SceneObject;
class UiText;
}  // namespace rf

namespace rf::game {

class ClearedPanel : public ComponentOf<ClearedPanel> {
public:
    static constexpr std::string_view kTypeName = "ClearedPanel";

    // The pill's size at each step of the count, back to 1 before the next.
    static constexpr float kPillPulseScale = 1.12f;

    // Called once the panel is shown: `coins` of `moneyTotal` came with this level.
    void ShowPay(int coins, int moneyTotal, int nextLevel);
    [[nodiscard]] bool counting() const { return counting_; }

    void describe(FieldVisitor& fields) override;

    Ref<UiText> tmpCoins;
    Ref<UiText> tmpNextLevel;
    Ref<UiText> tmpMoney;                // the money pill's text
    Ref<SceneObject> goMoneyBackground;  // the money pill
    float countDelay = 0.6f;             // from the panel showing: its grow-in bounce first
    float countStepSeconds = 0.05f;
    int maxCountSteps = 20;  // a larger sum is counted in bigger steps

protected:
    void onDisable() override;

private:
    Sequence CountIntoPill(int coins);
    void showMoney(int amount);
    void finishCount();

    bool counting_ = false;
    int total_ = 0;
    Color moneyColour_;  // the pill's text colour before the count
};

}  // namespace rf::game

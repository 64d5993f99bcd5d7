#pragma once
// The haptics test scenes' buttons: each plays a named rumble pattern through the device's haptics
// queue (AppServices), which the window build plays on a controller that can rumble, and one goes
// back to the game. The scene lists the patterns; a button binds "Play" + the pattern's name
// ("PlayDoubleTap"), so a misspelt one fails at load like any other operation.
//
// A pattern is pulses at delays from its start, requested as game time reaches each one; starting
// a pattern cuts the one playing short. The status text, when set, says what plays.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace rf {
class UiText;
}

namespace rf::app {

struct HapticPulseStep {
    float delay = 0.0f;      // seconds after the pattern starts
    float intensity = 1.0f;  // 0…1
    float duration = 0.1f;   // seconds
    void describe(FieldVisitor& fields);
};

struct HapticPattern {
    std::string name;   // "DoubleTap": its button binds PlayDoubleTap
    std::string label;  // what the status text calls it
    std::vector<HapticPulseStep> pulses;
    void describe(FieldVisitor& fields);
    [[nodiscard]] float length() const;
};

class HapticsTestPanel : public ComponentOf<HapticsTestPanel> {
public:
    static constexpr std::string_view kTypeName = "HapticsTestPanel";
    // The game scene's build number.
    static constexpr int kGameScene = 0;

    std::vector<HapticPattern> patterns;
    Ref<UiText> status;

    void describe(FieldVisitor& fields) override;
    void describeOperations(OperationList& operations) override;

    // False when the scene lists no pattern of that name.
    bool play(std::string_view name);
    void stop();
    void backToGame();

    [[nodiscard]] const HapticPattern* playing() const { return playing_; }

protected:
    void onFrame(float dt) override;
    void onDisable() override { stop(); }

private:
    void requestDue();
    void say(const std::string& text);

    const HapticPattern* playing_ = nullptr;
    double startTime_ = 0.0;
    std::size_t nextPulse_ = 0;
};

}  // namespace rf::app

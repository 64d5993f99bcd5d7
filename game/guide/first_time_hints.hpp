#pragma once
// Short hints for a player who has not yet cleared a level: after the tap-to-play panel's hint,
// one at each first of a level played (the first fence picked up, getting onto zone 2, the first
// pole touched), each shown for a few seconds in the pill under the level label, with a chime.
// The first clear ends them for good: the preference store keeps that under playerHintsDone
// (1 once cleared), beside the player's other choices and apart from the game's counters, which
// every launch resets.

#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace rf {
class SceneObject;
class UiText;
}  // namespace rf

namespace rf::game {

class GameManager;
class PlayerController;

inline constexpr std::string_view kPlayerHintsDoneKey = "playerHintsDone";

class FirstTimeHints : public ComponentOf<FirstTimeHints> {
public:
    static constexpr std::string_view kTypeName = "FirstTimeHints";
    static constexpr float kShowSeconds = 3.0f;
    static constexpr float kPopFrom = 0.6f;
    static constexpr float kPopSeconds = 0.3f;

    void describe(FieldVisitor& fields) override;

    [[nodiscard]] bool finished() const { return finished_; }

    // Scene fields.
    Ref<GameManager> manager;
    Ref<PlayerController> player;
    Ref<SceneObject> goHint;  // the pill, shown while a hint is
    Ref<UiText> tmpHint;
    std::string firstFenceText;
    std::string zone2Text;
    std::string firstPoleText;

protected:
    void onFirstFrame() override;
    void onFrame(float dt) override;

private:
    enum class Moment { FirstFence, Zone2, FirstPole };
    static constexpr int kMoments = 3;

    void show(Moment moment);
    void hide();
    void finish();

    bool finished_ = false;
    bool playing_ = false;
    bool shownThisLevel_[kMoments] = {};
    float shownFor_ = 0.0f;
};

}  // namespace rf::game

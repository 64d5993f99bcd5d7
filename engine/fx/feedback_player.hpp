#pragma once
// The feedback-effects player: a prepared list of effects (feedback_effect.hpp) played over game
// time, reporting its completion to an operation bound in the scene (`onComplete`, e.g. a pickup's
// FeedbackCompleted).
//
// - play() starts from the beginning: effects with no delay start at once, the rest in the first
//   frame at which their delay has passed. Playing while playing cuts the running effects short
//   (scale and position back, flash off) and starts again; onComplete is reported once per
//   completed play, never for a play that was cut short.
// - The player completes in the first frame at which its length (the latest effect end) has
//   passed, at the earliest the frame after play(); then onComplete is invoked.
// - stop() cuts the running effects short without reporting completion; so does deactivating the
//   player's object. A play() on an inactive object is ignored.
// - Scale and position effects write their target's local values after the frame's tweens. They
//   undo only their own change: if something else moved the target meanwhile (a following
//   camera), the end removes the shake's offset instead of putting the old position back.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/operations.hpp"
#include "engine/fx/feedback_effect.hpp"

namespace rf {

class FieldVisitor;

class FeedbackPlayer : public ComponentOf<FeedbackPlayer> {
public:
    static constexpr std::string_view kTypeName = "FeedbackPlayer";

    FeedbackPlayer() = default;
    // A copy takes the effects and the binding, not the run in progress.
    FeedbackPlayer(const FeedbackPlayer& other)
        : ComponentOf(other), effects(other.effects), onComplete(other.onComplete) {}

    // --- scene fields ---
    std::vector<FeedbackEffect> effects;
    OperationBinding onComplete;

    void play();
    void stop();
    [[nodiscard]] bool isPlaying() const { return playing_; }
    // Seconds of game time since play(); 0 when not playing.
    [[nodiscard]] double elapsed() const;
    // The latest end among the effects, in seconds.
    [[nodiscard]] float totalDuration() const;
    // The screen flash to draw now; alpha 0 when none is running.
    [[nodiscard]] Color flashColor() const { return flash_; }

    void describe(FieldVisitor& fields) override;
    void describeOperations(OperationList& operations) override;

protected:
    void onDisable() override;
    void onAfterFrame() override;

private:
    // What a running effect changed, so that it can be undone.
    struct Run {
        bool started = false;
        bool finished = false;
        Vec3 base;         // the target's value before the effect, kept up to date if moved
        Vec3 lastWritten;  // what the effect wrote last
    };

    void advance(double seconds);
    void start(std::size_t index);
    void apply(std::size_t index, float seconds);
    void finish(std::size_t index);
    void cutShort();
    void complete();

    std::vector<Run> runs_;
    bool playing_ = false;
    double startTime_ = 0.0;
    Color flash_{1, 1, 1, 0};
};

}  // namespace rf

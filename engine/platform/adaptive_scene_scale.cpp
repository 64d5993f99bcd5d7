/*
 * Turns frame times into a step on a ladder of scales. frameTook fills a window and hands its
 * median to judge, which picks a step; moveTo clamps it and starts the settling count that
 * frameTook runs down before gathering again. Only the step is stored: scaleAt derives the scale
 * from it and the ceiling.
 */
#include "engine/platform/adaptive_scene_scale.hpp"

#include <algorithm>
#include <cmath>

namespace rf {

AdaptiveSceneScale::AdaptiveSceneScale(int width, int height) {
    const int across = std::max(1, std::min(width, height));
    // A 1080 by 2400 window starts at 720 / 1080, about 0.67; a shorter side of 720 or less gives
    // 1.
    ceiling_ = std::clamp(static_cast<float>(kMostStartAcross) / static_cast<float>(across), kLeast, 1.0f);
    while (scaleAt(lowest_) > kLeast) ++lowest_;
}

float AdaptiveSceneScale::scaleAt(int step) const {
    return std::max(kLeast, ceiling_ * std::pow(kStepRatio, static_cast<float>(step)));
}

void AdaptiveSceneScale::frameTook(double seconds) {
    // The negated test drops NaN as well.
    if (!(seconds > 0.0) || seconds > kIgnoredSeconds) return;
    if (settling_ > 0) {
        --settling_;
        return;
    }
    window_[static_cast<std::size_t>(frames_++)] = seconds;
    if (frames_ < kWindowFrames) return;
    frames_ = 0;
    std::array<double, kWindowFrames> sorted = window_;
    std::nth_element(sorted.begin(), sorted.begin() + kWindowFrames / 2, sorted.end());
    judge(sorted[kWindowFrames / 2]);
}

void AdaptiveSceneScale::judge(double median) {
    // Counts the window being judged, so the first after a raise is 1.
    if (windowsSinceRaise_ >= 0) ++windowsSinceRaise_;
    if (median > kLateSeconds) {
        onTimeSeconds_ = 0.0;
        if (windowsSinceRaise_ >= 0 && windowsSinceRaise_ <= 2) {
            // Back to the step that was on time, and longer before trying again.
            raiseAfterSeconds_ = std::min(raiseAfterSeconds_ * 2.0, kLongestRaiseSeconds);
            windowsSinceRaise_ = -1;
            moveTo(step_ + 1);
            return;
        }
        windowsSinceRaise_ = -1;
        // The scene's pixels go with the scale squared: the step whose frame would be on time.
        const double wanted = scale() * std::sqrt(kTargetSeconds / median);
        // From step 0 with a ceiling of 1, a median of 1/30 s wants 0.707, which is 2.13 steps
        // down, so 3. The 1e-6 keeps rounding from adding a step to an exact result.
        const int steps = static_cast<int>(std::ceil(std::log(wanted / ceiling_) / std::log(kStepRatio) - 1e-6));
        moveTo(std::max(step_ + 1, steps));
        return;
    }
    if (windowsSinceRaise_ > 2) windowsSinceRaise_ = -1;
    onTimeSeconds_ += median * kWindowFrames;
    if (step_ > 0 && onTimeSeconds_ >= raiseAfterSeconds_) {
        onTimeSeconds_ = 0.0;
        windowsSinceRaise_ = 0;
        moveTo(step_ - 1);
    }
}

void AdaptiveSceneScale::moveTo(int step) {
    step = std::clamp(step, 0, lowest_);
    if (step == step_) return;
    step_ = step;
    settling_ = kSettleFrames;
    frames_ = 0;
}

}  // namespace rf

#pragma once
// The 3D scene's resolution a device can sustain, chosen from its frame times, as a fraction of
// the window's pixels (the renderer scales the scene up to them; the UI stays at the window's
// own pixels, sharp). A phone's GPU at its full device pixels is the frame's real cost.
//
// It starts at the window's pixels with the shorter side capped at kMostStartAcross, a sensible
// size for a phone, and never goes above that; each step down is kStepRatio of the one above,
// down to kLeast. Frames are judged kWindowFrames at a time by their median (one long frame - a
// level loading - is no reason to change):
//   - late (slower than kLateSeconds): down at once, as far as the pixels' share of the time says
//     (the frame's time taken to grow with the scene's pixels), at least one step;
//   - on time for kFirstRaiseSeconds: one step up. A raise that brings late frames within the
//     next two windows goes back to the step below and doubles the wait before the next try (up
//     to kLongestRaiseSeconds), so a device at its limit does not keep trying.
// Frames longer than kIgnoredSeconds (a hidden tab, a pause, a stall) are not judged.

#include <array>

namespace rf {

class AdaptiveSceneScale {
public:
    static constexpr int kMostStartAcross = 720;
    static constexpr float kStepRatio = 0.85f;
    static constexpr float kLeast = 0.25f;
    static constexpr double kTargetSeconds = 1.0 / 60.0;
    static constexpr double kLateSeconds = kTargetSeconds * 1.2;
    static constexpr double kIgnoredSeconds = 1.0;
    static constexpr int kWindowFrames = 12;
    static constexpr int kSettleFrames = 3;  // after a change, before its frames count
    static constexpr double kFirstRaiseSeconds = 2.0;
    static constexpr double kLongestRaiseSeconds = 32.0;

    // For a window (or canvas) of that many pixels.
    AdaptiveSceneScale(int width, int height);

    // The time from the last frame to this one.
    void frameTook(double seconds);
    [[nodiscard]] float scale() const { return scaleAt(step_); }
    // Steps below the start: 0 is where it started, the highest it goes.
    [[nodiscard]] int step() const { return step_; }
    [[nodiscard]] int lowestStep() const { return lowest_; }
    [[nodiscard]] float scaleAt(int step) const;

private:
    void judge(double median);
    void moveTo(int step);

    float ceiling_ = 1.0f;
    int lowest_ = 0;
    int step_ = 0;
    std::array<double, kWindowFrames> window_{};
    int frames_ = 0;
    int settling_ = 0;
    double onTimeSeconds_ = 0.0;
    double raiseAfterSeconds_ = kFirstRaiseSeconds;
    int windowsSinceRaise_ = -1;  // -1: no raise being watched
};

}  // namespace rf

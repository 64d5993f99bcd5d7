// The browser's Rumble: the game's haptic pulses through the page's vibration call, where the
// browser has one (phones' browsers mostly do; desktops and iOS drop them quietly). A pulse's
// strength cannot be told to the vibration motor, so a weak pulse is a shorter one.
#include <emscripten.h>

#include <algorithm>

#include "engine/platform/rumble.hpp"

// The blocks below are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, rf_can_vibrate, (), { return typeof navigator !== "undefined" && !!navigator.vibrate ? 1 : 0; });
EM_JS(void, rf_vibrate, (int ms), {
    try {
        navigator.vibrate(ms);
    } catch (e) {
    }
});
// clang-format on

namespace rf {

struct Rumble::Impl {
    bool vibrates = false;
};

Rumble::Rumble() : impl_(std::make_unique<Impl>()) { impl_->vibrates = rf_can_vibrate() != 0; }
Rumble::~Rumble() = default;

bool Rumble::available() const { return impl_->vibrates; }

void Rumble::play(Haptics& haptics) {
    haptics.takeAll(taken_);
    if (taken_.empty() || !impl_->vibrates) return;
    // One call for the frame's pulses: a later vibrate() cancels the one before it.
    float longest = 0.0f;
    for (const HapticRequest& pulse : taken_) {
        longest = std::max(longest,
                           std::max(pulse.duration, 0.0f) * std::clamp(0.5f + pulse.intensity * 0.5f, 0.5f, 1.0f));
    }
    const int ms = std::max(1, static_cast<int>(longest * 1000.0f));
    rf_vibrate(ms);
}

}  // namespace rf

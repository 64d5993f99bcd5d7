/*
 * Keeps a bounded queue of clamped haptic pulses that a consumer empties in one call, and counts
 * each request even while the switch is off.
 */
#include "engine/services/haptics.hpp"

#include <algorithm>

namespace rf {

void Haptics::request(HapticRequest request) {
    ++total_;
    if (!enabled_) return;
    request.intensity = std::clamp(request.intensity, 0.0f, 1.0f);
    request.duration = std::max(request.duration, 0.0f);
    // Evicting before the push keeps the size within the reserved capacity.
    if (queue_.size() == kCapacity) queue_.erase(queue_.begin());
    queue_.push_back(request);
}

void Haptics::setEnabled(bool on) {
    enabled_ = on;
    if (!on) queue_.clear();
}

void Haptics::takeAll(std::vector<HapticRequest>& out) {
    out.assign(queue_.begin(), queue_.end());
    queue_.clear();
}

}  // namespace rf

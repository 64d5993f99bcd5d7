#pragma once
// Haptic pulses the game asks the device for. The headless build only queues them; the window
// build drains the queue each frame and plays each pulse on the device.
//
// The queue holds at most kCapacity requests: when nobody drains it (headless runs) the oldest
// are dropped, so a long session never grows it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rf {

struct HapticRequest {
    float intensity = 1.0f;  // 0…1
    float duration = 0.1f;   // seconds
    double time = 0.0;       // game time of the request
};

class Haptics {
public:
    static constexpr std::size_t kCapacity = 64;

    Haptics() { queue_.reserve(kCapacity); }

    // Queues a pulse; intensity is clamped to 0…1 and a negative duration to 0. Dropped while
    // haptics are off.
    void request(HapticRequest request);
    // The player's switch: off empties the queue and drops every request until it is on again.
    void setEnabled(bool on);
    [[nodiscard]] bool enabled() const { return enabled_; }
    // The requests not yet taken, oldest first.
    [[nodiscard]] const std::vector<HapticRequest>& pending() const { return queue_; }
    // Hands the pending requests to `out` (replacing its contents) and empties the queue.
    void takeAll(std::vector<HapticRequest>& out);
    void clear() { queue_.clear(); }
    // Every request made so far, taken, dropped or pending.
    [[nodiscard]] std::uint64_t totalRequested() const { return total_; }

private:
    std::vector<HapticRequest> queue_;
    std::uint64_t total_ = 0;
    bool enabled_ = true;
};

}  // namespace rf

#pragma once
// Follows the first finger on the screen and turns its events into the single touch the game
// reads: a finger that lands while another is down is ignored until the first lifts, and a touch
// still down when focus goes is cancelled.

#include <cstdint>
#include <optional>

#include "engine/input/pointer_input.hpp"

namespace rf {

class TouchTracker {
public:
    enum class FingerEvent { Down, Motion, Up };

    // The phase to queue for this finger's event, or nothing when it is not the tracked finger.
    [[nodiscard]] std::optional<TouchPhase> onFinger(FingerEvent event, std::int64_t finger);
    // Called when the window loses focus: Canceled if a touch was down.
    [[nodiscard]] std::optional<TouchPhase> cancel();
    [[nodiscard]] bool tracking() const { return finger_.has_value(); }

private:
    std::optional<std::int64_t> finger_;
};

}  // namespace rf

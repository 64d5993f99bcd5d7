/*
 * Keeps the id of one finger from its Down to its Up or a cancel, and reports phases for that
 * finger alone.
 */
#include "engine/platform/touch_tracker.hpp"

namespace rf {

std::optional<TouchPhase> TouchTracker::onFinger(FingerEvent event, std::int64_t finger) {
    switch (event) {
        case FingerEvent::Down:
            if (finger_) return std::nullopt;
            finger_ = finger;
            return TouchPhase::Began;
        case FingerEvent::Motion:
            // An empty finger_ equals no id, so motion left over after a cancel is dropped too.
            if (finger_ != finger) return std::nullopt;
            return TouchPhase::Moved;
        case FingerEvent::Up:
            if (finger_ != finger) return std::nullopt;
            finger_.reset();
            return TouchPhase::Ended;
    }
    return std::nullopt;
}

std::optional<TouchPhase> TouchTracker::cancel() {
    if (!finger_) return std::nullopt;
    finger_.reset();
    return TouchPhase::Canceled;
}

}  // namespace rf

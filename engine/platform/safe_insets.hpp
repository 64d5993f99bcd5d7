#pragma once

namespace rf {

// The strips of the screen that the device covers at the top (a notch or camera cut-out) and the
// bottom (a home indicator), in drawable pixels.
struct SafeInsets {
    float top = 0.0f;
    float bottom = 0.0f;
};

}  // namespace rf

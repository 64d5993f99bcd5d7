#pragma once
// Plays the game's haptic pulses on the first game controller that can rumble. Phones vibrate;
// desktops usually have nothing, and then pulses are dropped quietly. When pulses come and no
// controller is there (or it was unplugged), it looks again, so one plugged in mid-game rumbles.

#include <memory>
#include <vector>

#include "engine/services/haptics.hpp"

namespace rf {

class Rumble {
public:
    Rumble();
    Rumble(const Rumble&) = delete;
    Rumble& operator=(const Rumble&) = delete;
    ~Rumble();

    // Plays and empties the queue.
    void play(Haptics& haptics);
    [[nodiscard]] bool available() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<HapticRequest> taken_;
};

}  // namespace rf

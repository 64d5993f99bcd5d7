#pragma once
// A game controller that exists only in software, for tests and demos of the window build: SDL
// lists it like a plugged-in pad, and every rumble the game plays on it is kept, in order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rf {

struct RumbleCall {
    std::uint16_t low = 0;   // the low-frequency motor, 0…0xFFFF
    std::uint16_t high = 0;  // the high-frequency motor
};

class VirtualController {
public:
    // Plugs the controller in; null when SDL cannot, with the reason in `whyNot`.
    [[nodiscard]] static std::unique_ptr<VirtualController> attach(std::string* whyNot = nullptr);
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;
    // Unplugs it.
    ~VirtualController();

    // Every rumble asked of it, the motors' stops (0, 0) included.
    [[nodiscard]] const std::vector<RumbleCall>& rumbles() const { return rumbles_; }

private:
    VirtualController() = default;
    static int onRumble(void* self, std::uint16_t low, std::uint16_t high);

    int deviceIndex_ = -1;
    bool started_ = false;
    std::vector<RumbleCall> rumbles_;
};

}  // namespace rf

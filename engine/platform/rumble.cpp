/*
 * Sends queued haptic pulses to an SDL game controller. play drains the queue into taken_, looks
 * for a controller again if none is attached, and makes one rumble call per pulse. Impl owns the
 * controller handle and its start of SDL's game controller subsystem, and gives both back in its
 * destructor, the handle first.
 */
#include "engine/platform/rumble.hpp"

#include <SDL.h>

#include <algorithm>

namespace rf {

struct Rumble::Impl {
    SDL_GameController* controller = nullptr;
    bool started = false;

    Impl() {
        started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        open();
    }
    // The first controller that can rumble, if any is plugged in.
    void open() {
        // An unplugged controller still has an open handle, which must be closed before the search
        // replaces it.
        if (controller != nullptr) SDL_GameControllerClose(controller);
        controller = nullptr;
        if (!started) return;
        for (int i = 0; i < SDL_NumJoysticks() && controller == nullptr; ++i) {
            if (!SDL_IsGameController(i)) continue;
            controller = SDL_GameControllerOpen(i);
            if (controller != nullptr && !SDL_GameControllerHasRumble(controller)) {
                SDL_GameControllerClose(controller);
                controller = nullptr;
            }
        }
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        if (controller != nullptr) SDL_GameControllerClose(controller);
        if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
};

Rumble::Rumble() : impl_(std::make_unique<Impl>()) {}
Rumble::~Rumble() = default;

bool Rumble::available() const { return impl_->controller != nullptr; }

void Rumble::play(Haptics& haptics) {
    // Taken before the controller check, so pulses with nothing to play them are dropped rather
    // than played late.
    haptics.takeAll(taken_);
    if (taken_.empty()) return;
    // Pulses to play and no controller (or it was unplugged): one may have been plugged in since.
    if (impl_->controller == nullptr || !SDL_GameControllerGetAttached(impl_->controller)) impl_->open();
    if (impl_->controller == nullptr) return;
    for (const HapticRequest& pulse : taken_) {
        // Intensity 0.5 gives 32767 for both motors; clamping first keeps the cast within 16 bits.
        const auto strength = static_cast<Uint16>(std::clamp(pulse.intensity, 0.0f, 1.0f) * 0xFFFF);
        const auto ms = static_cast<Uint32>(std::max(pulse.duration, 0.0f) * 1000.0f);
        SDL_GameControllerRumble(impl_->controller, strength, strength, ms);
    }
}

}  // namespace rf

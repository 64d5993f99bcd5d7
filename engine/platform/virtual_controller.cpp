/*
 * Attaches a virtual SDL controller and records the rumble calls it receives. attach starts the
 * subsystem and describes the device, with the object's own address for the callback; the
 * destructor detaches the device before it quits the subsystem.
 */
#include "engine/platform/virtual_controller.hpp"

#include <SDL.h>

namespace rf {

std::unique_ptr<VirtualController> VirtualController::attach(std::string* whyNot) {
    auto fail = [whyNot](const char* what) -> std::unique_ptr<VirtualController> {
        // Read before the controller is destroyed, since its cleanup calls into SDL could change
        // the error.
        if (whyNot != nullptr) *whyNot = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    std::unique_ptr<VirtualController> controller(new VirtualController);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return fail("could not start SDL's game controllers");
    // From here on, a failed return also quits the subsystem, through the destructor.
    controller->started_ = true;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Ringfence virtual controller";
    // SDL hands this pointer back to onRumble, so the object must stay at this address while
    // attached.
    desc.userdata = controller.get();
    desc.Rumble = [](void* self, Uint16 low, Uint16 high) { return onRumble(self, low, high); };
    controller->deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (controller->deviceIndex_ < 0) return fail("could not attach a virtual controller");
    return controller;
}

VirtualController::~VirtualController() {
    if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int VirtualController::onRumble(void* self, std::uint16_t low, std::uint16_t high) {
    static_cast<VirtualController*>(self)->rumbles_.push_back({low, high});
    return 0;
}

}  // namespace rf

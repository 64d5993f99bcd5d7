// The browser build's device slot until it has a backend on SDL2's own audio (the browser has
// no SDL_mixer): the game plays silent there, with the same trace as everywhere.

#include "engine/audio/audio_backend.hpp"

namespace rf {

std::unique_ptr<AudioBackend> makeDeviceBackend() { return makeSilentBackend(); }

}  // namespace rf

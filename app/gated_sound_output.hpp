#pragma once
// A sound output that opens only once a gate opens (or its promise is gone): the window game
// opens the device after its first frame is on screen. Opening it loads SDL_mixer's libraries and
// probes the driver, and mapping those files holds the process's memory map, which stalls the
// window thread's renderer and first frame beside it. Audio already plays on while an output is
// still opening (effects traced, nothing heard).

#include <future>
#include <memory>

#include "engine/audio/audio_backend.hpp"

namespace rf::app {

[[nodiscard]] std::unique_ptr<AudioBackend> makeGatedOutput(std::unique_ptr<AudioBackend> output,
                                                            std::shared_future<void> gate);

}  // namespace rf::app

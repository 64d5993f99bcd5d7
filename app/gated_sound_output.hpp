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

// A sound output that opens when the first sound loads, not when Audio opens it: the page, which
// has no helper thread, makes its audio context (a good part of a second on a slow phone) and
// decodes its sounds after its first frame is shown. An output that will not open fails each
// load with the reason, and plays nothing.
[[nodiscard]] std::unique_ptr<AudioBackend> makeOutputOpenedAtFirstLoad(std::unique_ptr<AudioBackend> output);

}  // namespace rf::app

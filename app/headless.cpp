/*
 * Runs a bare engine, with no subsystem or scene added, for a fixed number of equal frames.
 */
#include "app/headless.hpp"

#include <cmath>
#include <iostream>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace rf::app {

int runHeadless(const Options& options) {
    if (options.command == Command::Play) {
        log::info("no window yet: running the headless simulation instead");
    }
    Engine engine(options.seed);
    const double dt = 1.0 / options.fps;
    // Rounds up, less a sliver for rounding error: 0.5 s at 60 fps gives 30 frames, 0.51 s gives
    // 31.
    const auto frames = static_cast<long long>(std::ceil(options.seconds * options.fps - 1e-9));
    for (long long i = 0; i < frames; ++i) engine.frame(dt);
    engine.shutdown();
    std::cout << "ran " << frames << " frames, " << engine.time().time << " s of game time\n";
    return 0;
}

}  // namespace rf::app

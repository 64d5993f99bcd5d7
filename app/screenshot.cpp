#include "app/screenshot.hpp"

#include <iostream>

#include "app/headless_session.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/offscreen_renderer.hpp"
#include "engine/render/image.hpp"

namespace rf::app {

int runScreenshot(const Options& options) {
    Options run = options;
    run.seconds = options.at;
    run.secondsGiven = true;
    HeadlessSession session(run);
    session.runUntil(options.at);

    std::string whyNot;
    auto offscreen = OffscreenRenderer::open(&whyNot);
    if (!offscreen) {
        std::cerr << "ringfence: no OpenGL context for a screenshot: " << whyNot << '\n';
        return 1;
    }
    Image picture = offscreen->capture(session.engine(), options.screenWidth, options.screenHeight);
    if (options.pictureWidth > 0 &&
        (options.pictureWidth != picture.width || options.pictureHeight != picture.height)) {
        picture = resized(picture, options.pictureWidth, options.pictureHeight);
    }
    writePng(picture, options.out);
    session.writeDump();
    std::cout << "wrote " << options.out << " (" << picture.width << 'x' << picture.height << ", "
              << session.engine().time().time << " s of game time)\n";
    return 0;
}

}  // namespace rf::app

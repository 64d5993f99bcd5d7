#include "app/screenshot.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <string>

#include "app/headless_session.hpp"
#include "app/run_error.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/offscreen_renderer.hpp"
#include "engine/render/image.hpp"

namespace rf::app {
namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// Found out before the run, not after it: the picture goes in a folder that exists and may be
// written, under a name that is not a folder, and replaces only a file that may be written.
void checkWritable(const fs::path& out) {
    const std::string cannot = "cannot write the screenshot to " + quoted(out) + ": ";
    const fs::path folder = out.parent_path().empty() ? fs::path(".") : out.parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw RunError(cannot + "there is no folder " + quoted(folder));
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        throw RunError(cannot + "the folder " + quoted(folder) + " cannot be written (" + std::strerror(errno) +
                       ")");
    }
    const fs::file_status status = fs::status(out, ec);
    if (fs::is_directory(status)) throw RunError(cannot + "it is a folder");
    if (fs::exists(status) && ::access(out.c_str(), W_OK) != 0) {
        throw RunError(cannot + std::strerror(errno));
    }
}

}  // namespace

int runScreenshot(const Options& options) {
    checkWritable(options.out);
    Options run = options;
    run.seconds = options.at;
    run.secondsGiven = true;
    auto play = [&run] {
        auto session = std::make_unique<HeadlessSession>(run);
        session->runUntil(run.seconds);
        return session;
    };
    std::string whyNot;
#ifdef __EMSCRIPTEN__
    const std::unique_ptr<HeadlessSession> played = play();  // no threads there
    auto offscreen = OffscreenRenderer::open(&whyNot);
#else
    // The game runs to --at on a helper thread while this one opens the OpenGL context (mostly
    // loading and relocating Mesa's libraries), which needs nothing of the game's. The game's
    // errors still come first.
    auto playing = std::async(std::launch::async, play);
    auto offscreen = OffscreenRenderer::open(&whyNot);
    const std::unique_ptr<HeadlessSession> played = playing.get();
#endif
    HeadlessSession& session = *played;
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

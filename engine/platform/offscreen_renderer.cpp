/*
 * Renders the engine's scene to an image through a hidden window that is there to supply a GL
 * context. open() makes the window first, since the renderer needs its context, then moves both
 * into one object. Each capture sizes the input and the UI before drawing, and renderToPng opens a
 * renderer for a single picture and drops it.
 */
#include "engine/platform/offscreen_renderer.hpp"

#include <stdexcept>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/ui/ui_system.hpp"

namespace rf {

OffscreenRenderer::OffscreenRenderer(Window window, Renderer renderer)
    : window_(std::move(window)), renderer_(std::move(renderer)) {}

std::optional<OffscreenRenderer> OffscreenRenderer::open(std::string* whyNot, const RendererOptions& options) {
    WindowOptions windowOptions;
    windowOptions.title = "Ringfence (offscreen)";
    windowOptions.width = 64;  // the picture's size is the render target's, not the window's
    windowOptions.height = 64;
    windowOptions.offscreen = true;
    windowOptions.hidden = true;
    windowOptions.vsync = false;
    auto window = Window::open(windowOptions, whyNot);
    if (!window) return std::nullopt;
    Renderer renderer(options);
    return OffscreenRenderer(std::move(*window), std::move(renderer));
}

Image OffscreenRenderer::capture(Engine& engine, int width, int height) {
    Image image;
    capture(engine, width, height, image);
    return image;
}

void OffscreenRenderer::capture(Engine& engine, int width, int height, Image& into) {
    // Another window in the process may have made its own context current since the last capture.
    window_.makeCurrent();
    if (auto* input = engine.subsystem<PointerInput>()) {
        // The density is passed back unchanged; layout runs after this because it depends on the
        // new size.
        input->setScreen(width, height, input->screenDpi());
        if (auto* ui = engine.subsystem<UiSystem>()) ui->layout();
    }
    renderer_.renderToImage(engine, width, height, into);
}

void renderToPng(Engine& engine, int width, int height, const std::filesystem::path& path) {
    std::string whyNot;
    auto offscreen = OffscreenRenderer::open(&whyNot);
    if (!offscreen) throw std::runtime_error("no OpenGL context for a screenshot: " + whyNot);
    writePng(offscreen->capture(engine, width, height), path);
}

}  // namespace rf

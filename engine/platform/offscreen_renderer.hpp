#pragma once
// Pictures of the game without a display: a hidden window on SDL's offscreen driver gives the GL
// context, the renderer draws into a target of any size and reads it back. For screenshots from
// the command line, tests and benchmarks. (A game already showing its window captures with its
// own renderer's renderToImage instead.)

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"

namespace rf {

class Engine;

class OffscreenRenderer {
public:
    // Null when no GL context can be had, with the reason in `whyNot`; a renderer that cannot
    // start (no font) throws as Renderer does.
    [[nodiscard]] static std::optional<OffscreenRenderer> open(std::string* whyNot = nullptr,
                                                               const RendererOptions& options = {});

    // Tells the engine's pointer input the screen is width × height, lays the UI out for it and
    // draws one frame of the scene as it stands.
    [[nodiscard]] Image capture(Engine& engine, int width, int height);
    // The same into `into`, reusing its pixels (Renderer::renderToImage).
    void capture(Engine& engine, int width, int height, Image& into);

    [[nodiscard]] Renderer& renderer() { return renderer_; }

private:
    OffscreenRenderer(Window window, Renderer renderer);

    Window window_;  // first in, last out: the GL context outlives the renderer
    Renderer renderer_;
};

// One frame of `engine` at width × height, written to a PNG file; throws std::runtime_error with
// the reason when there is no GL context or the file cannot be written.
void renderToPng(Engine& engine, int width, int height, const std::filesystem::path& path);

}  // namespace rf

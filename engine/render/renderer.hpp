#pragma once
// Draws an engine's scene with OpenGL 3.3 core (shaders kept to what OpenGL ES 3.0 accepts):
// low-poly model parts, instanced by mesh, lit by a sun with a shadow map and hemisphere ambient
// light under a sky gradient with distance fog; particles as soft billboards, trails as ribbons,
// world texts as billboards; then the user interface on top (round-cornered panels, texts in a
// signed-distance font, the on-screen joystick) and the screen flash of feedback players.
//
// The renderer only reads the scene. Frame by frame:
//   1. the scene is collected (scene_snapshot.hpp): the first active Camera's view, every active
//      Model's parts posed by their AnimationController's rig, particles, trails, texts, the UI in
//      the UiSystem's drawing order;
//   2. the parts each pass can see are picked on the CPU (visibility.hpp: the camera's view, the
//      sun's shadow box), opaque ones near to far, and laid out in batches, one per mesh, with the
//      meshes drawn only a few times merged into one stream (frame_batches.hpp, the front end);
//   3. shadow pass: one instanced draw of indexed triangles per distinct mesh that casts a
//      shadow, and one for the merged stream (merged_parts.hpp: placed on the CPU);
//   4. colour pass: the same for the opaque parts (their faces lit per vertex, shadow and fog per
//      pixel), then the sky where they left the far plane, then the see-through parts, one draw
//      for trails, particles and world texts;
//   5. the UI in one draw, in screen pixels (origin bottom-left).
// With a scene scale below 1, passes 4 and the world's trails, particles and texts draw into an
// offscreen colour and depth target of that fraction of the size, which is scaled up onto the
// frame before the UI: a slow GPU draws fewer pixels of the scene while the UI stays sharp.
//
// It needs a current OpenGL context for its whole life: make it after the window and let it go
// before the window does.

#include <filesystem>
#include <memory>

#include "engine/render/environment.hpp"
#include "engine/render/frame_stats.hpp"
#include "engine/render/image.hpp"

namespace rf {

class Engine;
class FontAtlas;
struct FrameGeometry;

struct RendererOptions {
    std::filesystem::path fontPath;  // empty: FontAtlas::defaultFontPath()
};

class Renderer {
public:
    // Throws std::runtime_error when the context is older than OpenGL 3.3 / ES 3.0, the font is
    // missing, or a shader does not build; the message says which and what to do.
    explicit Renderer(const RendererOptions& options = {});
    // With the font's letters already loaded (FontAtlas::load), so that whatever loading them
    // logs is told before a caller starts other work beside the GL part.
    explicit Renderer(FontAtlas font);
    Renderer(Renderer&&) noexcept;
    Renderer& operator=(Renderer&&) noexcept;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // Draws one frame into the window's framebuffer, `width` × `height` pixels.
    void render(Engine& engine, int width, int height);
    // Draws one frame into an offscreen target of that size and reads it back.
    [[nodiscard]] Image renderToImage(Engine& engine, int width, int height);
    // The same into `into`, whose pixels are kept from one call to the next (no fresh picture to
    // clear each frame, for frames drawn one after another).
    void renderToImage(Engine& engine, int width, int height, Image& into);

    [[nodiscard]] const FrameStats& lastFrameStats() const;
    // For profiling: end each pass with glFinish and put its time into lastFrameStats().passes.
    void timePasses(bool on);
    // The 3D scene's resolution as a fraction of the frame's, kLeastSceneScale to 1 (the UI is
    // always at the frame's own); 1, the default, draws the scene straight into the frame.
    static constexpr float kLeastSceneScale = 0.25f;
    void setSceneScale(float scale);
    [[nodiscard]] float sceneScale() const;
    // For benchmarks on desktop GL with pipeline-statistics queries (not ES or WebGL): count the
    // fragments the opaque pass shades into lastFrameStats().opaqueFragments (waits for the GPU).
    [[nodiscard]] static bool canCountFragments();
    void countFragments(bool on);
    // For benchmarks: keep each frame's triangles and state in lastGeometry().
    void recordGeometry(bool on);
    [[nodiscard]] const FrameGeometry& lastGeometry() const;
    [[nodiscard]] Environment& environment();
    [[nodiscard]] const Environment& environment() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rf

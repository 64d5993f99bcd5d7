#pragma once
// The game's own start beside the window's. The font's letters and the session (the runtime and
// the scene) need neither SDL's video nor GL, and the renderer needs the GL context but nothing of
// the game's: on the desktop the letters load on a helper thread while this thread opens the
// window, then the helper builds the session on the window's size while this thread makes the
// renderer. The browser has one thread and does it all in turn.

#include <future>
#include <memory>

#include "app/command_line.hpp"
#include "app/window_session.hpp"
#include "engine/render/font_atlas.hpp"
#include "engine/render/renderer.hpp"

namespace rf {
class Window;
}

namespace rf::app {

// The renderer and the session drawn by it; the session goes first.
struct GameInWindow {
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<WindowSession> session;
};

class WindowGameStart {
public:
    explicit WindowGameStart(const Options& options);  // `options` outlives this
    WindowGameStart(const WindowGameStart&) = delete;
    WindowGameStart& operator=(const WindowGameStart&) = delete;
    // Without a finish, nothing more is built; waits for the helper.
    ~WindowGameStart();

    // Once the window is open and its context current. Throws the font's error first, then the
    // renderer's, then the session's, as when they were made one after the other (a session built
    // meanwhile shuts down as it would at the end of a game).
    GameInWindow finish(Window& window);
    // Or no window opened: the helper ends (whatever the letters logged is told) before the
    // caller goes on without one.
    void abandon();

private:
    const Options& options_;
#ifndef __EMSCRIPTEN__
    std::promise<Window*> window_;
    bool windowGiven_ = false;
    std::promise<FontAtlas> font_;
    std::future<std::unique_ptr<WindowSession>> session_;  // last: goes first, waiting for the helper
#endif
};

}  // namespace rf::app

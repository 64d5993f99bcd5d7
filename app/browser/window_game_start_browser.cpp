// The browser's start, on its one thread: the letters, the renderer, then the session, in turn
// (the desktop's helper thread is in window_game_start.cpp).
#include "app/window_game_start.hpp"

namespace rf::app {

WindowGameStart::WindowGameStart(const Options& options) : options_(options) {}
WindowGameStart::~WindowGameStart() = default;
void WindowGameStart::abandon() {}

GameInWindow WindowGameStart::finish(Window& window) {
    GameInWindow game;
    game.renderer = std::make_unique<Renderer>(FontAtlas::load(FontAtlas::defaultFontPath()));
    game.session = std::make_unique<WindowSession>(options_, window, *game.renderer);
    return game;
}

}  // namespace rf::app

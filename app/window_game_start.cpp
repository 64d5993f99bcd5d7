#include "app/window_game_start.hpp"

#include <cassert>
#include <exception>
#include <utility>

namespace rf::app {

// The letters are loaded before the session is begun, on the same thread, so that whatever their
// loading logs is told before the session's trace opens, as it was.
WindowGameStart::WindowGameStart(const Options& options) : options_(options) {
    session_ = std::async(std::launch::async, [this, window = window_.get_future()]() mutable {
        try {
            font_.set_value(FontAtlas::load(FontAtlas::defaultFontPath()));
        } catch (...) {
            // The error travels with the font's promise, so finish rethrows it on asking for the
            // letters and does not reach the null session returned here.
            font_.set_exception(std::current_exception());
            return std::unique_ptr<WindowSession>();
        }
        Window* open = window.get();
        if (open == nullptr) return std::unique_ptr<WindowSession>();
        return std::make_unique<WindowSession>(options_, *open);
    });
}

WindowGameStart::~WindowGameStart() { abandon(); }

void WindowGameStart::abandon() {
    // A promise throws on a second value, hence the flag. Once finish has taken the session the
    // future is no longer valid, and the wait is skipped.
    if (!windowGiven_) window_.set_value(nullptr);
    windowGiven_ = true;
    if (session_.valid()) session_.wait();
}

GameInWindow WindowGameStart::finish(Window& window) {
    window_.set_value(&window);
    windowGiven_ = true;
    GameInWindow game;
    game.renderer = std::make_unique<Renderer>(font_.get_future().get());
    game.session = session_.get();
    assert(game.session != nullptr && "a session unless the letters failed, which threw above");
    game.session->useRenderer(*game.renderer);
    return game;
}

}  // namespace rf::app

#pragma once
// SDL's events in the engine's terms, for the window (window.hpp has the rules they follow): the
// mouse and the first finger into the pointer input, keys and a game controller's buttons and
// left stick into the key state, focus, size and close into the window's events, and every press
// of the player's told to the press listener first. The window polls SDL and hands each event
// here; nothing else in the engine sees SDL's events.

#include <functional>

#include "engine/input/pointer_input.hpp"
#include "engine/platform/key_state.hpp"
#include "engine/platform/touch_tracker.hpp"
#include "engine/platform/window.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace rf {

class WindowEventTranslator {
public:
    // What maps SDL's coordinates (window units from the top left, fingers in 0…1) to drawable
    // pixels from the bottom left.
    struct Sizes {
        int drawableWidth = 0;
        int drawableHeight = 0;
        int windowWidth = 0;
        int windowHeight = 0;
    };

    WindowEventTranslator() = default;
    WindowEventTranslator(const WindowEventTranslator&) = delete;
    WindowEventTranslator& operator=(const WindowEventTranslator&) = delete;
    ~WindowEventTranslator();

    void handle(const SDL_Event& e, PointerInput& input, const Sizes& sizes);
    // The controller's left stick into the key state, after the frame's events.
    void readStick();
    // Lets go of an open controller; before SDL's controller subsystem quits.
    void closeController();

    KeyState keys;
    WindowEvents events;
    bool quit = false;
    std::function<void(const PointerRecord&)> listener;
    std::function<void(const PlayerPress&)> pressListener;

private:
    void emit(PointerInput& input, PointerRecord::Kind kind, Vec2 p, TouchPhase phase = TouchPhase::Moved);
    void pressed(PlayerPress::Device device, std::optional<Key> key = std::nullopt);
    void pause(PointerInput& input);

    TouchTracker touch;
    Vec2 lastTouch;
    bool mouseHeld = false;
    Vec2 lastMouse;
    _SDL_GameController* controller = nullptr;
};

}  // namespace rf

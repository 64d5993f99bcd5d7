#pragma once
// The game's window on SDL2 with an OpenGL 3.3 core context: portrait by default, resizable,
// high-DPI aware (sizes in drawable pixels), with a fullscreen toggle. pumpEvents() turns SDL's
// events into the engine's pointer input, the key state and the window's own changes:
//
// - Mouse button 0 and motion go to the mouse; the first finger goes to the touch. SDL also makes
//   mouse events out of the first finger (which == SDL_TOUCH_MOUSEID); those are skipped, so a
//   touch is never seen twice.
// - Positions are drawable pixels with the origin at the bottom left and y up.
// - Focus lost or the app sent to the background (what a phone does when a call comes in): the
//   events report a pause, a touch still down is cancelled and held keys are released.
//
// - A game controller's left stick reads as a stick in the key state; its A button confirms,
//   Start pauses and Y restarts.
// - Every press of the player's (a key, any mouse button, a finger, a controller's button) is
//   told to the press listener before the pointer event it makes is queued, so that whoever
//   drives the pointer meanwhile (a demo's finger) can let go of it first.
//
// The offscreen option selects SDL's offscreen video driver before SDL starts, for screenshots and
// tests on machines without a display (Mesa's llvmpipe draws).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/pointer_input.hpp"
#include "engine/platform/key_state.hpp"
#include "engine/platform/safe_insets.hpp"

namespace rf {

struct WindowOptions {
    std::string title = "Ringfence";
    int width = 540;  // window units; 9 : 19.5 like the phones the game is made for
    int height = 1170;
    bool resizable = true;
    bool fullscreen = false;
    bool highDpi = true;
    bool vsync = true;
    bool offscreen = false;  // no display needed
    bool hidden = false;
};

// What the last pumpEvents() saw besides input.
struct WindowEvents {
    bool quit = false;   // closed, or the system asked the app to end
    bool pause = false;  // focus lost or entering the background
    bool focusGained = false;
    bool resized = false;
};

// A pointer event as the window hands it to the input, for whoever records the session.
struct PointerRecord {
    enum class Kind { MouseDown, MouseMove, MouseUp, Touch };
    Kind kind = Kind::MouseMove;
    TouchPhase phase = TouchPhase::Moved;  // Touch
    Vec2 position;                         // drawable pixels from the bottom left
};

// Something the player pressed. Motion, releases, a key's auto-repeat, a modifier key held alone
// and focus changes are none.
struct PlayerPress {
    enum class Device { Keyboard, Mouse, Finger, Controller };
    Device device = Device::Keyboard;
    std::optional<Key> key;  // a key or a controller's button that the game knows
};

class Window {
public:
    // Opens the window and makes its GL context current. Null on failure, with the reason in
    // `whyNot` when given (no video driver, no OpenGL 3.3).
    [[nodiscard]] static std::optional<Window> open(const WindowOptions& options, std::string* whyNot = nullptr);

    Window(Window&&) noexcept;
    Window& operator=(Window&&) noexcept;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Reads every waiting event into `input` (and tells it the screen's size); false once the
    // window should close.
    bool pumpEvents(PointerInput& input);
    // Hears every pointer event as pumpEvents queues it (none: nobody listens).
    void setPointerListener(std::function<void(const PointerRecord&)> listener);
    // Hears every press of the player's as pumpEvents reads it, before its pointer event is
    // queued (none: nobody listens).
    void setPressListener(std::function<void(const PlayerPress&)> listener);
    void swap();
    void makeCurrent();

    [[nodiscard]] int drawableWidth() const;
    [[nodiscard]] int drawableHeight() const;
    // Dots per inch of the display, 0 when it does not say (the offscreen driver).
    [[nodiscard]] float dpi() const;
    // What the device covers of the drawable, where the platform says (a phone's browser); empty
    // on a desktop.
    [[nodiscard]] std::optional<SafeInsets> safeInsets() const;
    [[nodiscard]] const KeyState& keys() const;
    [[nodiscard]] const WindowEvents& events() const;
    [[nodiscard]] bool quitRequested() const;

    // Window units; the drawable size follows at the next pumpEvents().
    void resize(int width, int height);
    void setFullscreen(bool fullscreen);
    [[nodiscard]] bool fullscreen() const;
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    // Keeps the screen from dimming and sleeping while the game runs.
    void setKeepAwake(bool awake);

    // --- scripted device events, through SDL's own queue (tests, demos) ---
    // A finger at x, y in 0…1 of the window from its top-left corner, as touch screens report.
    void pushFinger(TouchPhase phase, float x, float y, std::int64_t finger = 1);
    // The mouse at window coordinates from the top left; `fromTouch` marks the events SDL makes
    // out of a finger.
    void pushMouseButton(bool down, int x, int y, bool fromTouch = false);
    void pushMouseMotion(int x, int y, bool fromTouch = false);
    void pushKey(Key key, bool down);
    // A keyboard key by SDL's name for it ("W", "Return", "Keypad Enter"), with Alt held or not.
    void pushKeyNamed(const std::string& name, bool down, bool alt = false);
    void pushFocusLost();
    void pushEnterBackground();
    void pushQuit();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace rf

/*
 * Turns SDL's event queue into pointer input, key state and per-pump flags, and owns the SDL
 * window, the GL context and one optional controller. open() starts the subsystems and fills an
 * Impl; from then on pumpEvents() drives the work: it clears the last pump's flags, reads the
 * sizes, passes the waiting events to handle() and polls the stick last. Pointer positions are
 * converted and clamped before emit() queues them and tells the listener the same values. The push
 * functions only put events into SDL's queue, so scripted input takes the same path as a real
 * device's.
 */
#include "engine/platform/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/touch_tracker.hpp"

#ifdef __EMSCRIPTEN__
#include "engine/platform/browser_page.hpp"
#endif

namespace rf {
namespace {

// open() starts this set and ~Impl() quits it. SDL counts the starts of a subsystem, so the two
// must name the same flags to stay balanced.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// Of the stick's range; below it a resting stick's drift is not steering.
constexpr float kStickDeadZone = 0.25f;

// Goes by scancode, a key's place on the board and not its letter, so W A S D stay one cluster on
// other layouts. Enter depends on the modifiers held at this very event: Fullscreen with Alt,
// Confirm without. One press and its release can therefore map to different keys, which the
// SDL_KEYUP case allows for.
std::optional<Key> keyOf(const SDL_Keysym& key) {
    switch (key.scancode) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A: return Key::Left;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D: return Key::Right;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W: return Key::Up;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S: return Key::Down;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return (key.mod & KMOD_ALT) != 0 ? Key::Fullscreen : Key::Confirm;
        case SDL_SCANCODE_SPACE: return Key::Confirm;
        case SDL_SCANCODE_R: return Key::Restart;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_P: return Key::Pause;
        case SDL_SCANCODE_F11: return Key::Fullscreen;
        default: return std::nullopt;
    }
}

// Picks a scancode that keyOf() maps back to the same key, which pushKey() relies on. Confirm goes
// out as Space rather than Enter, because Space means Confirm whatever the modifiers are.
SDL_Scancode scancodeOf(Key key) {
    switch (key) {
        case Key::Left: return SDL_SCANCODE_LEFT;
        case Key::Right: return SDL_SCANCODE_RIGHT;
        case Key::Up: return SDL_SCANCODE_UP;
        case Key::Down: return SDL_SCANCODE_DOWN;
        case Key::Confirm: return SDL_SCANCODE_SPACE;
        case Key::Restart: return SDL_SCANCODE_R;
        case Key::Pause: return SDL_SCANCODE_ESCAPE;
        case Key::Fullscreen: return SDL_SCANCODE_F11;
    }
    return SDL_SCANCODE_UNKNOWN;
}

// Shift, Ctrl, Alt and the system key: pressed alone they begin a shortcut (Alt+Enter, Alt+Tab)
// rather than say anything to the game.
bool modifier(SDL_Scancode scancode) { return scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI; }

// A button without a meaning gives an empty key: handle() still reports it as a press but leaves
// the key state alone.
std::optional<Key> buttonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::Confirm;
        case SDL_CONTROLLER_BUTTON_START: return Key::Pause;
        case SDL_CONTROLLER_BUTTON_Y: return Key::Restart;
        default: return std::nullopt;
    }
}

// The raw range is lopsided: 32767 gives exactly 1, but -32768 / 32767 lies just below -1 and
// needs the clamp.
float stickAxis(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

// Make one only after kSubsystems has started, since the destructor quits them without asking. It
// lives behind a pointer, so its address stays the same when the Window is moved.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    // Both pairs are kept because SDL reports the mouse in window units while the input takes
    // drawable pixels. refreshSize() is what updates them.
    int drawableWidth = 0;
    int drawableHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    float dpi = 0.0f;
    KeyState keys;
    WindowEvents events;
    // Stays true once set, unlike events.quit, which is cleared at the start of each pump.
    bool quit = false;
    TouchTracker touch;
    // In drawable pixels, already clamped. A pause ends the touch here, and a non-finite report
    // falls back to it; lastMouse serves the mouse in the same way.
    Vec2 lastTouch;
    bool mouseHeld = false;
    Vec2 lastMouse;
    bool controllers = false;  // game controllers are optional: a machine may have no support
    SDL_GameController* controller = nullptr;
    std::function<void(const PointerRecord&)> listener;
    std::function<void(const PlayerPress&)> pressListener;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    // Goes from the dependent to what it depends on: the controller before its subsystem, the
    // context before its window, video last. The null checks let open() drop a half-built Impl
    // when a later step fails. The controller subsystem is quit only if its start succeeded.
    ~Impl() {
        if (controller != nullptr) SDL_GameControllerClose(controller);
        if (controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (context != nullptr) SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
    }

    // Needs an open window. A display that does not tell its density sets dpi back to 0, so no
    // value is carried over from another display.
    void refreshSize() {
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        float ddpi = 0.0f;
        dpi = SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 ? ddpi : 0.0f;
    }

    // SDL's top-left window coordinates to drawable pixels from the bottom left.
    [[nodiscard]] Vec2 fromWindow(float x, float y) const {
        // With a 540 × 1170 window and a 1080 × 2340 drawable both scales are 2, so (100, 200)
        // becomes (200, 2340 - 400 = 1940). A window size of 0 takes scale 1 instead of dividing
        // by zero.
        const float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
        const float sy = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
        return {x * sx, static_cast<float>(drawableHeight) - y * sy};
    }
    // Fingers come as fractions of the window, so the drawable's size is enough: (0.5, 0.25) on
    // 1080 × 2340 becomes (540, 0.75 × 2340 = 1755).
    [[nodiscard]] Vec2 fromNormalized(float x, float y) const {
        return {x * static_cast<float>(drawableWidth), (1.0f - y) * static_cast<float>(drawableHeight)};
    }
    // On the drawable, as the pointer input would take it, so that a recording holds what the game
    // saw; a driver's non-finite place becomes the device's last one.
    [[nodiscard]] Vec2 onScreen(Vec2 p, Vec2 last) const {
        // Must come before the clamp: std::clamp would hand a NaN straight back, and it would turn
        // an infinity into a jump to the edge.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return last;
        return {std::clamp(p.x, 0.0f, static_cast<float>(drawableWidth)),
                std::clamp(p.y, 0.0f, static_cast<float>(drawableHeight))};
    }

    // Expects a point that has been through onScreen(), since it checks nothing itself. `phase`
    // has a meaning for Touch alone; a mouse record carries the default.
    void emit(PointerInput& input, PointerRecord::Kind kind, Vec2 p, TouchPhase phase = TouchPhase::Moved) {
        switch (kind) {
            case PointerRecord::Kind::MouseDown: input.queueMouseDown(p.x, p.y); break;
            case PointerRecord::Kind::MouseMove: input.queueMouseMove(p.x, p.y); break;
            case PointerRecord::Kind::MouseUp: input.queueMouseUp(p.x, p.y); break;
            case PointerRecord::Kind::Touch: input.queueTouch(phase, p.x, p.y); break;
        }
        if (listener) listener(PointerRecord{kind, phase, p});
    }

    void pressed(PlayerPress::Device device, std::optional<Key> key = std::nullopt) {
        if (pressListener) pressListener(PlayerPress{device, key});
    }

    // Once the window is out of sight the matching releases may never arrive, so whatever is held
    // is ended here, at its last known place.
    void pause(PointerInput& input) {
        events.pause = true;
        keys.releaseAll();
        if (const auto phase = touch.cancel()) emit(input, PointerRecord::Kind::Touch, lastTouch, *phase);
        if (mouseHeld) {
            // Losing focus and being minimised can follow each other in one pump; with the flag
            // cleared, the second call emits no second MouseUp.
            mouseHeld = false;
            emit(input, PointerRecord::Kind::MouseUp, lastMouse);
        }
    }

    void readStick() {
        if (controller == nullptr) return;
        // SDL's vertical axis grows downward; the minus makes up positive, as it is for pointer
        // positions.
        const Vec2 raw{stickAxis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)),
                       -stickAxis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY))};
        const float length = raw.length();
        // Tested on the length and not on each axis, so the dead zone is round. It also guarantees
        // a length of at least 0.25 for the division below.
        if (length < kStickDeadZone) {
            keys.setStick({});
            return;
        }
        // Rescaled past the dead zone, so a light push is a slow walk rather than a jump.
        const float strength = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
        // A push of 0.5 to the right has strength (0.5 - 0.25) / 0.75 ≈ 0.33 and reads (0.33, 0).
        // A corner push of (1, 1) has length 1.41; its strength is capped at 1 and it reads about
        // (0.71, 0.71), no faster than a straight push.
        keys.setStick(raw * (strength / length));
    }

    // Converts mouse and finger positions with the cached sizes, so those must be up to date
    // before an event comes in. It only sets the resized flag itself; pumpEvents() does the
    // refresh.
    void handle(const SDL_Event& e, PointerInput& input) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: quit = events.quit = true; break;
            case SDL_APP_WILLENTERBACKGROUND: pause(input); break;
            case SDL_WINDOWEVENT:
                // A browser tab hidden or a window minimised is out of sight like one that lost focus.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    pause(input);
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) events.focusGained = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) events.resized = true;
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = events.quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger's own event told it
                // Stands above the left-button test so that the other buttons count as presses
                // too, although they never reach the input.
                if (e.type == SDL_MOUSEBUTTONDOWN) pressed(PlayerPress::Device::Mouse);
                if (e.button.button != SDL_BUTTON_LEFT) break;
                const Vec2 p =
                    onScreen(fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), lastMouse);
                mouseHeld = e.type == SDL_MOUSEBUTTONDOWN;
                lastMouse = p;
                emit(input, mouseHeld ? PointerRecord::Kind::MouseDown : PointerRecord::Kind::MouseUp, p);
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                const Vec2 p =
                    onScreen(fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), lastMouse);
                lastMouse = p;
                emit(input, PointerRecord::Kind::MouseMove, p);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const auto kind = e.type == SDL_FINGERDOWN   ? TouchTracker::FingerEvent::Down
                                  : e.type == SDL_FINGERUP ? TouchTracker::FingerEvent::Up
                                                           : TouchTracker::FingerEvent::Motion;
                // Any finger, also one the touch does not follow.
                if (kind == TouchTracker::FingerEvent::Down) pressed(PlayerPress::Device::Finger);
                // An empty answer means this event is not for the followed touch: it is dropped,
                // and lastTouch keeps its place.
                if (const auto phase = touch.onFinger(kind, e.tfinger.fingerId)) {
                    const Vec2 p = onScreen(fromNormalized(e.tfinger.x, e.tfinger.y), lastTouch);
                    lastTouch = p;
                    emit(input, PointerRecord::Kind::Touch, p, *phase);
                }
                break;
            }
            case SDL_KEYDOWN: {
                // A key held down repeats its down event; without this each repeat would count as
                // a new press for the listener and the key state.
                if (e.key.repeat != 0) break;
                const auto key = keyOf(e.key.keysym);
                // Told for keys the game does not know as well, with `key` empty.
                if (!modifier(e.key.keysym.scancode)) pressed(PlayerPress::Device::Keyboard, key);
                if (key) keys.press(*key);
                break;
            }
            case SDL_KEYUP:
                if (const auto key = keyOf(e.key.keysym)) {
                    keys.release(*key);
                    // Alt may be let go first: the Enter of Alt+Enter must not stay held as either.
                    if (*key == Key::Fullscreen) keys.release(Key::Confirm);
                    // Example: Alt+Enter pressed Fullscreen, then Alt goes up first, so the
                    // Enter's release reads as Confirm. Without this line Fullscreen would stay
                    // held.
                    if (*key == Key::Confirm) keys.release(Key::Fullscreen);
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // `which` is a device index here but an instance ID in the removal event, hence
                // the lookup there. One controller is used at a time: others that appear while it
                // is open are passed over.
                if (controller == nullptr) controller = SDL_GameControllerOpen(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (controller != nullptr &&
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == e.cdevice.which) {
                    SDL_GameControllerClose(controller);
                    controller = nullptr;
                    // readStick() returns early without a controller, so a stick pushed while it
                    // was unplugged would otherwise stay pushed.
                    keys.setStick({});
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN: {
                const auto key = buttonKey(e.cbutton.button);
                pressed(PlayerPress::Device::Controller, key);
                if (key) keys.press(*key);
                break;
            }
            case SDL_CONTROLLERBUTTONUP:
                if (const auto key = buttonKey(e.cbutton.button)) keys.release(*key);
                break;
            default: break;
        }
    }

    // Only queues the event; its effect shows once a pump has read it.
    void push(SDL_Event& e) {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
};

// The move operations and the destructor are defined here because unique_ptr needs the complete
// Impl to destroy it, and the header only declares it.
Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::Window(Window&&) noexcept = default;
Window& Window::operator=(Window&&) noexcept = default;
Window::~Window() = default;

// The order is fixed: the driver hint before video starts, the GL attributes before the window
// they shape, the window before its context. Once `impl` exists, an early return lets its
// destructor undo the steps taken so far.
std::optional<Window> Window::open(const WindowOptions& options, std::string* whyNot) {
    // Reads SDL's error while the message is built, which is before the return destroys `impl` and
    // the teardown calls can replace that error.
    auto fail = [whyNot](const std::string& what) -> std::optional<Window> {
        if (whyNot != nullptr) *whyNot = what + ": " + SDL_GetError();
        return std::nullopt;
    };
    // Without an explicit driver SDL probes X11, Wayland and KMSDRM first and prints their failures.
    if (options.offscreen && SDL_WasInit(SDL_INIT_VIDEO) == 0) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(kSubsystems) != 0) return fail("could not start SDL video");
    auto impl = std::make_unique<Impl>();
    impl->offscreen = options.offscreen;
    // A failed start does not stop open(): the flag stays false and the game runs without
    // controllers.
    impl->controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

#ifdef __EMSCRIPTEN__
    // WebGL 2, which is OpenGL ES 3.0, on the page's canvas.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    constexpr const char* kContextWanted = "a WebGL 2 context";
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    constexpr const char* kContextWanted = "an OpenGL 3.3 core context";
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(options.width, 1), std::max(options.height, 1), flags);
    if (impl->window == nullptr) return fail("could not open a window");
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr) return fail(std::string("could not get ") + kContextWanted);
    SDL_GL_MakeCurrent(impl->window, impl->context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);  // a driver without vsync control is fine
    // Makes the size getters valid before the first pump.
    impl->refreshSize();
    return Window(std::move(impl));
}

bool Window::pumpEvents(PointerInput& input) {
    Impl& w = *impl_;
    // Cleared before anything is read, so that events() describes this pump alone.
    w.events = WindowEvents{};
    w.keys.beginPump();
    // The size may have changed since the last pump, through resize() for one, so it is read
    // before the first position is converted.
    w.refreshSize();
    input.setScreen(w.drawableWidth, w.drawableHeight, w.dpi);
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        w.handle(e, input);
        // Events further back in the queue may belong to the new size, so both the cache and the
        // input must know it before the next one is converted.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            w.refreshSize();
            input.setScreen(w.drawableWidth, w.drawableHeight, w.dpi);
        }
    }
    // Read after the queue is empty, so a controller opened or removed in this pump already
    // counts.
    w.readStick();
    return !w.quit;
}

void Window::setPointerListener(std::function<void(const PointerRecord&)> listener) {
    impl_->listener = std::move(listener);
}

void Window::setPressListener(std::function<void(const PlayerPress&)> listener) {
    impl_->pressListener = std::move(listener);
}

void Window::swap() { SDL_GL_SwapWindow(impl_->window); }
void Window::makeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }
int Window::drawableWidth() const { return impl_->drawableWidth; }
int Window::drawableHeight() const { return impl_->drawableHeight; }
float Window::dpi() const { return impl_->dpi; }

std::optional<SafeInsets> Window::safeInsets() const {
#ifdef __EMSCRIPTEN__
    return browser_page::safeInsets();
#else
    return std::nullopt;
#endif
}
const KeyState& Window::keys() const { return impl_->keys; }
const WindowEvents& Window::events() const { return impl_->events; }
bool Window::quitRequested() const { return impl_->quit; }

void Window::resize(int width, int height) { SDL_SetWindowSize(impl_->window, std::max(width, 1), std::max(height, 1)); }

void Window::setFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Done at once, unlike after resize(), so a frame drawn before the next pump does not go by
    // the old cached size.
    impl_->refreshSize();
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setKeepAwake(bool awake) {
    // The frame loop calls this on each full iteration, so it does nothing when the screen saver
    // is already in the wanted state; awake means the saver is disabled.
    if (awake == (SDL_IsScreenSaverEnabled() == SDL_FALSE)) return;
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

// SDL 2 has no event for a cancelled finger, so Canceled leaves as a finger up and is read back as
// one. A phase that neither begins nor ends the touch becomes motion. A place outside 0…1 is
// clamped to the drawable's edge when it is read.
void Window::pushFinger(TouchPhase phase, float x, float y, std::int64_t finger) {
    SDL_Event e{};
    e.type = phase == TouchPhase::Began                                      ? SDL_FINGERDOWN
             : (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) ? SDL_FINGERUP
                                                                             : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.0f;
    e.tfinger.windowID = SDL_GetWindowID(impl_->window);
    impl_->push(e);
}

// With `fromTouch` the event carries SDL_TOUCH_MOUSEID, which handle() drops before the press
// listener or the input hears of it.
void Window::pushMouseButton(bool down, int x, int y, bool fromTouch) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(impl_->window);
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    impl_->push(e);
}

void Window::pushMouseMotion(int x, int y, bool fromTouch) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(impl_->window);
    e.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = x;
    e.motion.y = y;
    impl_->push(e);
}

// The modifiers and the repeat count stay 0 from the initialiser, so handle() takes a down event
// for a first press without Alt.
void Window::pushKey(Key key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(impl_->window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancodeOf(key);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    impl_->push(e);
}

// A name SDL does not know gives SDL_SCANCODE_UNKNOWN: pressing it still reaches the press
// listener, with no key, but changes no key state. "Return" with `alt` reads as Fullscreen,
// without it as Confirm.
void Window::pushKeyNamed(const std::string& name, bool down, bool alt) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(impl_->window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_GetScancodeFromName(name.c_str());
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    e.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
    impl_->push(e);
}

// The window keeps its real focus; only handle() sees the loss and runs pause() for it.
void Window::pushFocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(impl_->window);
    impl_->push(e);
}

void Window::pushEnterBackground() {
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    impl_->push(e);
}

void Window::pushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    impl_->push(e);
}

}  // namespace rf

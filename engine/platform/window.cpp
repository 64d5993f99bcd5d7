/*
 * Opens an SDL window with a GL context and feeds SDL's event queue to the game. The state lives
 * in a heap-held Impl, whose destructor takes it down again, also when open() fails halfway.
 * pumpEvents() is the hub: it clears the last pump's events, refreshes the sizes, passes each SDL
 * event to the translator and reads the stick at the end. The push methods put scripted events
 * into the same queue, so they take effect at the next pump, along the same path as real ones.
 */
#include "engine/platform/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/platform/window_event_translator.hpp"
#include "engine/platform/window_platform.hpp"

namespace rf {
namespace {

// SDL counts starts per subsystem, so the one start in open() is paired with one quit in ~Impl.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// The key a scripted press stands for (the first of the keys the translator maps to it).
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

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    WindowEventTranslator::Sizes sizes;
    float dpi = 0.0f;
    WindowEventTranslator input;
    bool controllers = false;  // game controllers are optional: a machine may have no support

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    // Order matters: the controller is closed by hand because the translator's own destructor runs
    // after this body, when the controller subsystem has already quit; the context goes before its
    // window. The null and flag checks let a half-built Impl be destroyed when open() gives up.
    ~Impl() {
        input.closeController();
        if (controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (context != nullptr) SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
    }

    void refreshSize() {
        SDL_GL_GetDrawableSize(window, &sizes.drawableWidth, &sizes.drawableHeight);
        SDL_GetWindowSize(window, &sizes.windowWidth, &sizes.windowHeight);
        float ddpi = 0.0f;
        dpi = SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 ? ddpi : 0.0f;
    }

    void push(SDL_Event& e) {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::Window(Window&&) noexcept = default;
Window& Window::operator=(Window&&) noexcept = default;
Window::~Window() = default;

std::optional<Window> Window::open(const WindowOptions& options, std::string* whyNot) {
    auto fail = [whyNot](const std::string& what) -> std::optional<Window> {
        // The message is read while the Impl is still alive, before its teardown makes SDL calls
        // that could replace it.
        if (whyNot != nullptr) *whyNot = what + ": " + SDL_GetError();
        return std::nullopt;
    };
    // Without an explicit driver SDL probes X11, Wayland and KMSDRM first and prints their failures.
    if (options.offscreen && SDL_WasInit(SDL_INIT_VIDEO) == 0) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(kSubsystems) != 0) return fail("could not start SDL video");
    auto impl = std::make_unique<Impl>();
    impl->offscreen = options.offscreen;
    // A failure here does not stop the window; the flag keeps the destructor from quitting what
    // never started.
    impl->controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

    // Context and buffer attributes have to be set before SDL_CreateWindow, which chooses the
    // pixel format from them.
    const char* const contextWanted = window_platform::requestContext();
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
    if (impl->context == nullptr) return fail(std::string("could not get ") + contextWanted);
    SDL_GL_MakeCurrent(impl->window, impl->context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);  // a driver without vsync control is fine
    impl->refreshSize();
    return Window(std::move(impl));
}

bool Window::pumpEvents(PointerInput& input) {
    Impl& w = *impl_;
    w.input.events = WindowEvents{};
    w.input.keys.beginPump();
    // Sizes come first, as the translator scales pointer positions by them; this is also where an
    // earlier resize() shows up in the drawable size.
    w.refreshSize();
    input.setScreen(w.sizes.drawableWidth, w.sizes.drawableHeight, w.dpi);
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        w.input.handle(e, input, w.sizes);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Events queued after a size change belong to the new size, so it is read at once
            // rather than at the next pump.
            w.refreshSize();
            input.setScreen(w.sizes.drawableWidth, w.sizes.drawableHeight, w.dpi);
        }
    }
    // Polled after the queue is drained, so a controller added or removed in this pump already
    // counts.
    w.input.readStick();
    // Unlike events.quit, which is reset at each pump, this flag is not cleared here, so the
    // answer stays false once a quit was seen.
    return !w.input.quit;
}

void Window::setPointerListener(std::function<void(const PointerRecord&)> listener) {
    impl_->input.listener = std::move(listener);
}

void Window::setPressListener(std::function<void(const PlayerPress&)> listener) {
    impl_->input.pressListener = std::move(listener);
}

void Window::swap() { SDL_GL_SwapWindow(impl_->window); }
void Window::makeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }
int Window::drawableWidth() const { return impl_->sizes.drawableWidth; }
int Window::drawableHeight() const { return impl_->sizes.drawableHeight; }
float Window::dpi() const { return impl_->dpi; }

std::optional<SafeInsets> Window::safeInsets() const { return window_platform::safeInsets(); }
const KeyState& Window::keys() const { return impl_->input.keys; }
const WindowEvents& Window::events() const { return impl_->input.events; }
bool Window::quitRequested() const { return impl_->input.quit; }

void Window::resize(int width, int height) {
    SDL_SetWindowSize(impl_->window, std::max(width, 1), std::max(height, 1));
}

void Window::setFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl_->refreshSize();
}

bool Window::fullscreen() const {
    // The desktop flag includes the bit of SDL_WINDOW_FULLSCREEN, so an exclusive fullscreen
    // window would count too.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setKeepAwake(bool awake) {
    // Awake means the screen saver is off; when the state already matches, nothing more is called.
    // The setting is SDL's as a whole, not this window's.
    if (awake == (SDL_IsScreenSaverEnabled() == SDL_FALSE)) return;
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void Window::pushFinger(TouchPhase phase, float x, float y, std::int64_t finger) {
    SDL_Event e{};
    // A lift is the one way to end a finger here, so Canceled goes out as the same event as Ended;
    // phases other than these and Began become motion.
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

void Window::pushMouseButton(bool down, int x, int y, bool fromTouch) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(impl_->window);
    // The touch id makes the translator drop the event, as it does with SDL's own mouse copies of
    // a finger.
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

void Window::pushKey(Key key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(impl_->window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancodeOf(key);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    impl_->push(e);
}

void Window::pushKeyNamed(const std::string& name, bool down, bool alt) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(impl_->window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // A name SDL does not know gives SDL_SCANCODE_UNKNOWN: no game key changes, but the press
    // listener still hears a keyboard press when it goes down.
    e.key.keysym.scancode = SDL_GetScancodeFromName(name.c_str());
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    e.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
    impl_->push(e);
}

// Ends in the translator's pause(), which releases the keys and ends a touch or a held mouse
// button.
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

/*
 * Turns SDL events into the game's input. handle() sorts each event by type, maps places to
 * drawable pixels and sends pointer events through emit(), which queues them and then tells the
 * listener. Keys and controller buttons meet in one key state, while pause and quit become flags
 * that the window hands on. The last mouse and touch places are kept so that pause() can end a
 * press where it was. readStick() stands apart from the events: it polls the axes, once per pump.
 */
#include "engine/platform/window_event_translator.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace rf {
namespace {

// Of the stick's range; below it a resting stick's drift is not steering.
constexpr float kStickDeadZone = 0.25f;

// Goes by scancode, the key's place on the keyboard, so W, A, S and D keep their shape on layouts
// that print other letters there.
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

// Shift, Ctrl, Alt and the system key: pressed alone they begin a shortcut (Alt+Enter, Alt+Tab)
// rather than say anything to the game.
bool modifier(SDL_Scancode scancode) { return scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI; }

std::optional<Key> buttonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::Confirm;
        case SDL_CONTROLLER_BUTTON_START: return Key::Pause;
        case SDL_CONTROLLER_BUTTON_Y: return Key::Restart;
        default: return std::nullopt;
    }
}

// A Sint16 reaches −32768, which over 32767 comes to just below −1, hence the clamp.
float stickAxis(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// SDL's top-left window coordinates to drawable pixels from the bottom left.
Vec2 fromWindow(const WindowEventTranslator::Sizes& s, float x, float y) {
    // Units differ on high-DPI displays: a 540-wide window on a 1080-wide drawable gives 2, so x
    // 100 becomes 200. A zero window size falls back to 1 instead of dividing by it.
    const float sx = s.windowWidth > 0 ? static_cast<float>(s.drawableWidth) / static_cast<float>(s.windowWidth)
                                       : 1.0f;
    const float sy = s.windowHeight > 0 ? static_cast<float>(s.drawableHeight) / static_cast<float>(s.windowHeight)
                                        : 1.0f;
    return {x * sx, static_cast<float>(s.drawableHeight) - y * sy};
}

// Finger places run 0…1 from the top: on a drawable 2000 high, y 0.25 becomes 0.75 × 2000 = 1500
// from the bottom.
Vec2 fromNormalized(const WindowEventTranslator::Sizes& s, float x, float y) {
    return {x * static_cast<float>(s.drawableWidth), (1.0f - y) * static_cast<float>(s.drawableHeight)};
}

// On the drawable, as the pointer input would take it, so that a recording holds what the game
// saw; a driver's non-finite place becomes the device's last one.
Vec2 onScreen(const WindowEventTranslator::Sizes& s, Vec2 p, Vec2 last) {
    // Checked before the clamp, which would let a NaN through, since it compares false with both
    // bounds.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return last;
    return {std::clamp(p.x, 0.0f, static_cast<float>(s.drawableWidth)),
            std::clamp(p.y, 0.0f, static_cast<float>(s.drawableHeight))};
}

}  // namespace

WindowEventTranslator::~WindowEventTranslator() { closeController(); }

// Clearing the pointer makes a second call harmless: the window's teardown closes first and the
// destructor calls again.
void WindowEventTranslator::closeController() {
    if (controller != nullptr) SDL_GameControllerClose(controller);
    controller = nullptr;
}

// The input and the listener get the same point, input first; the phase matters for touches alone.
void WindowEventTranslator::emit(PointerInput& input, PointerRecord::Kind kind, Vec2 p, TouchPhase phase) {
    switch (kind) {
        case PointerRecord::Kind::MouseDown: input.queueMouseDown(p.x, p.y); break;
        case PointerRecord::Kind::MouseMove: input.queueMouseMove(p.x, p.y); break;
        case PointerRecord::Kind::MouseUp: input.queueMouseUp(p.x, p.y); break;
        case PointerRecord::Kind::Touch: input.queueTouch(phase, p.x, p.y); break;
    }
    if (listener) listener(PointerRecord{kind, phase, p});
}

void WindowEventTranslator::pressed(PlayerPress::Device device, std::optional<Key> key) {
    if (pressListener) pressListener(PlayerPress{device, key});
}

// The touch and the mouse button are ended at their last places, because their own releases may
// never reach this window. mouseHeld is cleared along the way, so a focus loss followed by a
// minimise sends one mouse release, not two.
void WindowEventTranslator::pause(PointerInput& input) {
    events.pause = true;
    keys.releaseAll();
    if (const auto phase = touch.cancel()) emit(input, PointerRecord::Kind::Touch, lastTouch, *phase);
    if (mouseHeld) {
        mouseHeld = false;
        emit(input, PointerRecord::Kind::MouseUp, lastMouse);
    }
}

void WindowEventTranslator::readStick() {
    if (controller == nullptr) return;
    // SDL's stick y grows downwards, so it is negated to make up positive.
    const Vec2 raw{stickAxis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)),
                   -stickAxis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY))};
    const float length = raw.length();
    if (length < kStickDeadZone) {
        keys.setStick({});
        return;
    }
    // Rescaled past the dead zone, so a light push is a slow walk rather than a jump.
    const float strength = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
    // A push of 0.625 gives (0.625 − 0.25) / 0.75 = 0.5. Dividing by the length keeps the
    // direction, and with the strength capped at 1 a corner push of (1, 1) lands on the unit
    // circle. The length is at least 0.25 here, never zero.
    keys.setStick(raw * (strength / length));
}

void WindowEventTranslator::handle(const SDL_Event& e, PointerInput& input, const Sizes& sizes) {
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
            // Told before the left-button filter, so a right click counts as a press though it
            // makes no pointer event.
            if (e.type == SDL_MOUSEBUTTONDOWN) pressed(PlayerPress::Device::Mouse);
            if (e.button.button != SDL_BUTTON_LEFT) break;
            const Vec2 p =
                onScreen(sizes, fromWindow(sizes, static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                         lastMouse);
            mouseHeld = e.type == SDL_MOUSEBUTTONDOWN;
            lastMouse = p;
            emit(input, mouseHeld ? PointerRecord::Kind::MouseDown : PointerRecord::Kind::MouseUp, p);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vec2 p =
                onScreen(sizes, fromWindow(sizes, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                         lastMouse);
            lastMouse = p;
            emit(input, PointerRecord::Kind::MouseMove, p);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto kind = e.type == SDL_FINGERDOWN ? TouchTracker::FingerEvent::Down
                              : e.type == SDL_FINGERUP ? TouchTracker::FingerEvent::Up
                                                       : TouchTracker::FingerEvent::Motion;
            // Any finger, also one the touch does not follow.
            if (kind == TouchTracker::FingerEvent::Down) pressed(PlayerPress::Device::Finger);
            // Other fingers yield no phase and leave lastTouch alone, so a later cancel ends the
            // followed touch at its own last place.
            if (const auto phase = touch.onFinger(kind, e.tfinger.fingerId)) {
                const Vec2 p = onScreen(sizes, fromNormalized(sizes, e.tfinger.x, e.tfinger.y), lastTouch);
                lastTouch = p;
                emit(input, PointerRecord::Kind::Touch, p, *phase);
            }
            break;
        }
        case SDL_KEYDOWN: {
            if (e.key.repeat != 0) break;
            const auto key = keyOf(e.key.keysym);
            // A key the game does not know is still told, with an empty key.
            if (!modifier(e.key.keysym.scancode)) pressed(PlayerPress::Device::Keyboard, key);
            if (key) keys.press(*key);
            break;
        }
        case SDL_KEYUP:
            if (const auto key = keyOf(e.key.keysym)) {
                keys.release(*key);
                // Alt may be let go first: the Enter of Alt+Enter must not stay held as either.
                if (*key == Key::Fullscreen) keys.release(Key::Confirm);
                // Alt+Enter goes down as Fullscreen; with Alt let go first, Enter comes up as
                // Confirm, and this line frees the Fullscreen still held.
                if (*key == Key::Confirm) keys.release(Key::Fullscreen);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index here but an instance id on removal, so the two cases look
            // it up differently. While one controller is open, others added are passed over.
            if (controller == nullptr) controller = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller != nullptr &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == e.cdevice.which) {
                SDL_GameControllerClose(controller);
                controller = nullptr;
                // readStick() returns early without a controller, so the last push would otherwise
                // keep steering.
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

}  // namespace rf

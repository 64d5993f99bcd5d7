#pragma once
// The on-screen joystick control: a round base of `radius` and a handle that follows the pointer
// while it is held. It answers the pointer events sent to its object (usually by hand, through
// UiEventSystem::send) and gives two axes in -1…1, a held flag and the handle's distance from the
// centre as a fraction of the radius.
//
// - Its centre is its object's world position, which for an element of a screen-space canvas is
//   in screen pixels; its radius in pixels is `radius` times the object's world scale. Both are
//   read when it starts and again on refresh(): code that moves the joystick calls refresh().
// - A pointer-down within the radius grabs the handle; drags move it (axes = offset ÷ radius,
//   clamped to the unit circle, no dead zone); a pointer-up releases it (axes 0, not held).
//   Enter and exit change nothing: a drag that leaves the base keeps the handle at the rim.
// - disable() releases the handle and ignores events until enable(); a disabled joystick is
//   not drawn. It stays registered under its name either way.

#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/vec2.hpp"
#include "engine/input/pointer_event.hpp"

namespace rf {

class Scene;

class OnScreenJoystick : public ComponentOf<OnScreenJoystick>, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "OnScreenJoystick";

    // --- scene fields ---
    std::string joystickName = "Player";
    float radius = 150.0f;  // in the units of the joystick's canvas (reference pixels)

    // --- what the game reads ---
    [[nodiscard]] float horizontalAxis() const { return axes_.x; }
    [[nodiscard]] float verticalAxis() const { return axes_.y; }
    [[nodiscard]] bool held() const { return held_; }
    // 0 at the centre, 1 at the rim.
    [[nodiscard]] float handleDistance() const { return axes_.length(); }

    // Puts the handle back on the centre, the centre being the object's position now.
    void recentre();
    // Re-reads the position values (centre and radius in pixels) after the object was moved.
    void refresh();
    void enable();
    void disable();
    [[nodiscard]] bool isEnabled() const { return enabled(); }

    // --- for drawing ---
    [[nodiscard]] Vec2 centre() const { return centre_; }  // screen pixels
    [[nodiscard]] float radiusPixels() const { return radiusPixels_; }
    [[nodiscard]] Vec2 handlePosition() const { return centre_ + axes_ * radiusPixels_; }

    void describe(FieldVisitor& fields) override;

    void onPointerDown(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void moveHandle(Vec2 pointer);
    void release();

    Vec2 centre_;
    float radiusPixels_ = 0.0f;
    Vec2 axes_;
    bool held_ = false;
    bool registered_ = false;
};

// The joystick registered under `name` with the engine's event system, or null.
[[nodiscard]] OnScreenJoystick* findJoystick(Scene& scene, std::string_view name);

}  // namespace rf

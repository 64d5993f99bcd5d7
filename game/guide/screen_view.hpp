#pragma once
// What the player's screen shows of the world: where a point lands in the camera's picture at
// the screen's size, and whether the player can see it there, on the screen and not under
// anything the interface draws (the level and money pills, a panel, a hint). The guides use it to
// point at what is hidden; anything that must play from the screen alone can ask it the same.

#include "engine/core/math.hpp"
#include "engine/input/vec2.hpp"

namespace rf {
class Camera;
class Engine;
class SceneObject;
}  // namespace rf

namespace rf::game {

struct ScreenSpot {
    // Screen pixels, origin bottom-left. A point behind the eye lands far off the screen, on the
    // side where it lies.
    Vec2 pixels;
    bool inFront = false;   // in front of the eye
    bool onScreen = false;  // in front and inside the screen
    bool underUi = false;   // on the screen with the interface drawn over it

    [[nodiscard]] bool seen() const { return onScreen && !underUi; }
};

// `world` as `camera` shows it on the engine's screen (the pointer's screen size). Interface
// drawn under `except` does not count as hiding it.
[[nodiscard]] ScreenSpot screenSpot(Engine& engine, const Camera& camera, const Vec3& world,
                                    const SceneObject* except = nullptr);

// Whether the player sees `world` on the screen: screenSpot(...).seen().
[[nodiscard]] bool seenOnScreen(Engine& engine, const Camera& camera, const Vec3& world);

// The point to ask about for a thing the player looks for: the world centre of its object's
// collider, or the object's position when it has none.
[[nodiscard]] Vec3 bodyCentre(const SceneObject& object);

}  // namespace rf::game

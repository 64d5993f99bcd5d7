/*
 * Works out where a world point falls on the screen and whether the interface covers it, and finds
 * the middle of an object's body to use as such a point. Screen size and interface come from the
 * engine's subsystems, either of which may be absent.
 */
#include "game/guide/screen_view.hpp"

#include "engine/camera/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/ui/ui_system.hpp"

namespace rf::game {

ScreenSpot screenSpot(Engine& engine, const Camera& camera, const Vec3& world, const SceneObject* except) {
    const auto* pointer = engine.subsystem<PointerInput>();
    const ScreenInfo screen = pointer != nullptr ? pointer->screen() : ScreenInfo{};
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    const Vec3 seen = camera.worldToScreen(world, width, height);

    ScreenSpot spot;
    spot.pixels = {seen.x, seen.y};
    spot.inFront = seen.z > 0.0f;
    // Being in front is part of the test because a point behind the camera can still project to
    // pixels within the screen; the edges themselves count as on it.
    spot.onScreen = spot.inFront && seen.x >= 0.0f && seen.x <= width && seen.y >= 0.0f && seen.y <= height;
    if (spot.onScreen) {
        // Asked only for points on the screen; without a UiSystem nothing covers them.
        auto* ui = engine.subsystem<UiSystem>();
        spot.underUi = ui != nullptr && ui->drawsOver(spot.pixels, except);
    }
    return spot;
}

bool seenOnScreen(Engine& engine, const Camera& camera, const Vec3& world) {
    return screenSpot(engine, camera, world).seen();
}

Vec3 bodyCentre(const SceneObject& object) {
    const Transform& placement = object.transform();
    const auto* collider = object.getComponent<Collider>();
    if (collider == nullptr) return placement.position();
    // The collider's centre is local, so it is scaled, then turned, then moved: centre (0, 1, 0)
    // at scale 2, unturned, on an object at (3, 0, 0) gives (3, 2, 0).
    return placement.position() + placement.rotation() * scale(collider->center(), placement.lossyScale());
}

}  // namespace rf::game

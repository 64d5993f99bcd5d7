/*
 * Keeps an arrow pointing towards the level's baddie while it is out of sight. After each frame
 * onAfterFrame decides whether to point at all, setPointing switches the arrow on or off, and
 * place puts it inside this object's own rectangle. The arrow comes on at once but goes off only
 * after the baddie has stayed in view for a while, so a baddie at the edge of the view does not
 * make it flicker.
 */
#include "game/guide/baddie_pointer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/camera/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/required.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/flow/game_manager.hpp"
#include "game/guide/screen_view.hpp"
#include "game/levels/level_loader.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {

const SceneObject* levelBaddie(const LevelLoader& loader) {
    const SceneObject* holder = loader.goBaddieHolder.get();
    if (holder == nullptr || holder->childCount() == 0) return nullptr;
    // The last child is taken because a level load leaves the old level's objects until the end of
    // its frame, so an earlier child may be the previous baddie.
    return &holder->child(holder->childCount() - 1);
}

void BaddiePointer::describe(FieldVisitor& fields) {
    field(fields, "manager", manager, FieldRule::required());
    field(fields, "player", player, FieldRule::required());
    field(fields, "mainCamera", mainCamera, FieldRule::required());
    field(fields, "goArrow", goArrow, FieldRule::required());
}

// Switched off directly, because setPointing does nothing when pointing_ is already false.
void BaddiePointer::onFirstFrame() { required(goArrow).setActive(false); }

void BaddiePointer::onAfterFrame() {
    const GameManager& game = required(manager);
    const SceneObject* baddie = game.level ? levelBaddie(*game.level) : nullptr;
    if (game.GameOver || !required(player).reachedZone2() || baddie == nullptr) {
        setPointing(false);
        return;
    }
    const float dt = engine().time().deltaTime;
    const ScreenSpot spot = screenSpot(engine(), required(mainCamera), bodyCentre(*baddie), &object());
    if (spot.seen()) {
        // Adds up unbroken time in view: a single unseen frame starts it from zero.
        seenFor_ += dt;
        if (seenFor_ >= kHideAfterSeen) setPointing(false);
    } else {
        seenFor_ = 0.0f;
        setPointing(true);
    }
    // Still true while a seen baddie waits out the delay, so place must also cope with a target
    // inside the area.
    if (!pointing_) return;
    // Keeps the phase below 1: 0.95 plus a step of 0.1 goes on from 0.05.
    bob_ = std::fmod(bob_ + dt * kBobsPerSecond, 1.0f);
    place(spot.pixels);
}

void BaddiePointer::setPointing(bool on) {
    // onAfterFrame calls this every frame; without the check each call would trace an event and
    // restart seenFor_.
    if (on == pointing_) return;
    pointing_ = on;
    seenFor_ = 0.0f;
    required(goArrow).setActive(on);
    engine().trace().event("baddie_arrow").field("on", on);
}

// On the area's edge where the line from its centre to the baddie leaves it (at the baddie itself
// when that lies inside, under some panel), pointing along that line.
void BaddiePointer::place(const Vec2& target) {
    const auto* area = object().getComponent<UiRect>();
    SceneObject& arrow = required(goArrow);
    auto* arrowRect = arrow.getComponent<UiRect>();
    if (area == nullptr || arrowRect == nullptr) return;
    const ScreenRect bounds = area->screenRect();
    const Vec2 centre = bounds.centre();
    Vec2 way = target - centre;
    // A target on the centre gives no direction, so a fixed one stands in for normalizing and the
    // angle.
    if (way.length() < 1e-3f) way = {0.0f, -1.0f};
    const Vec2 half = bounds.size() * 0.5f;
    const float inf = std::numeric_limits<float>::infinity();
    const float reachX = std::abs(way.x) > 1e-6f ? half.x / std::abs(way.x) : inf;
    const float reachY = std::abs(way.y) > 1e-6f ? half.y / std::abs(way.y) : inf;
    // The nearer edge wins, and 1 stops the arrow at the target. With half (400, 300) and way
    // (800, 300) the reaches are 0.5 and 1, so the arrow sits at (400, 150) from the centre, on
    // the side edge.
    const float reach = std::min({reachX, reachY, 1.0f});
    const Vec2 along = way.normalized();
    const float bob = kBobPixels * std::sin(bob_ * 2.0f * std::numbers::pi_v<float>);
    // The setback swings between 0 and twice kBobPixels, so the bob only pulls the arrow inwards,
    // never past the edge.
    arrowRect->setScreenPosition(centre + way * reach - along * (kBobPixels - bob));
    const float degrees = std::atan2(along.y, along.x) * kRadToDeg;
    arrow.transform().setLocalRotation(Quat::euler(0.0f, 0.0f, degrees));
}

}  // namespace rf::game

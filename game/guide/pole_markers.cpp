/*
 * Switches on and animates the markers of the poles under this object while the farmer could start
 * a fence. The first frame collects the poles that have a marker; after that each frame decides
 * whether markers are wanted, ties every pole to the platform cube in front of it, and shows those
 * whose cube has not dropped. The cubes are looked up again only when the newest platform changes,
 * and all markers share one beat.
 */
#include "game/guide/pole_markers.hpp"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/required.hpp"
#include "engine/core/scene_object.hpp"
#include "game/flow/game_manager.hpp"
#include "game/levels/level_loader.hpp"
#include "game/levels/platform_crumble.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {

void PoleMarkers::describe(FieldVisitor& fields) {
    field(fields, "manager", manager, FieldRule::required());
    field(fields, "player", player, FieldRule::required());
}

void PoleMarkers::onFirstFrame() {
    poles_.clear();
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        SceneObject& pole = object().child(i);
        SceneObject* marker = pole.findChild("Marker");
        if (marker == nullptr) continue;
        // Ring and arrow may be missing from a marker, so animate tests each before moving it.
        Marked marked{pole, *marker, marker->findChild("Ring"), marker->findChild("Arrow"), 0.0f, {}};
        // Kept because animate sets the height afresh from it each frame; adding to the current
        // height would make the arrow drift.
        if (marked.arrow) marked.arrowRestY = marked.arrow->transform().localPosition().y;
        marker->setActive(false);
        poles_.push_back(marked);
    }
}

bool PoleMarkers::wanted() const {
    const PlayerController& farmer = required(player);
    return !required(manager).GameOver && farmer.reachedZone2() && farmer.fenceSections >= 1 &&
           !farmer.layingFence();
}

void PoleMarkers::onFrame(float dt) {
    const bool show = wanted();
    if (show != shown_) engine().trace().event("pole_markers").field("on", show);
    shown_ = show;
    if (show) findGround();
    // Runs while the markers are hidden too, and wraps at 1 so that the phase stays small.
    beat_ = std::fmod(beat_ + dt * kBeatsPerSecond, 1.0f);
    for (Marked& pole : poles_) {
        if (!pole.marker) continue;
        const bool on = show && standing(pole);
        if (pole.marker->activeSelf() != on) pole.marker->setActive(on);
        if (on) animate(pole);
    }
}

void PoleMarkers::findGround() {
    const LevelLoader& loader = required(required(manager).level);
    const SceneObject& holder = required(loader.goPlatform2CubeHolder);
    if (holder.childCount() == 0) return;
    // During a load's frame the old platform is still child 0; the newest is the last.
    SceneObject& platform = holder.child(holder.childCount() - 1);
    // Already matched to this platform, so the search through its cubes is skipped.
    if (platform_ == &platform) return;
    const auto* crumble = platform.getComponent<PlatformCrumble>();
    // Returning before platform_ is set makes the next wanted frame try again.
    if (crumble == nullptr || crumble->rows.empty()) return;  // it finds its cubes on its first frame
    platform_ = platform;
    for (Marked& pole : poles_) {
        // The spot 1.5 along the pole's forward direction, from which the nearest cube is sought.
        const Vec3 reach = pole.pole->transform().position() + pole.pole->transform().forward() * kGroundInset;
        pole.ground = {};
        float nearest = std::numeric_limits<float>::max();
        for (const PlatformCrumbleRow& row : crumble->rows) {
            for (const Ref<SceneObject>& cube : row.col) {
                if (!cube) continue;
                const Vec3 offset = cube->transform().position() - reach;
                // Squared ground distance: enough for comparing, and height is ignored. An offset
                // of 1 in x and 2 in z gives 5.
                const float d = offset.x * offset.x + offset.z * offset.z;
                if (d < nearest) {
                    nearest = d;
                    pole.ground = cube;
                }
            }
        }
    }
}

// A pole whose ground has gone, or was never found, stands over nothing worth walking to.
bool PoleMarkers::standing(const Marked& pole) const {
    if (!pole.ground || !platform_) return false;
    // The drop is measured from the platform's own height, so cubes must rest level with it: with
    // the platform at 0, a cube at −0.2 still stands and one at −0.4 is gone.
    const float rest = platform_->transform().position().y;
    return pole.ground->transform().position().y >= rest - kDroppedBy;
}

void PoleMarkers::animate(Marked& pole) const {
    // Swings between −1 and 1, so the arrow moves 0.25 either side of its rest height and the ring
    // scales between 0.88 and 1.12.
    const float wave = std::sin(beat_ * 2.0f * std::numbers::pi_v<float>);
    if (pole.arrow) {
        Vec3 at = pole.arrow->transform().localPosition();
        at.y = pole.arrowRestY + kArrowBob * wave;
        pole.arrow->transform().setLocalPosition(at);
    }
    if (pole.ring) pole.ring->transform().setLocalScale(Vec3::one() * (1.0f + kRingThrob * wave));
}

}  // namespace rf::game

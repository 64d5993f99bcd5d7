#include "game/guide/fence_crossing.hpp"

#include "engine/core/scene_object.hpp"
#include "game/guide/fence_poles.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {

FenceCrossing::Change FenceCrossing::follow(const PlayerController& player, const SceneObject& poles) {
    const bool laying = player.layingFence();
    if (laying == laying_) return Change::None;
    laying_ = laying;
    if (!laying) {
        from_ = {};
        to_ = {};
        return Change::Ended;
    }
    // Laying began this frame: the panel start is still the touched pole's point.
    const SceneObject* start = nearestPole(player.fenceStart(), poles);
    const SceneObject* opposite = start != nullptr ? oppositePole(*start, poles) : nullptr;
    from_ = start;
    to_ = opposite;
    return Change::Began;
}

}  // namespace rf::game

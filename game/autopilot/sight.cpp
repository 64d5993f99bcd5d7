/*
 * Gathers what the player has seen of a level and shares one eye, the main camera's view, among
 * the trackers for ground, hazards, baddie and pickups. readLevel() replaces all of that
 * knowledge; look() then feeds each tracker the same time and eye. Pickups are handled here in the
 * same two steps, seen at once and known after the reaction.
 */
#include "game/autopilot/sight.hpp"

#include <stdexcept>

#include "engine/camera/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "game/actors/pickup_fence.hpp"
#include "game/autopilot/field_view.hpp"
#include "game/guide/screen_view.hpp"

namespace rf::game::autopilot {
namespace {

const Camera& mainCamera(Engine& engine) {
    const SceneObject* object = engine.scene().find("/CameraRig/MainCamera");
    const auto* camera = object != nullptr ? object->getComponent<Camera>() : nullptr;
    if (camera == nullptr)
        throw std::runtime_error("a player's autopilot needs /CameraRig/MainCamera to see through");
    return *camera;
}

}  // namespace

// Engine and camera are held as plain pointers, so both must outlive this object.
Sight::Sight(Engine& engine, const Skill& skill)
    : engine_(&engine), camera_(&mainCamera(engine)), skill_(skill), pickupSights_(skill.reactionSeconds) {}

void Sight::readLevel(const PlatformCrumble& one, const PlatformCrumble& two, const HazardForecast& hazards,
                      const std::vector<FencePickup>& pickups) {
    // The order matters: ground(zone) reads index zone - 1.
    ground_ = {SeenGround(one, skill_), SeenGround(two, skill_)};
    hazards_ = SeenHazards(hazards, skill_);
    baddie_ = SeenBaddie(skill_);
    pickups_.clear();
    for (const FencePickup& item : pickups) {
        // Empty pickups are left out, so knows() answers false for one. The raw pointer serves as
        // an identity to compare.
        if (item.pickup) pickups_.push_back({item.pickup.get(), item.pickup->transform().position()});
    }
    // A new queue drops sights still on their way; their indices would otherwise mark pickups of
    // the new level.
    pickupSights_ = ReactionQueue<std::size_t>(skill_.reactionSeconds);
}

bool Sight::sees(const Vec3& world) const { return seenOnScreen(*engine_, *camera_, world); }

void Sight::look(double now, const std::optional<BaddieState>& baddie, const Vec3& baddieCentre) {
    const Eye eye = [this](const Vec3& world) { return sees(world); };
    ground_[0].look(now, eye);
    ground_[1].look(now, eye);
    hazards_.look(now, eye);
    // An absent sight is passed on too, which is how the baddie's tracker learns that it went out
    // of view.
    baddie_.look(now, baddie && sees(baddieCentre) ? baddie : std::nullopt);
    for (std::size_t i = 0; i < pickups_.size(); ++i) {
        if (!pickups_[i].seen && sees(pickups_[i].world)) {
            pickups_[i].seen = true;
            pickupSights_.push(now, i);
        }
    }
    pickupSights_.arrive(now, [this](double, std::size_t i) { pickups_[i].known = true; });
}

bool Sight::knows(const FencePickup& item) const {
    for (const SeenPickup& seen : pickups_) {
        if (seen.pickup == item.pickup.get()) return seen.known;
    }
    return false;
}

}  // namespace rf::game::autopilot

#pragma once
// The farmer's small level (farmer_scene.hpp) made ready for the level actors: a zone 2 that the
// slide may start, the money display that a money pickup pulses, and builders for the hazards,
// pickups, volumes and stray bodies that the actor tests place around the farmer.

#include <functional>
#include <string>
#include <string_view>

#include "engine/fx/feedback_player.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/actors/hammer_rotate.hpp"
#include "game/actors/mower_spin.hpp"
#include "game/actors/pickup_fence.hpp"
#include "game/actors/saw_side_to_side.hpp"
#include "game/levels/level_loader.hpp"
#include "game/levels/platform_crumble.hpp"
#include "tests/game/player/farmer_scene.hpp"

namespace rf::game::test {

// Where a volume waits until a test brings it to the farmer: high above the platform.
inline constexpr Vec3 kOutOfReach{0.0f, 12.0f, 0.0f};
inline constexpr Vec3 kVolumeSize{1.0f, 1.0f, 1.0f};

enum class HazardKind { Hammer, Mower, Saw };

// A hazard as the level loader would place it: `root` is the template copy, `volume` the object
// that carries the trigger volume and the hazard's component.
struct PlacedHazard {
    SceneObject* root = nullptr;
    SceneObject* volume = nullptr;
    Component* hazard = nullptr;
    std::function<bool()> hasHit;
};

struct Hammer {
    SceneObject* cell = nullptr;
    SceneObject* pivot = nullptr;
    SceneObject* head = nullptr;
    HammerRotate* hazard = nullptr;
};

struct Saw {
    SceneObject* carriage = nullptr;
    SceneObject* blade = nullptr;
    SawSidetoSide* hazard = nullptr;
};

class FarmerActorScene : public FarmerScene {
protected:
    FarmerActorScene() {
        buildZone2();
        buildMoneyDisplay();
    }

    // A trigger volume on `object`: its contacts go to `object`'s components.
    static BoxCollider& addVolume(SceneObject& object, const Vec3& size = kVolumeSize) {
        auto& volume = object.addComponent<BoxCollider>(size);
        volume.setTrigger(true);
        return volume;
    }

    // A body that is not the farmer (a baddie, a scattered bundle), with `colliders` boxes on
    // its own object. Without gravity it floats where it is put.
    RigidBody& addStray(std::string name, const Vec3& at, int layer, bool gravity = false, int colliders = 1) {
        SceneObject& stray = make(std::move(name));
        stray.setLayer(layer);
        stray.transform().setPosition(at);
        for (int i = 0; i < colliders; ++i) {
            stray.addComponent<BoxCollider>(Vec3{0.4f, 0.4f, 0.4f},
                                            Vec3{0.0f, 0.1f * static_cast<float>(i), 0.0f});
        }
        auto& strayBody = stray.addComponent<RigidBody>(1.0f);
        strayBody.setUseGravity(gravity);
        return strayBody;
    }

    // Where the farmer's body is now; volumes brought here overlap it.
    [[nodiscard]] Vec3 farmerAt() const { return root->transform().position(); }

    // Moves a placed hazard so that its volume's centre lands on `at`.
    static void bringVolumeTo(const PlacedHazard& placed, const Vec3& at) {
        const Vec3 offset = placed.root->transform().position() - placed.volume->transform().position();
        placed.root->transform().setPosition(at + offset);
    }

    // The hammer's template: the pivot above the head, resting turned 90° on its cell.
    Hammer addHammer(const Vec3& at, float cellYaw = 0.0f) {
        Hammer h;
        h.cell = &make("Hammer");
        h.cell->transform().setPositionAndRotation(at, Quat::euler(0.0f, cellYaw, 0.0f));
        h.pivot = &make("Pivot", h.cell);
        h.pivot->transform().setLocalRotation(Quat::euler(HammerRotate::kRestAngles));
        h.head = &make("Head", h.pivot);
        h.head->transform().setLocalPosition({0.0f, -1.0f, 0.0f});
        addVolume(*h.head);
        h.hazard = &h.head->addComponent<HammerRotate>();
        h.hazard->goHammerPivot = h.pivot;
        return h;
    }

    // The saw's template: the blade on a carriage that slides along world x.
    Saw addSaw(const Vec3& at, float cellYaw = 0.0f) {
        SceneObject& cell = make("Saw");
        cell.transform().setPositionAndRotation(at, Quat::euler(0.0f, cellYaw, 0.0f));
        Saw s;
        s.carriage = &make("Carriage", &cell);
        s.carriage->transform().setLocalPosition({0.5f, 0.0f, 0.0f});
        s.blade = &make("Blade", s.carriage);
        addVolume(*s.blade);
        s.hazard = &s.blade->addComponent<SawSidetoSide>();
        s.hazard->goOuterMove = s.carriage;
        s.hazard->goSpinPivot = s.blade;
        return s;
    }

    PlacedHazard placeHazard(HazardKind kind, const Vec3& volumeAt) {
        PlacedHazard placed;
        switch (kind) {
            case HazardKind::Hammer: {
                const Hammer h = addHammer(volumeAt + Vec3{0.0f, 1.0f, 0.0f});
                placed = {h.cell, h.head, h.hazard, [c = h.hazard] { return c->hasHitFarmer(); }};
                break;
            }
            case HazardKind::Mower: {
                SceneObject& mower = make("Mower");
                mower.transform().setPosition(volumeAt);
                addVolume(mower);
                auto& spin = mower.addComponent<MowerSpin>();
                spin.goSpinPivot = &mower;
                placed = {&mower, &mower, &spin, [c = &spin] { return c->hasHitFarmer(); }};
                break;
            }
            case HazardKind::Saw: {
                const Saw s = addSaw(volumeAt - Vec3{0.5f, 0.0f, 0.0f});
                placed = {s.carriage->parent(), s.blade, s.hazard, [c = s.hazard] { return c->hasHitFarmer(); }};
                break;
            }
        }
        return placed;
    }

    // A pickup's template: its volume, and a collect feedback (a short punch of its own scale)
    // that reports to FeedbackCompleted when `withFeedback`.
    PickupFence& addPickup(std::string name, PickupType type, int amount, bool withFeedback,
                           const Vec3& at = kOutOfReach) {
        SceneObject& item = make(std::move(name));
        item.transform().setPosition(at);
        addVolume(item);
        auto& pickup = item.addComponent<PickupFence>();
        pickup.type = type;
        pickup.fenceSectionsAwarded = amount;
        if (withFeedback) {
            auto& feedback = item.addComponent<FeedbackPlayer>();
            FeedbackEffect punch;
            punch.kind = FeedbackKind::ScalePunch;
            punch.duration = kPickupFeedbackSeconds;
            punch.target = &item;
            feedback.effects = {punch};
            feedback.onComplete = OperationBinding{Ref<Component>(&pickup), "FeedbackCompleted"};
            pickup.collectPlayer = &feedback;
        }
        return pickup;
    }

    // Trace lines of `type` that contain `text`.
    [[nodiscard]] std::size_t traceCount(std::string_view type, std::string_view text = "") {
        std::size_t count = 0;
        for (const std::string& line : traceOf(type)) {
            if (line.find(text) != std::string::npos) ++count;
        }
        return count;
    }
    // Log lines with exactly this message.
    [[nodiscard]] std::size_t logCount(std::string_view message) {
        return traceCount("log", "\"" + std::string(message) + "\"");
    }

    static constexpr float kPickupFeedbackSeconds = 0.3f;

    LevelLoader* loader = nullptr;
    UiText* moneyText = nullptr;
    SceneObject* moneyBackdrop = nullptr;

private:
    // The slide's first stop of a level starts zone 2 through the loader; a platform that does
    // not crumble is enough to take that start.
    void buildZone2() {
        SceneObject& scripts = *engine.scene().find("/GameScripts");
        loader = &scripts.addComponent<LevelLoader>();
        loader->setEnabled(false);
        SceneObject& holder = make("Platform2CubeHolder");
        auto& platform = make("Platform", &holder).addComponent<PlatformCrumble>();
        platform.setEnabled(false);
        loader->goPlatform2CubeHolder = &holder;
        loader->manger = manager;
        manager->level = loader;
    }

    void buildMoneyDisplay() {
        moneyText = &make("MoneyText").addComponent<UiText>();
        moneyBackdrop = &make("MoneyBackground");
        manager->tmpMoney = moneyText;
        manager->goLevelMoneyBackground = moneyBackdrop;
    }
};

}  // namespace rf::game::test

#pragma once
// The pile of fence bundles on the farmer's back: one bundle for every ten sections carried.
// Display only; the count lives in PlayerController::fenceSections.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace rf {
class SceneObject;
}

namespace rf::game {

class PlayerFenceStack : public ComponentOf<PlayerFenceStack> {
public:
    static constexpr std::string_view kTypeName = "PlayerFenceStack";
    static constexpr float kNewBundleScale = 0.2f;
    static constexpr float kBundleGrowSeconds = 0.5f;
    static constexpr double kRemovedBundleLifetime = 0.1;
    static constexpr float kSpillStrength = 50.0f;
    static constexpr float kSpillRadius = 2.0f;
    static constexpr float kSpillUpwardsModifier = 1.0f;
    static constexpr double kSpilledBodyLifetime = 5.0;

    void describe(FieldVisitor& fields) override;

    // Makes the pile show `amt` sections: one bundle per full ten.
    void SetFenceAmount(int amt);
    void AddToStack();
    // Takes the top bundle away; the pile must not be empty.
    void RemoveFromStack();
    // Destroys every bundle at the end of the frame.
    void ResetStack();
    // Throws every bundle off, away from the world point `from`.
    void SpillOnFloor(const Vec3& from);

    // Bundles in the pile now.
    [[nodiscard]] int bundleCount() const;

    // Scene fields, in declaration order.
    Ref<SceneObject> prefabStacker;
    Ref<SceneObject> goStackParent;
    float stackerHeight = 1.0f;

private:
    int stackersPerAmount = 10;
};

}  // namespace rf::game

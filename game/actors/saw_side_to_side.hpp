#pragma once
// The saw, on its blade (the object that carries its trigger volume): the blade spins about its
// own x axis while the carriage slides 4 units either side of where it started, 2 s a leg. The
// farmer's first entry into the trigger knocks it out and stops the slide where it is; the blade
// keeps spinning.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/sequence.hpp"

namespace rf {
class SceneObject;
}

namespace rf::game {

class PlayerController;

class SawSidetoSide : public ComponentOf<SawSidetoSide> {
public:
    static constexpr std::string_view kTypeName = "SawSidetoSide";
    static constexpr float kReach = 4.0f;
    static constexpr float kLegSeconds = 2.0f;

    [[nodiscard]] bool hasHitFarmer() const { return hasHit; }

    void describe(FieldVisitor& fields) override;

    // Scene fields, in declaration order.
    Ref<SceneObject> goOuterMove;  // slides along world x
    Ref<SceneObject> goSpinPivot;  // the blade
    float SpinSpeed = 90.0f;       // degrees per second of game time
    bool IsSpinning = true;

protected:
    void onFirstFrame() override;
    void onFrame(float dt) override;
    void onTriggerEnter(Collider& other) override;

private:
    Sequence SideToSide();

    bool hasHit = false;
    int layerPlayer = -1;
    Ref<PlayerController> player;
    float startX = 0.0f;
};

}  // namespace rf::game

#pragma once
// The lawn mower, on the part that spins and carries its trigger volume: it turns about its own
// vertical axis for ever, and the farmer's first entry into the trigger knocks it out.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace rf {
class SceneObject;
}

namespace rf::game {

class PlayerController;

class MowerSpin : public ComponentOf<MowerSpin> {
public:
    static constexpr std::string_view kTypeName = "MowerSpin";

    [[nodiscard]] bool hasHitFarmer() const { return hasHit; }

    void describe(FieldVisitor& fields) override;

    // Scene fields, in declaration order.
    Ref<SceneObject> goSpinPivot;
    float SpinSpeed = 90.0f;  // degrees per second of game time
    bool IsSpinning = true;

protected:
    void onFirstFrame() override;
    void onFrame(float dt) override;
    void onTriggerEnter(Collider& other) override;

private:
    bool hasHit = false;
    int layerPlayer = -1;
    Ref<PlayerController> player;
};

}  // namespace rf::game

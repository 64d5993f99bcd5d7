#pragma once
// The swinging hammer, on the hammer's head (the object that carries its trigger volume). After
// a rest it strikes: the pivot turns to the same world angles whatever cell it stands on, so
// every hammer strikes one cell to its left, and the lift takes over 0.2 s into the strike. The
// farmer's first entry into the trigger knocks it out; the sequence makes one more move after.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/sequence.hpp"

namespace rf {
class SceneObject;
}

namespace rf::game {

class PlayerController;

class HammerRotate : public ComponentOf<HammerRotate> {
public:
    static constexpr std::string_view kTypeName = "HammerRotate";
    static constexpr Vec3 kStrikeAngles{-90.0f, 90.0f, 0.0f};
    static constexpr Vec3 kRestAngles{0.0f, 90.0f, 0.0f};

    [[nodiscard]] bool hasHitFarmer() const { return hasHit; }

    void describe(FieldVisitor& fields) override;

    // Scene fields.
    Ref<SceneObject> goHammerPivot;

protected:
    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;

private:
    Sequence SwingHammer();

    bool hasHit = false;
    float waitBeforeSwing = 2.0f;
    float waitBeforeUp = 0.2f;
    float speedDown = 0.5f;
    float speedUp = 0.3f;
    int layerPlayer = -1;
    Ref<PlayerController> player;
};

}  // namespace rf::game

#pragma once
// Where the fence will go: from the moment laying begins, a dashed line on the ground from the
// start pole straight to the pole opposite, shooting out from the pole, a ring round the pole
// opposite, and a ring that bursts from the start pole as the farmer takes up the wire. All go
// when laying ends.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/guide/fence_crossing.hpp"

namespace rf {
class SceneObject;
}

namespace rf::game {

class PlayerController;

class FenceGuideLine : public ComponentOf<FenceGuideLine> {
public:
    static constexpr std::string_view kTypeName = "FenceGuideLine";
    static constexpr float kGroundLift = 0.06f;  // above a pole's foot, clear of the turf
    static constexpr float kShootSeconds = 0.3f;
    static constexpr float kBurstSeconds = 0.45f;
    static constexpr float kBurstFrom = 0.6f;
    static constexpr float kBurstTo = 2.6f;

    void describe(FieldVisitor& fields) override;

    [[nodiscard]] bool shown() const { return shown_; }

    // Scene fields. The line's model runs along its local +x from 0 to 1 and is stretched to the
    // poles' distance.
    Ref<PlayerController> player;
    Ref<SceneObject> poles;  // zone 2's poles
    Ref<SceneObject> goLine;
    Ref<SceneObject> goTarget;  // the ring round the pole opposite
    Ref<SceneObject> goBurst;

protected:
    void onFirstFrame() override;
    void onFrame(float dt) override;

private:
    void show();
    void hide();

    FenceCrossing crossing_;
    bool shown_ = false;
    float length_ = 0.0f;
    float age_ = 0.0f;
};

}  // namespace rf::game

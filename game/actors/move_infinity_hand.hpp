#pragma once
// Moves the tutorial hand picture without end along a figure of eight lying on its side: two
// circles of `Radius` that touch at the hand's start point, the left one traced clockwise and the
// right one counter-clockwise, both leaving the start point downward.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/vec2.hpp"

namespace rf {
class SceneObject;
}

namespace rf::game {

class MoveInfinityHand : public ComponentOf<MoveInfinityHand> {
public:
    static constexpr std::string_view kTypeName = "MoveInfinityHand";

    // The turn limit and the phases are the tuned decimals, not multiples of pi: the circles
    // close a hair short of (or past) the start point, and changing them would shift the path.
    static constexpr float kTurnLimit = 6.28f;
    static constexpr float kFirstCirclePhase = 1.57f;
    static constexpr float kSecondCirclePhase = 4.71f;

    void describe(FieldVisitor& fields) override;

    [[nodiscard]] bool tracingFirstCircle() const { return circle1; }
    [[nodiscard]] Vec2 centre() const { return _centre; }
    [[nodiscard]] Vec2 startCentre() const { return _startCentre; }

    // Scene fields, in declaration order.
    Ref<SceneObject> goHand;

protected:
    void onFirstFrame() override;
    void onFrame(float dt) override;

private:
    float RotateSpeed = 5.0f;  // radians per second
    float Radius = 60.0f;      // in the units of the space the hand moves in

    Vec2 _startCentre{};
    Vec2 _centre{};

public:
    float _angle = 0.0f;  // radians along the circle being traced; carries over between circles

private:
    bool circle1 = true;
};

}  // namespace rf::game

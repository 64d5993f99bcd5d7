/*
 * Advances one angle per frame and places the hand on the current circle by sine and cosine; the
 * angle climbs to the limit on the left circle, then counts back down to zero on the right one.
 */
#include "game/actors/move_infinity_hand.hpp"

#include <cassert>
#include <cmath>

#include "engine/core/fields.hpp"
#include "engine/core/scene_object.hpp"

namespace rf::game {

void MoveInfinityHand::describe(FieldVisitor& fields) {
    field(fields, "goHand", goHand, FieldRule::required());
    field(fields, "_angle", _angle);
}

void MoveInfinityHand::onFirstFrame() {
    assert(goHand && "the hand to move is not set");
    const Vec3 start = goHand->transform().position();
    _startCentre = {start.x, start.y};
    _centre = {_startCentre.x - Radius, _startCentre.y};
}

void MoveInfinityHand::onFrame(float dt) {
    float phase = 0.0f;
    if (circle1) {
        _angle += RotateSpeed * dt;
        if (_angle > kTurnLimit) {
            // The hand is back at the start point: switch circles and hold still for this frame.
            circle1 = false;
            _centre = {_startCentre.x + Radius, _startCentre.y};
            return;
        }
        // At angle 0 this phase puts the sine near 1 and the cosine near 0, so the hand sits 60
        // right of the left centre, which is the start point.
        phase = kFirstCirclePhase;
    } else {
        _angle -= RotateSpeed * dt;
        if (_angle <= 0.0f) {
            circle1 = true;
            _centre = {_startCentre.x - Radius, _startCentre.y};
            return;
        }
        phase = kSecondCirclePhase;
    }
    assert(goHand && "the hand to move is not set");
    goHand->transform().setPosition(
        Vec3{std::sin(_angle + phase) * Radius + _centre.x, std::cos(_angle + phase) * Radius + _centre.y, 0.0f});
}

}  // namespace rf::game

/*
 * Draws the path of the fence being laid by placing and scaling scene objects that are otherwise
 * inactive. Each frame asks the crossing whether laying began or ended; a beginning places the
 * line, target and burst, an end puts them away. In between, one age, counted from the beginning,
 * drives both the line's growth and the burst's.
 */
#include "game/guide/fence_guide_line.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/required.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/tween/ease.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {

void FenceGuideLine::describe(FieldVisitor& fields) {
    field(fields, "player", player, FieldRule::required());
    field(fields, "poles", poles, FieldRule::required());
    field(fields, "goLine", goLine, FieldRule::required());
    // These two may be left unset, so each use of them tests them first.
    field(fields, "goTarget", goTarget);
    field(fields, "goBurst", goBurst);
}

void FenceGuideLine::onFirstFrame() {
    required(goLine).setActive(false);
    if (goTarget) goTarget->setActive(false);
    if (goBurst) goBurst->setActive(false);
}

void FenceGuideLine::onFrame(float dt) {
    switch (crossing_.follow(required(player), required(poles))) {
        case FenceCrossing::Change::Began: show(); break;
        case FenceCrossing::Change::Ended: hide(); break;
        case FenceCrossing::Change::None: break;
    }
    if (!shown_) return;
    age_ += dt;
    SceneObject& line = required(goLine);
    // The age is capped at the full shot, so the line then holds its length; the ease is quick
    // early on, with about 97% of the length reached at 0.15 s.
    const float shot = ease(Ease::OutQuint, std::min(1.0f, age_ / kShootSeconds));
    // The floor keeps the scale along the line from falling to zero.
    line.transform().setLocalScale({std::max(length_ * shot, 1e-3f), 1.0f, 1.0f});
    if (goBurst && goBurst->activeSelf()) {
        const float t = age_ / kBurstSeconds;
        if (t >= 1.0f) {
            goBurst->setActive(false);
        } else {
            // Linear from 0.6 to 2.6, so halfway through the burst the scale is 1.6.
            goBurst->transform().setLocalScale(Vec3::one() * (kBurstFrom + (kBurstTo - kBurstFrom) * t));
        }
    }
}

void FenceGuideLine::show() {
    const SceneObject* from = crossing_.from();
    const SceneObject* to = crossing_.to();
    // shown_ stays false here, so onFrame animates nothing and the later hide does nothing either.
    if (from == nullptr || to == nullptr) return;  // a pole facing no other: no line to draw
    const Vec3 start = from->transform().position() + Vec3{0.0f, kGroundLift, 0.0f};
    const Vec3 end = to->transform().position();
    // Height is left out, so the line lies level at the start pole's lifted foot and its length is
    // the ground distance.
    const Vec3 across{end.x - start.x, 0.0f, end.z - start.z};
    length_ = across.length();
    age_ = 0.0f;
    // Local +x along the line: a yaw turns +x towards −z.
    const float yaw = std::atan2(-across.z, across.x) * kRadToDeg;
    SceneObject& line = required(goLine);
    line.transform().setPosition(start);
    // A pole straight towards −z, with across at (0, 0, −5), gives atan2(5, 0), a yaw of 90
    // degrees.
    line.transform().setRotation(Quat::euler(0.0f, yaw, 0.0f));
    line.transform().setLocalScale({1e-3f, 1.0f, 1.0f});
    line.setActive(true);
    if (goTarget) {
        goTarget->transform().setPosition(end + Vec3{0.0f, kGroundLift, 0.0f});
        goTarget->setActive(true);
    }
    if (goBurst) {
        goBurst->transform().setPosition(start);
        goBurst->transform().setLocalScale(Vec3::one() * kBurstFrom);
        goBurst->setActive(true);
    }
    shown_ = true;
    engine().trace().event("guide_line").field("on", true).field("from", from->name()).field("to", to->name());
}

void FenceGuideLine::hide() {
    // Keeps the trace paired: no "off" is written for a laying that never showed a line.
    if (!shown_) return;
    shown_ = false;
    required(goLine).setActive(false);
    if (goTarget) goTarget->setActive(false);
    if (goBurst) goBurst->setActive(false);
    engine().trace().event("guide_line").field("on", false);
}

}  // namespace rf::game

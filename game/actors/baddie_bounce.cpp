#include "game/actors/baddie_bounce.hpp"

#include "engine/core/fields.hpp"
#include "engine/fx/animation_controller.hpp"
#include "engine/fx/trail_renderer.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/core/scene_object.hpp"

namespace rf::game {

void BaddieBounce::describe(FieldVisitor& fields) {
    enumField(fields, "startDirection", startDirection, kBaddieBounceStartDirectionNames);
    field(fields, "minStartSpeed", minStartSpeed);
    field(fields, "maxStartSpeed", maxStartSpeed);
    field(fields, "goBaddie", goBaddie);
    field(fields, "rb", rb);
    field(fields, "goInnerStable", goInnerStable);
    field(fields, "anim", anim);
    field(fields, "trail", trail);
}

void BaddieBounce::HitPlayer(SceneObject& /*goPlayer*/, PlayerFenceStack& /*stack*/,
                             PlayerController& /*playerController*/) {}

bool BaddieBounce::SetBaddieAnimation(BaddieAnimationMode mode) {
    if (mode == currentAnimMode) return false;
    currentAnimMode = mode;
    return true;
}

void BaddieBounce::onFirstFrame() {}
void BaddieBounce::onPhysicsStep() {}
void BaddieBounce::onCollisionBegin(const Collision& /*collision*/) {}

}  // namespace rf::game

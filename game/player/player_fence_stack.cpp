/*
 * Keeps the children of goStackParent at one for every full ten sections, so the pile's size is
 * read from the scene and stored nowhere else. Bundles are added and taken at the end of the child
 * list, which is the top of the pile. Each way of emptying it detaches a bundle before scheduling
 * its destruction, because the loops run on the child count and would not end if it waited for the
 * destroy.
 */
#include "game/player/player_fence_stack.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/required.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/tween/tween_system.hpp"

namespace rf::game {

void PlayerFenceStack::describe(FieldVisitor& fields) {
    field(fields, "prefabStacker", prefabStacker, FieldRule::requiredTemplate());
    // On the farmer's back, and everything in it is a bundle of the pile.
    field(fields, "goStackParent", goStackParent, FieldRule::requiredHolding(Holding::Nothing).insideOwnObject());
    field(fields, "stackerHeight", stackerHeight);
}

int PlayerFenceStack::bundleCount() const { return static_cast<int>(required(goStackParent).childCount()); }

// The division drops the remainder: 25 sections show 2 bundles and 9 show none, so going from 20
// to 19 takes one away.
void PlayerFenceStack::SetFenceAmount(int amt) {
    // A count below zero shows an empty pile rather than take bundles from an empty one.
    const int bundles = std::max(amt, 0) / stackersPerAmount;
    while (bundleCount() > bundles) RemoveFromStack();
    while (bundleCount() < bundles) AddToStack();
}

void PlayerFenceStack::AddToStack() {
    SceneObject& parent = required(goStackParent);
    // Counted before the new bundle joins, so the third one sits at 2 * stackerHeight.
    const Vec3 place{0.0f, static_cast<float>(bundleCount()) * stackerHeight, 0.0f};
    SceneObject& bundle = scene().instantiate(required(prefabStacker), place, Quat::identity());
    bundle.setParent(&parent, true);
    // Set after parenting, so that the pose is relative to the pile and follows the farmer.
    bundle.transform().setLocalPosition(place);
    bundle.transform().setLocalRotation(Quat::identity());
    bundle.transform().setLocalScale(Vec3::one() * kNewBundleScale);
    tweens(engine()).scale(bundle, Vec3::one(), kBundleGrowSeconds).ease(Ease::OutBounce);
}

void PlayerFenceStack::RemoveFromStack() {
    SceneObject& parent = required(goStackParent);
    assert(parent.childCount() > 0 && "no bundle to remove");
    SceneObject& top = parent.child(parent.childCount() - 1);
    top.setParent(nullptr, true);
    // Hidden at once, though the object lives on until its delayed destruction.
    top.setActive(false);
    scene().destroyAfter(top, kRemovedBundleLifetime);
}

void PlayerFenceStack::ResetStack() {
    SceneObject& parent = required(goStackParent);
    while (parent.childCount() > 0) {
        SceneObject& last = parent.child(parent.childCount() - 1);
        last.setParent(nullptr, true);
        scene().destroy(last);
    }
}

void PlayerFenceStack::SpillOnFloor(const Vec3& from) {
    SceneObject& parent = required(goStackParent);
    while (parent.childCount() > 0) {
        SceneObject& bundle = parent.child(parent.childCount() - 1);
        bundle.setParent(nullptr, true);
        // The body goes with its root, so that no emptied root lingers in the scene.
        scene().destroyAfter(bundle, kSpilledBodyLifetime);
        // A bundle without a child has nothing to throw, but is already detached and due for
        // destruction.
        if (bundle.childCount() == 0) continue;
        SceneObject& body = bundle.child(0);
        auto& physicsBody = body.addComponent<RigidBody>();
        physicsBody.addExplosionForce(kSpillStrength, from, kSpillRadius, kSpillUpwardsModifier,
                                      ForceMode::Impulse);
        body.addComponent<BoxCollider>();
    }
}

}  // namespace rf::game

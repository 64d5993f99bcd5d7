// The Bullet side of colliders: shapes, and an object of their own unless they are solid parts of
// a body.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/world_state.hpp"

namespace rf::physics_detail {
namespace {

// Smallest half extent or radius, so that a flat or zero-scaled collider still has some thickness.
constexpr float kMinExtent = 1e-3f;
constexpr float kBoxMargin = 0.04f;

Vec3 absolute(const Vec3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

}  // namespace

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& shape, const Vec3& scale) {
    const Vec3 s = absolute(scale);
    if (shape.kind == ColliderShape::Kind::Box) {
        const Vec3 half = absolute(rf::scale(shape.size, s)) * 0.5f;
        const Vec3 clamped{std::max(half.x, kMinExtent), std::max(half.y, kMinExtent),
                           std::max(half.z, kMinExtent)};
        auto box = std::make_unique<btBoxShape>(toBt(clamped));
        // The margin lies inside the box; a thin box needs a thinner one.
        box->setMargin(std::min(kBoxMargin, 0.5f * std::min({clamped.x, clamped.y, clamped.z})));
        return box;
    }
    const float radius = std::max(std::abs(shape.radius) * std::max(s.x, s.z), kMinExtent);
    const float height = std::abs(shape.height) * s.y;
    if (height <= 2.0f * radius) return std::make_unique<btSphereShape>(radius);
    return std::make_unique<btCapsuleShape>(radius, height - 2.0f * radius);
}

void unplaceCollider(WorldState& state, ColliderSlot& slot, bool rebuild) {
    if (slot.object) {
        wakeAround(state, *slot.object);
        state.world->removeRigidBody(slot.object.get());
        slot.object.reset();
        if (slot.body != nullptr) std::erase(slot.body->triggers, &slot);
    } else if (slot.body != nullptr) {
        BodySlot& body = *slot.body;
        auto& solids = body.solids;
        std::erase(solids, &slot);
        for (std::size_t i = 0; i < solids.size(); ++i) solids[i]->child = static_cast<int>(i);
        if (rebuild && !solids.empty() && goesWithItsObject(body)) {
            // The rest follow it out in this pass: a shape for each would cost the square (with
            // Bullet's tree of alike children, the cube) of their count. The last one builds the
            // empty shape; meanwhile the body holds it already, and none that refers to a gone one.
            body.object->setCollisionShape(body.emptyShape.get());
        } else if (rebuild) {
            rebuildBody(state, body);
        }
    }
    if (slot.moving) std::erase(state.movingStatics, &slot);
    if (slot.watching) slot.owner->unwatchPlacement(slot);
    slot.body = nullptr;
    slot.child = -1;
    slot.moving = false;
    slot.watching = false;
    slot.stillSteps = 0;
    // The shape goes last: the body no longer refers to it.
    slot.shape.reset();
}

void placeCollider(WorldState& state, ColliderSlot& slot, BodySlot* body, bool rebuild) {
    Collider& collider = *slot.collider;
    const SceneObject& owner = collider.object();
    slot.pose = body != nullptr ? body->pose : worldPose(owner);
    slot.poseVersion = body != nullptr ? kPoseUnread : owner.transform().version();
    slot.layer = owner.layer();
    slot.body = body;
    slot.shape = makeShape(collider.shape(), slot.pose.scale);
    slot.offset = scale(collider.center(), slot.pose.scale);
    if (body != nullptr && !collider.isTrigger()) {
        slot.child = static_cast<int>(body->solids.size());
        body->solids.push_back(&slot);
        if (rebuild && state.engine->scene().building()) {
            // More may follow in this build: one shape for all of them once it is complete.
            if (!body->shapeDue) state.dueShapes.push_back(body);
            body->shapeDue = true;
        } else if (rebuild) {
            rebuildBody(state, *body);
        }
        return;
    }
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, slot.shape.get());
    slot.object = std::make_unique<btRigidBody>(info);
    btRigidBody& object = *slot.object;
    if (collider.isTrigger()) {
        object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    // A body's trigger follows the body every step; a static collider is static until it moves.
    if (body != nullptr) setKinematicFlags(object);
    applyMaterial(object, collider.material());
    object.setUserIndex(userBits(slot.layer, body != nullptr, collider.material()));
    object.setUserIndex2(body != nullptr ? body->number : -1);
    object.setUserIndex3(bits::kColliderObject);
    object.setUserPointer(&slot);
    const btTransform t = colliderTransform(slot, slot.pose);
    object.setWorldTransform(t);
    object.setInterpolationWorldTransform(t);
    state.world->addRigidBody(&object, layerGroup(slot.layer), -1);
    if (body != nullptr) {
        body->triggers.push_back(&slot);
    } else {
        slot.owner->watchPlacement(slot);
        slot.watching = true;
    }
}

ColliderSlot& addCollider(WorldState& state, Collider& collider) {
    assert(!state.stepping);
    auto owned = std::make_unique<ColliderSlot>();
    ColliderSlot& slot = *owned;
    slot.collider = &collider;
    slot.owner = &collider.object();
    slot.id = state.nextColliderId++;
    state.colliders.push_back(std::move(owned));
    placeCollider(state, slot, bodyOn(state, collider.object()));
    return slot;
}

// The order matters: the pairs are collected while the slot still exists, and the leaves are
// delivered last, once the slot is freed and the lists are complete again. From there on only
// `collider` and `others` are used.
void removeCollider(WorldState& state, ColliderSlot& slot) {
    assert(!state.stepping);
    Collider& collider = *slot.collider;
    const PoolVector<Ref<Collider>> others = forgetPairsOf(state, slot);
    unplaceCollider(state, slot);
    Access::attach(collider, nullptr, nullptr);
    const auto it = std::find_if(state.colliders.begin(), state.colliders.end(),
                                 [&](const auto& s) { return s.get() == &slot; });
    assert(it != state.colliders.end());
    state.colliders.erase(it);
    resetIfEmpty(state);
    deliverRemovalLeaves(collider, others);
}

// Brings the Bullet side in line with a changed shape, trigger flag or material. A change between
// solid and trigger places the collider anew, a solid part rebuilds its body, and a collider with
// its own object is updated in place.
void reshapeCollider(WorldState& state, ColliderSlot& slot) {
    BodySlot* body = slot.body;
    const bool ownObject = body == nullptr || slot.collider->isTrigger();
    // A trigger's object has no contact response, so equal values here mean that the object and
    // the collider disagree.
    const bool triggerChanged = slot.object && slot.object->hasContactResponse() == slot.collider->isTrigger();
    if (ownObject != static_cast<bool>(slot.object) || triggerChanged) {
        // A trigger is an object of its own, and the solid parts of a body are one object.
        unplaceCollider(state, slot);
        placeCollider(state, slot, body);
        return;
    }
    if (!ownObject) {
        // The body refers to the old shape until the rebuild.
        const std::unique_ptr<btCollisionShape> old = std::move(slot.shape);
        slot.shape = makeShape(slot.collider->shape(), body->pose.scale);
        rebuildBody(state, *body);
        return;
    }
    btRigidBody& object = *slot.object;
    const PhysicsMaterial& material = slot.collider->material();
    applyMaterial(object, material);
    object.setUserIndex(userBits(slot.layer, body != nullptr, material));
    rebuildStaticShape(state, slot);
}

// Serves any collider with its own object, including a body's trigger, which takes its pose from
// the body. The former shape lives until the end, after the object has switched to the new one and
// its cached pairs are cleared.
void rebuildStaticShape(WorldState& state, ColliderSlot& slot) {
    assert(slot.object);
    std::unique_ptr<btCollisionShape> old = std::move(slot.shape);
    const WorldPose pose = slot.body != nullptr ? slot.body->pose : slot.pose;
    slot.shape = makeShape(slot.collider->shape(), pose.scale);
    slot.offset = scale(slot.collider->center(), pose.scale);
    btRigidBody& object = *slot.object;
    object.setCollisionShape(slot.shape.get());
    const btTransform t = colliderTransform(slot, pose);
    object.setWorldTransform(t);
    object.setInterpolationWorldTransform(t);
    shapeChanged(state, object);
}

// Moves a collider between resting static and followed as moving. Solid parts of a body have no
// object of their own and are left alone, as is a repeated call with the same value.
void setMoving(WorldState& state, ColliderSlot& slot, bool moving) {
    if (slot.moving == moving || !slot.object) return;
    slot.moving = moving;
    slot.stillSteps = 0;
    if (moving) {
        state.movingStatics.push_back(&slot);
        if (slot.collider->isTrigger()) {
            // A trigger pushes nothing, so Bullet need not derive its velocity every step; kept
            // awake, it still meets sleeping bodies.
            slot.object->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            setKinematicFlags(*slot.object);
        }
    } else {
        std::erase(state.movingStatics, &slot);
        setStaticFlags(*slot.object);
    }
}
// User index 3 tells which kind of slot the user pointer holds, so it is read before the cast. A
// body with one solid ignores `child`, as it may have no compound; with several, an index out of
// range gives null.
Collider* colliderOf(const btCollisionObject& object, int child) {
    if (object.getUserIndex3() == bits::kColliderObject) {
        return static_cast<const ColliderSlot*>(object.getUserPointer())->collider;
    }
    const auto* body = static_cast<const BodySlot*>(object.getUserPointer());
    if (body->solids.size() == 1) return body->solids[0]->collider;
    if (child >= 0 && static_cast<std::size_t>(child) < body->solids.size()) {
        return body->solids[static_cast<std::size_t>(child)]->collider;
    }
    return nullptr;
}

// The offset was scaled when it was stored, so it is only rotated here: position {1, 0, 0} and
// offset {0, 2, 0}, with a quarter turn that takes +y to -x, give {-1, 0, 0}.
btTransform colliderTransform(const ColliderSlot& slot, const WorldPose& pose) {
    return toBt(pose.position + pose.rotation * slot.offset, pose.rotation);
}
}  // namespace rf::physics_detail

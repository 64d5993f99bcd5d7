// Objects and Bullet agree before and after each step: static and kinematic colliders follow
// their objects in, dynamic poses go out, and an object that game code moved teleports its body.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/world_state.hpp"

namespace rf::physics_detail {
namespace {

// A static collider that has not moved for this long is static again (1 s of steps).
constexpr int kSettleSteps = 50;

void syncStatic(WorldState& state, const PoseReader& poses, ColliderSlot& slot) {
    const SceneObject& owner = *slot.owner;
    if (owner.layer() != slot.layer) {
        slot.layer = owner.layer();
        changeLayer(state, *slot.object, slot.layer);
    }
    // An object whose transform kept its version is where it was: no walk up its parents.
    const std::uint64_t version = owner.transform().version();
    const bool unchanged = version == slot.poseVersion;
    if (unchanged && !slot.moving) return;  // most of a level's colliders, every step
    const WorldPose pose = unchanged ? slot.pose : poses.read(owner);
    slot.poseVersion = version;
    if (pose == slot.pose) {
        if (slot.moving && ++slot.stillSteps >= kSettleSteps) setMoving(state, slot, false);
        return;
    }
    const bool rescaled = pose.scale != slot.pose.scale;
    slot.pose = pose;
    setMoving(state, slot, true);
    slot.stillSteps = 0;
    if (rescaled) {
        rebuildStaticShape(state, slot);
    } else {
        // Moving from here on: a solid one is kinematic, Bullet derives the velocity that pushes
        // what it meets.
        slot.object->setWorldTransform(colliderTransform(slot, pose));
    }
}

void syncBody(WorldState& state, const PoseReader& poses, BodySlot& slot) {
    btRigidBody& object = *slot.object;
    const SceneObject& owner = *slot.owner;
    if (owner.layer() != slot.layer) {
        slot.layer = owner.layer();
        changeLayer(state, object, slot.layer);
        for (ColliderSlot* trigger : slot.triggers) {
            trigger->layer = slot.layer;
            changeLayer(state, *trigger->object, slot.layer);
        }
    }
    const std::uint64_t version = owner.transform().version();
    const WorldPose pose = version == slot.poseVersion ? slot.pose : poses.read(owner);
    slot.poseVersion = version;
    if (pose != slot.pose) {
        const bool rescaled = pose.scale != slot.pose.scale;
        slot.pose = pose;
        if (rescaled) reshapeBody(state, slot);
        const btTransform t = bodyTransform(slot, pose);
        if (object.isKinematicObject()) {
            object.setWorldTransform(t);
        } else {
            object.setCenterOfMassTransform(t);
            object.activate(true);
        }
    }
    slot.velocityBefore = fromBt(object.getLinearVelocity());
    slot.activeBefore = object.isActive();
    for (ColliderSlot* trigger : slot.triggers)
        trigger->object->setWorldTransform(colliderTransform(*trigger, pose));
}

// The static colliders that may have something to do this step: those whose object moved or
// changed layer since the last, and those still moving. A level's thousand settled ones are not
// looked at.
void gatherDueStatics(WorldState& state) {
    std::vector<ColliderSlot*>& due = state.dueStatics;
    due.clear();
    auto add = [&](ColliderSlot* slot) {
        if (slot == nullptr || slot->due || !slot->object || slot->body != nullptr) return;
        slot->due = true;
        due.push_back(slot);
    };
    state.engine->scene().takePlacementChanges(state.changedObjects);
    for (const SceneObject* object : state.changedObjects) {
        for (PlacementWatch* watch = object->placementWatches(); watch != nullptr; watch = watch->nextWatch) {
            add(static_cast<ColliderSlot*>(watch));
        }
    }
    for (ColliderSlot* slot : state.movingStatics) add(slot);
    // Creation order, as a walk over every collider would take them: what is done to Bullet's
    // objects (new layers, new shapes) happens in the same order.
    std::sort(due.begin(), due.end(), [](const ColliderSlot* a, const ColliderSlot* b) { return a->id < b->id; });
}

}  // namespace

void syncIn(WorldState& state) {
    refreshLayerMatrix(state);
    const PoseReader poses(state.engine->scene().root());
    gatherDueStatics(state);
    for (ColliderSlot* slot : state.dueStatics) {
        slot->due = false;
        syncStatic(state, poses, *slot);
    }
    for (const auto& slot : state.bodies) syncBody(state, poses, *slot);
}

void writeOut(WorldState& state) {
    const PoseReader poses(state.engine->scene().root());
    for (const auto& owned : state.bodies) {
        BodySlot& slot = *owned;
        const btRigidBody& object = *slot.object;
        if (object.isKinematicObject() || !(slot.activeBefore || object.isActive())) continue;
        const btTransform& t = object.getWorldTransform();
        const btMatrix3x3& m = t.getBasis();
        const std::array<float, 9> basis{m[0][0], m[0][1], m[0][2], m[1][0], m[1][1],
                                         m[1][2], m[2][0], m[2][1], m[2][2]};
        // A body that did not turn keeps the rotation it was given, without a conversion.
        const bool turned = basis != slot.basis;
        const Quat rotation = turned ? fromBt(t.getRotation()) : slot.pose.rotation;
        const Vec3 position = fromBt(t.getOrigin()) - rotation * slot.centreOfMass;
        SceneObject& owner = *slot.owner;
        Transform& transform = owner.transform();
        // A falling cube's parents are looked at once, not every step: its own writes below move
        // its version, which is then taken as the one the answer holds for.
        if (transform.version() != slot.frameVersion) {
            slot.inWorldFrame = poses.placedInWorldFrame(owner);
            if (!slot.inWorldFrame) slot.parents.read(owner);
        }
        if (slot.inWorldFrame) {
            transform.setLocalPosition(position);
            if (turned) transform.setLocalRotation(rotation);
            // What the walk of the next step will read.
            slot.pose = {transform.localPosition(), transform.localRotation(), transform.localScale()};
        } else {
            // As setPositionAndRotation and the walk of the next step would have it, to the bit,
            // from the parents as read above.
            transform.setLocalPosition(slot.parents.localPosition(position));
            transform.setLocalRotation(slot.parents.localRotation(rotation));
            slot.pose = slot.parents.worldPose(
                {transform.localPosition(), transform.localRotation(), transform.localScale()});
        }
        slot.poseVersion = transform.version();
        slot.frameVersion = transform.version();
        slot.basis = basis;
    }
}

}  // namespace rf::physics_detail

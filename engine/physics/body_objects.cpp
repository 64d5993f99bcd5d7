// The Bullet side of rigid bodies: one object whose shape is its solid colliders, its mass,
// kind, gravity, drag and constraints.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/core/scene_object.hpp"
#include "engine/physics/world_state.hpp"

namespace rf::physics_detail {
namespace {

// A body has to stay below both speeds for a while before Bullet may let it sleep.
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s

Vec3 absolute(const Vec3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// Weighs a solid for the centre of mass. Whatever is not a box counts as a capsule along y: radius
// 0.5 and height 2 at scale 1 leave a cylinder of 1 between the caps, about 1.31 in all. A height
// within 2r leaves a plain sphere. Absolute values keep a mirrored scale from giving a negative
// weight.
float volume(const ColliderShape& shape, const Vec3& scale) {
    const Vec3 s = absolute(scale);
    if (shape.kind == ColliderShape::Kind::Box) {
        const Vec3 size = absolute(rf::scale(shape.size, s));
        return size.x * size.y * size.z;
    }
    const float r = std::abs(shape.radius) * std::max(s.x, s.z);
    const float cylinder = std::max(std::abs(shape.height) * s.y - 2.0f * r, 0.0f);
    return std::numbers::pi_v<float> * r * r * (cylinder + 4.0f / 3.0f * r);
}

}  // namespace

// Builds the slot, takes over the object's colliders, and enters the world last, once rebuildBody
// has given the Bullet object its shape, mass and pose.
BodySlot& addBody(WorldState& state, RigidBody& body) {
    assert(!state.stepping);
    const SceneObject& owner = body.object();
    auto owned = std::make_unique<BodySlot>();
    BodySlot& slot = *owned;
    slot.body = &body;
    slot.owner = &body.object();
    slot.number = state.nextBodyNumber++;
    slot.pose = worldPose(owner);
    slot.poseVersion = owner.transform().version();
    slot.layer = owner.layer();
    slot.emptyShape = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, slot.emptyShape.get());
    slot.object = std::make_unique<btRigidBody>(info);
    slot.object->setUserIndex3(bits::kBodyObject);
    // LayerFilter refuses a pair whose objects carry the same number, so parts of one body never
    // collide.
    slot.object->setUserIndex2(slot.number);
    slot.object->setUserPointer(&slot);
    state.bodies.push_back(std::move(owned));

    // The object's colliders in the world were static until now.
    PoolVector<ColliderSlot*> adopted;
    owner.forEachComponent<Collider>([&](const Collider& collider) {
        if (ColliderSlot* c = Access::slot(collider)) adopted.push_back(c);
        return true;
    });
    std::sort(adopted.begin(), adopted.end(), [](auto* a, auto* b) { return a->id < b->id; });
    for (ColliderSlot* c : adopted) unplaceCollider(state, *c);
    for (ColliderSlot* c : adopted) placeCollider(state, *c, &slot, false);
    rebuildBody(state, slot);
    // Only after rebuildBody, which sets the factors: a stored velocity of (3, 2, 0) with
    // PositionX frozen starts as (0, 2, 0).
    slot.object->setLinearVelocity(toBt(Access::storedVelocity(body)) * slot.object->getLinearFactor());
    slot.object->setAngularVelocity(toBt(Access::storedAngularVelocity(body)) * slot.object->getAngularFactor());
    // The mask of -1 shuts out no group; LayerFilter alone decides which pairs form.
    state.world->addRigidBody(slot.object.get(), layerGroup(slot.layer), -1);
    return slot;
}

// Stores the velocities back in the component, where a later addBody finds them, then frees the
// slot.
void removeBody(WorldState& state, BodySlot& slot) {
    assert(!state.stepping);
    RigidBody& body = *slot.body;
    Access::storedVelocity(body) = fromBt(slot.object->getLinearVelocity());
    Access::storedAngularVelocity(body) = fromBt(slot.object->getAngularVelocity());
    PoolVector<ColliderSlot*> released = slot.solids;
    released.insert(released.end(), slot.triggers.begin(), slot.triggers.end());
    // Colliders that leave with the body's object right after it stay out of the world until
    // then: adding each as a static one to remove it again would cost the square of their count.
    // What rested on them is woken now instead of as each goes.
    const bool theyLeaveToo = released.size() > 1 && goesWithItsObject(slot);
    // Must come before the removal: wakeAround searches the bounds of the broadphase proxy and
    // does nothing without one.
    if (theyLeaveToo) wakeAround(state, *slot.object);
    state.world->removeRigidBody(slot.object.get());
    std::sort(released.begin(), released.end(), [](auto* a, auto* b) { return a->id < b->id; });
    for (ColliderSlot* c : released) unplaceCollider(state, *c, false);
    Access::attach(body, nullptr, nullptr);
    // The queue holds plain pointers, so an entry left behind would dangle once the slot is freed.
    if (slot.shapeDue) std::erase(state.dueShapes, &slot);
    const auto it = std::find_if(state.bodies.begin(), state.bodies.end(),
                                 [&](const auto& s) { return s.get() == &slot; });
    assert(it != state.bodies.end());
    // Frees the slot; only what was copied out of it earlier may be used from here on.
    state.bodies.erase(it);
    // Its colliders stay where they are, as static ones; pairs that no longer qualify end at the
    // next step.
    if (!theyLeaveToo) {
        for (ColliderSlot* c : released) placeCollider(state, *c, nullptr);
    }
    resetIfEmpty(state);
}

// Runs the postponed rebuilds. The size is read anew each round, so a body queued during the loop
// is built too.
void buildDueShapes(WorldState& state) {
    // By index: a body's rebuild wakes others, and nothing removes bodies meanwhile.
    for (std::size_t i = 0; i < state.dueShapes.size(); ++i) {
        BodySlot& slot = *state.dueShapes[i];
        slot.shapeDue = false;
        rebuildBody(state, slot);
    }
    state.dueShapes.clear();
}

BodySlot* bodyOn(const WorldState& state, const SceneObject& object) {
    // Bodies are few beside the colliders a single object may carry: their list is the shorter
    // walk.
    for (const auto& body : state.bodies) {
        if (body->owner == &object) return body.get();
    }
    return nullptr;
}

bool goesWithItsObject(const BodySlot& slot) {
    return slot.owner->beingDestroyed() || !slot.owner->activeInHierarchy();
}

// Derives shape, centre of mass, material and pose from the solid colliders. It puts the body at
// slot.pose, so that must be current beforehand or the body jumps back.
void rebuildBody(WorldState& state, BodySlot& slot) {
    ++state.bodyShapeBuilds;
    btRigidBody& object = *slot.object;
    // The old compound is freed once the body no longer refers to it.
    const std::unique_ptr<btCompoundShape> oldCompound = std::move(slot.compound);
    float total = 0.0f;
    Vec3 weighted{};
    for (ColliderSlot* c : slot.solids) {
        assert(c->shape);
        c->offset = scale(c->collider->center(), slot.pose.scale);
        const float v = volume(c->collider->shape(), slot.pose.scale);
        total += v;
        weighted += c->offset * v;
    }
    // Boxes of volume 1 at x = 0 and volume 3 at x = 4 balance at x = 3. With no volume at all the
    // object's origin serves, which avoids dividing by zero.
    slot.centreOfMass = total > 0.0f ? weighted / total : Vec3{};
    btCollisionShape* shape = slot.emptyShape.get();
    // A lone solid at the centre needs no compound. If rounding or a zero volume sets the two
    // apart, the compound below carries the difference.
    if (slot.solids.size() == 1 && slot.solids[0]->offset == slot.centreOfMass) {
        shape = slot.solids[0]->shape.get();
    } else if (!slot.solids.empty()) {
        slot.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(slot.solids.size()));
        for (ColliderSlot* c : slot.solids) {
            btTransform local;
            local.setIdentity();
            // Bullet takes a body's origin as its centre of mass, so children are placed relative
            // to it: the boxes above go to -3 and +1.
            local.setOrigin(toBt(c->offset - slot.centreOfMass));
            slot.compound->addChildShape(local, c->shape.get());
        }
        shape = slot.compound.get();
    }
    object.setCollisionShape(shape);
    // A Bullet body has one friction and one bounciness, so the first solid's material speaks for
    // all of them.
    const PhysicsMaterial material = slot.solids.empty() ? PhysicsMaterial{}
                                                         : slot.solids[0]->collider->material();
    applyMaterial(object, material);
    object.setUserIndex(userBits(slot.layer, true, material));
    // Needs the new shape in place, since the inertia is computed from it.
    configureBody(state, slot);
    object.setCenterOfMassTransform(bodyTransform(slot, slot.pose));
    shapeChanged(state, object);
}

void reshapeBody(WorldState& state, BodySlot& slot) {
    // Keeps the replaced shapes alive until rebuildBody has detached the body and its old compound
    // from them.
    PoolVector<std::unique_ptr<btCollisionShape>> old;
    for (ColliderSlot* c : slot.solids) {
        old.push_back(std::move(c->shape));
        c->shape = makeShape(c->collider->shape(), slot.pose.scale);
    }
    rebuildBody(state, slot);
    for (ColliderSlot* c : slot.triggers) rebuildStaticShape(state, *c);
}

// Applies the component's settings to the Bullet object; safe to repeat, in the world or before
// entering it.
void configureBody(WorldState& state, BodySlot& slot) {
    btRigidBody& object = *slot.object;
    const RigidBody& body = *slot.body;
    const bool kinematic = body.isKinematic();
    const bool inWorld = object.getBroadphaseHandle() != nullptr;
    const bool wasKinematic = object.isKinematicObject();
    // Bullet keeps dynamic and kinematic bodies apart: a change of kind re-enters the world.
    const bool reenter = inWorld && wasKinematic != kinematic;
    if (reenter) state.world->removeRigidBody(&object);

    // Bullet treats zero mass as immovable, so a dynamic body given mass 0 gets a sliver instead.
    const float mass = kinematic ? 0.0f : std::max(body.mass(), 1e-6f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) object.getCollisionShape()->calculateLocalInertia(mass, inertia);
    object.setMassProps(mass, inertia);
    const Freeze freeze = body.constraints();
    auto factor = [&](Freeze x, Freeze y, Freeze z) {
        return btVector3(any(freeze, x) ? 0.0f : 1.0f, any(freeze, y) ? 0.0f : 1.0f, any(freeze, z) ? 0.0f : 1.0f);
    };
    object.setLinearFactor(factor(Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ));
    object.setAngularFactor(factor(Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ));
    object.updateInertiaTensor();
    if (kinematic) {
        setKinematicFlags(object);
    } else {
        object.setCollisionFlags(object.getCollisionFlags() &
                                 ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        // An ordinary state change cannot lift DISABLE_DEACTIVATION, so a body that was kinematic
        // would never sleep again without the forced one.
        if (wasKinematic || object.getActivationState() == DISABLE_DEACTIVATION) {
            object.forceActivationState(ACTIVE_TAG);
        }
        object.activate(true);
    }
    // Without this flag, addRigidBody would overwrite the body's own gravity with the world's,
    // even where useGravity is off.
    object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    object.setGravity(body.useGravity() && !kinematic ? toBt(state.gravity) : btVector3(0, 0, 0));
    object.setDamping(std::clamp(body.drag(), 0.0f, 1.0f), std::clamp(body.angularDrag(), 0.0f, 1.0f));
    object.setSleepingThresholds(kSleepLinear, kSleepAngular);
    if (reenter) state.world->addRigidBody(&object, layerGroup(slot.layer), -1);
}
// Turns an object's pose into Bullet's, which sits at the centre of mass: position (0, 1, 0),
// unrotated, with centre (3, 0, 0) gives (3, 1, 0). The centre is already scaled, so pose.scale is
// not applied again.
btTransform bodyTransform(const BodySlot& slot, const WorldPose& pose) {
    return toBt(pose.position + pose.rotation * slot.centreOfMass, pose.rotation);
}

}  // namespace rf::physics_detail

// The Bullet world with our pair filter and material rules, and the pieces that colliders' and
// bodies' Bullet objects share.
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/bullet_memory.hpp"
#include "engine/physics/world_state.hpp"

namespace rf::physics_detail {

// Which Bullet objects may pair: the collision matrix, never two parts of one body, never two
// colliders without a body, and no solid contact between two bodies that nothing moves.
struct LayerFilter final : btOverlapFilterCallback {
    std::array<LayerMask, LayerTable::kCount> touches{};

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const int ia = a->getUserIndex();
        const int ib = b->getUserIndex();
        if (((ia | ib) & bits::kHasBody) == 0) return false;
        if (a->getUserIndex2() >= 0 && a->getUserIndex2() == b->getUserIndex2()) return false;
        const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
        if (!trigger && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
        return ((touches[static_cast<std::size_t>(ia & bits::kLayer)] >> (ib & bits::kLayer)) & 1u) != 0;
    }
};

namespace {

// A level: about a thousand cubes, a few hundred of them falling at once, each touching a few.
constexpr std::size_t kExpectedColliders = 2048;
constexpr std::size_t kExpectedBodies = 512;
constexpr std::size_t kExpectedPairs = 2048;
constexpr std::size_t kExpectedEvents = 64;
constexpr std::size_t kExpectedMovingStatics = 128;

bool ours(const btCollisionObject* o) { return o->getUserIndex() >= 0 && (o->getUserIndex() & bits::kOurs) != 0; }

MaterialCombine mode(const btCollisionObject* o, int shift) {
    return static_cast<MaterialCombine>((o->getUserIndex() >> shift) & 3);
}

btScalar combinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    if (!ours(a) || !ours(b)) return btManifoldResult::calculateCombinedFriction(a, b);
    return combineMaterial(a->getFriction(), mode(a, bits::kFrictionShift), b->getFriction(),
                           mode(b, bits::kFrictionShift));
}

btScalar combinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    if (!ours(a) || !ours(b)) return btManifoldResult::calculateCombinedRestitution(a, b);
    return combineMaterial(a->getRestitution(), mode(a, bits::kBounceShift), b->getRestitution(),
                           mode(b, bits::kBounceShift));
}

// Bullet's solver lets a contact's depth set the speed it leaves with: a contact found before
// the surfaces meet takes away the speed that would close the gap, one found deep inside adds
// the speed that pushes it out. A bounce would then lose or gain speed from step to step, and a
// baddie with bounciness 1 would not keep its speed. So a contact that closes faster than the
// restitution threshold, on surfaces that bounce, is solved as if it had just touched: it leaves
// at exactly the combined bounciness times its closing speed.
class ElasticBounceSolver final : public btSequentialImpulseConstraintSolver {
public:
    void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override {
        for (int m = 0; m < count; ++m) {
            btPersistentManifold& manifold = *manifolds[m];
            const btRigidBody* a = btRigidBody::upcast(manifold.getBody0());
            const btRigidBody* b = btRigidBody::upcast(manifold.getBody1());
            for (int i = 0; i < manifold.getNumContacts(); ++i) {
                btManifoldPoint& point = manifold.getContactPoint(i);
                if (point.m_combinedRestitution <= 0) continue;
                const btVector3 va = a != nullptr ? a->getVelocityInLocalPoint(point.getPositionWorldOnA() -
                                                                               a->getCenterOfMassPosition())
                                                  : btVector3(0, 0, 0);
                const btVector3 vb = b != nullptr ? b->getVelocityInLocalPoint(point.getPositionWorldOnB() -
                                                                               b->getCenterOfMassPosition())
                                                  : btVector3(0, 0, 0);
                const btScalar closing = point.m_normalWorldOnB.dot(va - vb);
                if (closing < -info.m_restitutionVelocityThreshold) point.m_distance1 = 0;
            }
        }
        btSequentialImpulseConstraintSolver::convertContacts(manifolds, count, info);
    }
};

struct WakeCallback final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!object->isStaticOrKinematicObject()) object->activate(true);
        return true;
    }
};

}  // namespace

WorldState::WorldState(Engine& e) : engine(&e) {
    physics::usePooledBulletMemory();
    filter = std::make_unique<LayerFilter>();
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<ElasticBounceSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    world->setGravity(toBt(gravity));
    // Room for a level's worth from the start, so that play does not grow the lists frame by frame.
    colliders.reserve(kExpectedColliders);
    bodies.reserve(kExpectedBodies);
    contacts.reserve(kExpectedPairs);
    for (auto* pairs : {&scratch.keys, &scratch.ended, &scratch.entering, &scratch.forgotten})
        pairs->reserve(kExpectedPairs);
    scratch.observed.reserve(kExpectedPairs);
    scratch.begun.reserve(kExpectedPairs);
    scratch.events.reserve(kExpectedEvents);
    movingStatics.reserve(kExpectedMovingStatics);
    changedObjects.reserve(kExpectedMovingStatics);
    dueStatics.reserve(kExpectedColliders);
    // Static bounds are updated when a static collider moves or changes, not every step.
    world->setForceUpdateAllAabbs(false);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    for (int i = 0; i < LayerTable::kCount; ++i) {
        filter->touches[static_cast<std::size_t>(i)] = engine->scene().layers().touchMask(i);
    }
    // Process-wide in Bullet; objects of other worlds keep Bullet's own rules.
    gCalculateCombinedFrictionCallback = &combinedFriction;
    gCalculateCombinedRestitutionCallback = &combinedRestitution;
}

WorldState::~WorldState() {
    // Components that outlive the world forget it; Bullet objects leave before they are freed.
    for (auto& slot : colliders) {
        if (slot->object) world->removeRigidBody(slot->object.get());
        if (slot->watching) slot->owner->unwatchPlacement(*slot);
        Access::attach(*slot->collider, nullptr, nullptr);
    }
    for (auto& slot : bodies) {
        world->removeRigidBody(slot->object.get());
        Access::attach(*slot->body, nullptr, nullptr);
    }
    bodies.clear();
    colliders.clear();
}

int userBits(int layer, bool hasBody, const PhysicsMaterial& material) {
    return (layer & bits::kLayer) | (hasBody ? bits::kHasBody : 0) | bits::kOurs |
           (static_cast<int>(material.frictionCombine) << bits::kFrictionShift) |
           (static_cast<int>(material.bounceCombine) << bits::kBounceShift);
}

int layerGroup(int layer) { return static_cast<int>(LayerTable::bit(layer)); }

void applyMaterial(btRigidBody& object, const PhysicsMaterial& material) {
    object.setFriction(material.friction);
    object.setRestitution(material.bounciness);
}

void setKinematicFlags(btRigidBody& object) {
    object.setCollisionFlags((object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    object.forceActivationState(DISABLE_DEACTIVATION);
}

void setStaticFlags(btRigidBody& object) {
    object.setCollisionFlags((object.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT) |
                             btCollisionObject::CF_STATIC_OBJECT);
    object.setLinearVelocity(btVector3(0, 0, 0));
    object.setAngularVelocity(btVector3(0, 0, 0));
    object.setInterpolationWorldTransform(object.getWorldTransform());
    object.forceActivationState(ISLAND_SLEEPING);
}

void wakeAround(WorldState& state, const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr) return;
    WakeCallback wake;
    state.broadphase->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, wake);
}

void shapeChanged(WorldState& state, btCollisionObject& object) {
    if (object.getBroadphaseHandle() == nullptr) return;
    wakeAround(state, object);
    state.world->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                                 state.dispatcher.get());
    state.world->updateSingleAabb(&object);
    wakeAround(state, object);
}

void resetIfEmpty(WorldState& state) {
    if (state.world->getNumCollisionObjects() != 0) return;
    state.broadphase->resetPool(state.dispatcher.get());
    state.solver->reset();
    state.contacts.clear();
}

bool refreshLayerMatrix(WorldState& state) {
    const LayerTable& table = state.engine->scene().layers();
    bool changed = false;
    for (int i = 0; i < LayerTable::kCount; ++i) {
        const LayerMask mask = table.touchMask(i);
        LayerMask& mine = state.filter->touches[static_cast<std::size_t>(i)];
        changed = changed || mine != mask;
        mine = mask;
    }
    if (!changed) return false;
    // Existing pairs outlive a change of the filter: rebuild every proxy, and wake the bodies so
    // that sleeping ones find their pairs again.
    btCollisionObjectArray& objects = state.world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) state.world->refreshBroadphaseProxy(objects[i]);
    for (auto& body : state.bodies) body->object->activate(true);
    return true;
}

void changeLayer(WorldState& state, btCollisionObject& object, int layer) {
    object.setUserIndex((object.getUserIndex() & ~bits::kLayer) | (layer & bits::kLayer));
    if (object.getBroadphaseHandle() != nullptr) {
        object.getBroadphaseHandle()->m_collisionFilterGroup = layerGroup(layer);
        state.world->refreshBroadphaseProxy(&object);
    }
    // A still static object stays asleep, as one made on this layer would: awake, Bullet would
    // refresh its bounds and run its pairs with sleeping bodies every step for good. What rests
    // on or against it wakes instead, to fall or be pushed by what the new layer meets.
    if (object.isStaticObject() && object.getActivationState() != DISABLE_DEACTIVATION) {
        wakeAround(state, object);
    } else {
        object.activate(true);
    }
}

}  // namespace rf::physics_detail

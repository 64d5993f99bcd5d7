// After each step: the touching pairs from Bullet's contact manifolds, their difference from the
// step before, and the events it gives, delivered to the live components of both objects.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/world_state.hpp"

namespace rf::physics_detail {
namespace {

using EventKind = PendingContactEvent::Kind;

// Still the same collider in the world as when the event was found.
bool inWorldAs(const Ref<Collider>& ref, std::uint32_t id) {
    const Collider* c = ref.get();
    return c != nullptr && Access::slot(*c) != nullptr && Access::slot(*c)->id == id;
}

// Calls `f` for every component of `object` that is live, now and when its turn comes: a
// handler may disable, add or destroy components.
template <typename F>
void toLiveComponents(const SceneObject& object, F&& f) {
    // Pooled rather than scratch: a handler may remove a collider, whose leaves come through here.
    PoolVector<Ref<Component>> targets;
    for (const auto& c : object.components()) {
        if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
    }
    for (const auto& ref : targets) {
        if (Component* c = ref.get(); c != nullptr && c->isActiveAndEnabled()) f(*c);
    }
}

void triggerLeave(Collider& self, Collider& other) {
    toLiveComponents(self.object(), [&](Component& c) { ComponentEvents::triggerLeave(c, other); });
}

Vec3 velocityBefore(const Collider& c) {
    const ColliderSlot* slot = Access::slot(c);
    return slot != nullptr && slot->body != nullptr ? slot->body->velocityBefore : Vec3{};
}

// The collision as `self` hears it; `selfIsBody0` tells which side of the manifold it is.
Collision describeCollision(Collider& self, Collider& other, const btPersistentManifold& manifold,
                            bool selfIsBody0) {
    Collision collision;
    collision.thisCollider = &self;
    collision.other = &other;
    collision.relativeVelocity = velocityBefore(other) - velocityBefore(self);
    const int count = std::min(manifold.getNumContacts(), static_cast<int>(Collision::kMaxContacts));
    for (int i = 0; i < count; ++i) {
        const btManifoldPoint& p = manifold.getContactPoint(i);
        // Bullet's normal points from the second body towards the first.
        const Vec3 normal = fromBt(p.m_normalWorldOnB);
        ContactPoint& out = collision.points[static_cast<std::size_t>(i)];
        out.normal = selfIsBody0 ? normal : -normal;
        out.point = fromBt(selfIsBody0 ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
        out.separation = p.getDistance();
    }
    collision.pointCount = static_cast<std::size_t>(count);
    return collision;
}

void observe(WorldState& state) {
    auto& observed = state.scratch.observed;
    observed.clear();
    btDispatcher& dispatcher = *state.dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject& body0 = *m->getBody0();
        const btCollisionObject& body1 = *m->getBody1();
        // A compound's contact points name the child they belong to.
        const btManifoldPoint& p = m->getContactPoint(0);
        const Collider* c0 = colliderOf(body0, p.m_index0);
        const Collider* c1 = colliderOf(body1, p.m_index1);
        if (c0 == nullptr || c1 == nullptr) continue;
        const std::uint32_t id0 = Access::slot(*c0)->id;
        const std::uint32_t id1 = Access::slot(*c1)->id;
        const bool trigger = !body0.hasContactResponse() || !body1.hasContactResponse();
        observed.push_back({{std::min(id0, id1), std::max(id0, id1), trigger}, m, id0 < id1});
    }
    std::sort(observed.begin(), observed.end(),
              [](const ObservedPair& x, const ObservedPair& y) { return x.key < y.key; });
    const auto last = std::unique(observed.begin(), observed.end(),
                                  [](const ObservedPair& x, const ObservedPair& y) { return x.key == y.key; });
    observed.erase(last, observed.end());
    auto& keys = state.scratch.keys;
    keys.clear();
    for (const ObservedPair& o : observed) keys.push_back(o.key);
}

}  // namespace

ColliderSlot* findCollider(const WorldState& state, std::uint32_t id) {
    const auto it = std::lower_bound(state.colliders.begin(), state.colliders.end(), id,
                                     [](const auto& slot, std::uint32_t key) { return slot->id < key; });
    return it != state.colliders.end() && (*it)->id == id ? it->get() : nullptr;
}

void collectAndDeliverContacts(WorldState& state) {
    observe(state);
    ContactScratch& scratch = state.scratch;
    scratch.begun.clear();
    scratch.ended.clear();
    state.contacts.update(scratch.keys, scratch.begun, scratch.ended);
    if (scratch.begun.empty() && scratch.ended.empty()) return;

    // Everything a handler may invalidate (manifolds, slots) is read before the first one runs.
    std::vector<PendingContactEvent>& events = scratch.events;
    events.clear();
    for (const PairKey& key : scratch.ended) {
        if (!key.trigger) continue;  // collisions end silently
        ColliderSlot* a = findCollider(state, key.a);
        ColliderSlot* b = findCollider(state, key.b);
        if (a == nullptr || b == nullptr) continue;
        events.push_back({EventKind::Leave, a->collider, b->collider, key.a, key.b, {}, {}});
    }
    for (const std::size_t index : scratch.begun) {
        const ObservedPair& pair = scratch.observed[index];
        Collider* a = findCollider(state, pair.key.a)->collider;
        Collider* b = findCollider(state, pair.key.b)->collider;
        PendingContactEvent event{
            pair.key.trigger ? EventKind::Enter : EventKind::Begin, a, b, pair.key.a, pair.key.b, {}, {}};
        if (!pair.key.trigger) {
            event.forA = describeCollision(*a, *b, *pair.manifold, pair.aIsBody0);
            event.forB = describeCollision(*b, *a, *pair.manifold, !pair.aIsBody0);
        }
        events.push_back(event);
    }

    scratch.entering.clear();
    scratch.enteringDelivered = 0;
    for (const PendingContactEvent& e : events) {
        if (e.kind == EventKind::Enter) scratch.entering.push_back({e.idA, e.idB, true});
    }

    // By index: the list is not touched again until the next step's delivery.
    for (PendingContactEvent& e : events) {
        switch (e.kind) {
            case EventKind::Leave:
                // A pair that ended is told so even if a handler has since taken a side out of the
                // world; only a destroyed collider cannot be named.
                if (e.a && e.b) triggerLeave(*e.a, *e.b);
                if (e.a && e.b) triggerLeave(*e.b, *e.a);
                break;
            case EventKind::Enter:
                ++scratch.enteringDelivered;
                if (inWorldAs(e.a, e.idA) && inWorldAs(e.b, e.idB)) {
                    toLiveComponents(e.a->object(), [&](Component& c) { ComponentEvents::triggerEnter(c, *e.b); });
                }
                if (inWorldAs(e.a, e.idA) && inWorldAs(e.b, e.idB)) {
                    toLiveComponents(e.b->object(), [&](Component& c) { ComponentEvents::triggerEnter(c, *e.a); });
                }
                break;
            case EventKind::Begin:
                for (int side = 0; side < 2; ++side) {
                    if (!inWorldAs(e.a, e.idA) || !inWorldAs(e.b, e.idB)) break;
                    Collision& collision = side == 0 ? e.forA : e.forB;
                    collision.otherBody = collision.other->attachedRigidBody();
                    toLiveComponents(collision.thisCollider->object(),
                                     [&](Component& c) { ComponentEvents::collisionBegin(c, collision); });
                }
                break;
        }
    }
    scratch.entering.clear();
    scratch.enteringDelivered = 0;
    events.clear();
}

PoolVector<Ref<Collider>> forgetPairsOf(WorldState& state, const ColliderSlot& slot) {
    // No handler runs in here, so one scratch list serves every call.
    std::vector<PairKey>& ended = state.scratch.forgotten;
    ended.clear();
    state.contacts.forget(slot.id, ended);
    PoolVector<Ref<Collider>> others;
    const auto& entering = state.scratch.entering;
    const auto undelivered = entering.begin() + static_cast<std::ptrdiff_t>(state.scratch.enteringDelivered);
    for (const PairKey& key : ended) {
        if (!key.trigger || std::binary_search(undelivered, entering.end(), key)) continue;
        if (ColliderSlot* other = findCollider(state, key.a == slot.id ? key.b : key.a)) {
            others.emplace_back(other->collider);
        }
    }
    return others;
}

void forgetTriggerPairs(WorldState& state, const BodySlot& slot) {
    for (const ColliderSlot* c : slot.solids) state.contacts.forgetTriggers(c->id);
    for (const ColliderSlot* c : slot.triggers) state.contacts.forgetTriggers(c->id);
}

void deliverRemovalLeaves(Collider& removed, const PoolVector<Ref<Collider>>& others) {
    const Ref<Collider> self(removed);
    // An object going inactive or away takes all of its components down: none of them hears,
    // whatever their order.
    const SceneObject& owner = removed.object();
    // Nor does anyone when the whole scene goes: that is no frame of the game.
    if (owner.scene().tearingDown()) return;
    const bool ownSideHears = owner.activeInHierarchy() && !owner.destroyRequested();
    for (const Ref<Collider>& other : others) {
        if (ownSideHears && self && other) triggerLeave(*self, *other);
        if (self && other) triggerLeave(*other, *self);
    }
}

}  // namespace rf::physics_detail

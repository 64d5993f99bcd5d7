/*
 * Replays recorded collision objects on a plain Bullet world, one frame at a time. The recorded
 * numbers index straight into two lists: nodes keep local placements, and items own the shapes and
 * bodies built for them. frame() edits both lists and the world through the State's methods, then
 * steps. A frame lists what changed since the one before it, so frames must be played in order,
 * once each, from the first on.
 */
#include "bare_world.hpp"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace rf::bench {
namespace {

constexpr float kStep = 0.02f;
constexpr float kSleep = 0.1f;  // the thresholds our bodies use, m/s and rad/s

// Bullet keeps raw pointers to shapes, so the object is declared last and destroyed first. A part
// may also hold just a shape, with no object, to keep a compound's child alive.
struct Part {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> object;
    btTransform offset = btTransform::getIdentity();
};

struct Item {
    std::vector<Part> parts;
    int node = -1;
    bool live = false;
};

// A placement relative to the parent; parent -1 ends the walk up the tree.
struct Node {
    int parent = -1;
    btVector3 position{0, 0, 0};
    btQuaternion rotation = btQuaternion::getIdentity();
    btVector3 scale{1, 1, 1};
};

// Recorded sizes are full lengths and Bullet's box takes half extents: a side of 2 becomes 1.
std::unique_ptr<btCollisionShape> shapeOf(const RecordedCollider& c) {
    if (c.kind == ColliderShape::Kind::Box) {
        return std::make_unique<btBoxShape>(btVector3(c.size.x, c.size.y, c.size.z) * 0.5f);
    }
    // Bullet's capsule height leaves out the two round caps: height 2 with radius 0.5 gives a
    // cylinder of 1. A height below the diameter would go negative, so it stops at 0, which is a
    // sphere.
    const float cylinder = std::max(c.height - 2.0f * c.radius, 0.0f);
    return std::make_unique<btCapsuleShape>(c.radius, cylinder);
}

btTransform centred(const Vec3& centre) {
    return btTransform(btQuaternion::getIdentity(), btVector3(centre.x, centre.y, centre.z));
}

}  // namespace

// The world is declared after the four parts it points to, so it is destroyed before them.
struct BareWorld::State {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<Node> nodes;
    std::vector<Item> items;

    State() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet now refreshes the bounds of active objects only, so whatever moves an object by
        // hand must call updateSingleAabb, as restore and carry do.
        world.setForceUpdateAllAabbs(false);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        // The items are destroyed before the world, which would otherwise still hold pointers to
        // their freed bodies.
        for (Item& item : items) remove(item);
    }

    // The node's world placement, walked up the tree.
    btTransform placement(int index) const {
        btTransform t = btTransform::getIdentity();
        for (int i = index; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent) {
            const Node& n = nodes[static_cast<std::size_t>(i)];
            // A node's scale stretches the offsets below it and never reaches the result as a
            // scale; the recorded collider sizes already include it. With no rotation, a child at
            // x = 1 under a parent at x = 10 with scale 2 lands at 10 + 1 * 2 = 12.
            const btVector3 position = n.position + quatRotate(n.rotation, t.getOrigin() * n.scale);
            t = btTransform(n.rotation * t.getRotation(), position);
        }
        return t;
    }

    // Reads the node's placement at once, so the frame's placements must be in the node list
    // already.
    void add(Item& item, const RecordedItem& r) {
        item.node = r.node;
        item.live = true;
        const btTransform at = placement(r.node);
        // Bullet's group is a bit, not a number: layer 3 becomes 8.
        const auto group = static_cast<int>(1u << r.layer);
        const auto mask = static_cast<int>(r.touches);
        auto addObject = [&](Part& part, btCollisionShape& shape, float mass, bool trigger, bool kinematic) {
            btVector3 inertia(0, 0, 0);
            if (mass > 0.0f) shape.calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
            info.m_startWorldTransform = at * part.offset;
            part.object = std::make_unique<btRigidBody>(info);
            if (trigger)
                part.object->setCollisionFlags(part.object->getCollisionFlags() |
                                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
            if (kinematic) {
                part.object->setCollisionFlags(part.object->getCollisionFlags() |
                                               btCollisionObject::CF_KINEMATIC_OBJECT);
                // Set before the object joins: Bullet's setActivationState does not replace this
                // state later, so the object is never put to sleep.
                part.object->setActivationState(DISABLE_DEACTIVATION);
            }
            part.object->setSleepingThresholds(kSleep, kSleep);
            part.object->setDamping(r.drag, r.angularDrag);
            world.addRigidBody(part.object.get(), group, mask);
        };
        if (r.body == BodyKind::None) {
            for (const RecordedCollider& c : r.colliders) {
                Part& part = item.parts.emplace_back();
                part.shape = shapeOf(c);
                part.offset = centred(c.centre);
                addObject(part, *part.shape, 0.0f, c.trigger, false);
            }
            return;
        }
        // A body: its solid colliders make one shape; its triggers follow it as objects of their own.
        Part& body = item.parts.emplace_back();
        // The body must be the item's first part, since restore looks for it at the front.
        body.compound = std::make_unique<btCompoundShape>();
        std::vector<std::unique_ptr<btCollisionShape>> children;
        for (const RecordedCollider& c : r.colliders) {
            if (c.trigger) continue;
            auto& child = children.emplace_back(shapeOf(c));
            body.compound->addChildShape(centred(c.centre), child.get());
        }
        const bool kinematic = r.body == BodyKind::Kinematic;
        addObject(body, *body.compound, kinematic ? 0.0f : r.mass, false, kinematic);
        // The compound does not own its children, so the item keeps them. Growing the list may
        // move the parts and end the reference `body`, which is why this comes after its last use;
        // the shapes themselves stay where they are on the heap.
        for (auto& child : children) {
            Part& holder = item.parts.emplace_back();
            holder.shape = std::move(child);
        }
        for (const RecordedCollider& c : r.colliders) {
            if (!c.trigger) continue;
            Part& part = item.parts.emplace_back();
            part.shape = shapeOf(c);
            part.offset = centred(c.centre);
            addObject(part, *part.shape, 0.0f, true, true);
        }
    }

    // Objects leave the world before they are freed. The list ends up empty, so removing an item
    // twice, as the destructor may, does nothing the second time.
    void remove(Item& item) {
        for (Part& part : item.parts) {
            if (part.object) world.removeRigidBody(part.object.get());
        }
        item.parts.clear();
        item.live = false;
    }

    // The body's pose and motion as the game left them; asleep where the game's is.
    void restore(Item& item, const BodyState& state) {
        if (item.parts.empty() || !item.parts.front().object) return;
        btRigidBody& body = *item.parts.front().object;
        const btTransform at(btQuaternion(state.rotation.x, state.rotation.y, state.rotation.z, state.rotation.w),
                             btVector3(state.position.x, state.position.y, state.position.z));
        body.setCenterOfMassTransform(at);
        body.setLinearVelocity(btVector3(state.velocity.x, state.velocity.y, state.velocity.z));
        body.setAngularVelocity(
            btVector3(state.angularVelocity.x, state.angularVelocity.y, state.angularVelocity.z));
        // A body that is already awake is not activated again, because that would reset the time
        // Bullet has counted towards its sleep.
        if (state.sleeping) {
            body.setActivationState(ISLAND_SLEEPING);
        } else if (!body.isActive()) {
            body.activate(true);
        }
        world.updateSingleAabb(&body);
    }

    void carry(Item& item) {
        const btTransform at = placement(item.node);
        for (Part& part : item.parts) {
            if (!part.object) continue;
            part.object->setWorldTransform(at * part.offset);
            world.updateSingleAabb(part.object.get());
        }
    }
};

BareWorld::BareWorld(const WorldRecording& recording) : recording_(recording), state_(std::make_unique<State>()) {
    state_->nodes.resize(static_cast<std::size_t>(recording.nodeCount));
    state_->items.resize(static_cast<std::size_t>(recording.itemCount));
}

BareWorld::~BareWorld() = default;

void BareWorld::frame(std::size_t index) {
    State& s = *state_;
    const RecordedFrame& f = recording_.frames[index];
    // The order matters: adding and carrying read the node placements, and restoring needs the
    // bodies that have just been added.
    for (const int i : f.removed) s.remove(s.items[static_cast<std::size_t>(i)]);
    for (const NodePlacement& p : f.placements) {
        Node& n = s.nodes[static_cast<std::size_t>(p.node)];
        n.parent = p.parent;
        n.position = btVector3(p.position.x, p.position.y, p.position.z);
        n.rotation = btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w);
        n.scale = btVector3(p.scale.x, p.scale.y, p.scale.z);
    }
    for (const auto& [i, item] : f.added) s.add(s.items[static_cast<std::size_t>(i)], item);
    for (const int i : f.carried) s.carry(s.items[static_cast<std::size_t>(i)]);
    for (const BodyState& b : f.bodies) s.restore(s.items[static_cast<std::size_t>(b.item)], b);
    // With 0 as the maximum of substeps, Bullet runs one step of exactly kStep per call and
    // carries no time over. A frame of 0 steps only applies its changes.
    for (int step = 0; step < f.steps; ++step) s.world.stepSimulation(kStep, 0, kStep);
}

int BareWorld::objectCount() const { return state_->world.getNumCollisionObjects(); }

}  // namespace rf::bench

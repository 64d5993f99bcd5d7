#pragma once
// Internal to engine/physics: the world's bookkeeping, shared by its .cpp files. Bullet types are
// only named here; the files that use them include Bullet themselves.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/block_pool.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/contact_events.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/world_pose.hpp"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btVector3;
class btQuaternion;
class btTransform;
class btDiscreteDynamicsWorld;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btPersistentManifold;

namespace rf {
class Engine;
}

namespace rf::physics_detail {

struct LayerFilter;

// Packed into each Bullet object's user index, for the pair filter and the material callbacks.
// The user index 2 holds the owning body's number (or −1), so a body's parts never pair.
namespace bits {
inline constexpr int kLayer = 0x1f;
inline constexpr int kHasBody = 1 << 5;
inline constexpr int kOurs = 1 << 6;
inline constexpr int kFrictionShift = 8;
inline constexpr int kBounceShift = 10;
// The user index 3 tells what the user pointer points at.
inline constexpr int kColliderObject = 0;  // a ColliderSlot
inline constexpr int kBodyObject = 1;      // a BodySlot
}  // namespace bits

struct BodySlot;

// Lists the world builds while the game plays: on the block pool, so that a collider or body that
// comes or goes takes no heap allocation once the game has warmed up.
template <typename T>
using PoolVector = std::vector<T, pool::Allocator<T>>;

// A slot's pose is read again unless its object's transform still has the version it had then.
inline constexpr std::uint64_t kPoseUnread = ~std::uint64_t{0};

// A static collider watches its object's placement (the world's only kind of placement watch).
struct ColliderSlot : pool::Pooled, PlacementWatch {
    Collider* collider = nullptr;
    SceneObject* owner = nullptr;  // the collider's object, read every step
    std::uint32_t id = 0;          // pair keys; never reused within a world
    BodySlot* body = nullptr;      // the live body on the same object, or null: static
    int child = -1;                // index among the body's solid colliders
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> object;      // own Bullet object: static colliders and body triggers
    WorldPose pose;                           // static: the object's pose as last applied
    std::uint64_t poseVersion = kPoseUnread;  // the object's transform version when `pose` was read
    Vec3 offset{};                            // the scaled centre, in the object's frame
    int layer = 0;
    int stillSteps = 0;     // static: steps since it last moved
    bool moving = false;    // static: moving (kinematic, or a trigger kept awake), in the moving list
    bool watching = false;  // static: watches its object's placement
    bool due = false;       // in this step's list of static colliders to sync
};

struct BodySlot : pool::Pooled {
    RigidBody* body = nullptr;
    SceneObject* owner = nullptr;  // the body's object, read and written every step
    int number = 0;                // never reused within a world
    std::unique_ptr<btRigidBody> object;
    std::unique_ptr<btCollisionShape> emptyShape;  // stands in while the body has no solid collider
    std::unique_ptr<btCompoundShape> compound;     // for several solid colliders
    PoolVector<ColliderSlot*> solids;              // in creation order: compound child i is solids[i]
    PoolVector<ColliderSlot*> triggers;
    Vec3 centreOfMass{};                      // in the object's frame, scaled
    WorldPose pose;                           // the object's pose as last written or applied
    std::uint64_t poseVersion = kPoseUnread;  // the object's transform version when `pose` was read
    std::array<float, 9> basis{};             // Bullet's orientation when `pose` was last written
    // Whether the object's parents all sit at the identity, as found at the object's transform
    // version `frameVersion`: while the version holds, no parent changed and none was swapped.
    std::uint64_t frameVersion = kPoseUnread;
    bool inWorldFrame = false;
    ParentChain parents;        // while not inWorldFrame: the parents as they stood at `frameVersion`
    Vec3 velocityBefore{};      // at the start of the step
    bool activeBefore = false;  // awake at the start of the step
    int layer = 0;
    bool shapeDue = false;  // colliders joined it during a build: its shape waits for the build's end
};

// A touching pair seen in this step's contact manifolds.
struct ObservedPair {
    PairKey key;
    const btPersistentManifold* manifold = nullptr;
    bool aIsBody0 = false;  // key.a is the manifold's first body
};

// An event found after a step, with everything a handler may invalidate read beforehand.
struct PendingContactEvent {
    enum class Kind { Enter, Leave, Begin };
    Kind kind = Kind::Enter;
    Ref<Collider> a;
    Ref<Collider> b;
    std::uint32_t idA = 0;
    std::uint32_t idB = 0;
    Collision forA;
    Collision forB;
};

// Reused from step to step, so that a settled world allocates nothing.
struct ContactScratch {
    std::vector<ObservedPair> observed;
    std::vector<PairKey> keys;
    std::vector<std::size_t> begun;
    std::vector<PairKey> ended;
    std::vector<PendingContactEvent> events;
    std::vector<PairKey> forgotten;  // forgetPairsOf's
    // Trigger pairs found this step whose enter is not yet delivered (sorted): a collider that a
    // handler removes meanwhile owes them no leave.
    std::vector<PairKey> entering;
    std::size_t enteringDelivered = 0;
};

struct WorldState {
    explicit WorldState(Engine& engine);
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;
    ~WorldState();

    Engine* engine;
    Vec3 gravity = Vec3{0.0f, -9.81f, 0.0f};
    // Declared in the order Bullet needs them built; destroyed in reverse.
    std::unique_ptr<LayerFilter> filter;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    // Creation order, which is also the order of the Bullet objects.
    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<std::unique_ptr<BodySlot>> bodies;
    std::uint32_t nextColliderId = 1;
    int nextBodyNumber = 0;
    // The static colliders that moved within the last second, which syncIn looks at every step
    // until they settle; the others only when their object's placement or layer changed.
    PoolVector<ColliderSlot*> movingStatics;
    std::vector<SceneObject*> changedObjects;  // syncIn's, kept for their capacity
    std::vector<ColliderSlot*> dueStatics;
    ContactTracker contacts;
    ContactScratch scratch;
    bool stepping = false;
    std::size_t bodyShapeBuilds = 0;  // rebuildBody calls, for PhysicsWorld::bodyShapeBuilds
    // Bodies whose colliders joined them while a scene file or template copy was being built,
    // built once it is complete (buildDueShapes) rather than once for each collider.
    PoolVector<BodySlot*> dueShapes;
};

// Accessors for the fields that components keep for the world.
struct Access {
    static ColliderSlot* slot(const Collider& c) { return c.slot_; }
    static void attach(Collider& c, PhysicsWorld* world, ColliderSlot* slot) {
        c.world_ = world;
        c.slot_ = slot;
    }
    static BodySlot* slot(const RigidBody& b) { return b.slot_; }
    static void attach(RigidBody& b, PhysicsWorld* world, BodySlot* slot) {
        b.world_ = world;
        b.slot_ = slot;
    }
    static Vec3& storedVelocity(RigidBody& b) { return b.velocity_; }
    static Vec3& storedAngularVelocity(RigidBody& b) { return b.angularVelocity_; }
};

// bullet_convert.cpp
btVector3 toBt(const Vec3& v);
btQuaternion toBt(const Quat& q);
Vec3 fromBt(const btVector3& v);
Quat fromBt(const btQuaternion& q);
btTransform toBt(const Vec3& position, const Quat& rotation);

// bullet_world.cpp: the world's rules, and pieces that every Bullet object of ours uses.
// Re-reads the layer matrix; returns whether it changed (pairs are then refreshed).
bool refreshLayerMatrix(WorldState& state);
// Moves an object to a new layer.
void changeLayer(WorldState& state, btCollisionObject& object, int layer);
[[nodiscard]] int userBits(int layer, bool hasBody, const PhysicsMaterial& material);
[[nodiscard]] int layerGroup(int layer);
void applyMaterial(btRigidBody& object, const PhysicsMaterial& material);
void setKinematicFlags(btRigidBody& object);
void setStaticFlags(btRigidBody& object);
// Wakes the bodies whose bounds meet the object's: those asleep on or under a collider that
// changes or leaves would otherwise hang in the air or miss it.
void wakeAround(WorldState& state, const btCollisionObject& object);
// The shape of an object in the world changed: drop its pairs' cached algorithms, new bounds.
void shapeChanged(WorldState& state, btCollisionObject& object);
// An empty world starts the next scene exactly as a new one would.
void resetIfEmpty(WorldState& state);

// collider_objects.cpp
ColliderSlot& addCollider(WorldState& state, Collider& collider);
void removeCollider(WorldState& state, ColliderSlot& slot);
void reshapeCollider(WorldState& state, ColliderSlot& slot);
[[nodiscard]] std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& shape, const Vec3& scale);
// Gives the collider its Bullet side: part of `body` if solid, else an object of its own.
void placeCollider(WorldState& state, ColliderSlot& slot, BodySlot* body, bool rebuildBody = true);
// Takes the collider's Bullet side away; the slot and its pairs stay.
void unplaceCollider(WorldState& state, ColliderSlot& slot, bool rebuildBody = true);
// A static collider's own shape again, for a new scale.
void rebuildStaticShape(WorldState& state, ColliderSlot& slot);
// A static collider starts or stops moving: kinematic while it moves, so that it wakes what it
// touches (a trigger, which touches nothing, is only kept awake, to meet sleeping bodies);
// static again once still, so that what rests on it may sleep.
void setMoving(WorldState& state, ColliderSlot& slot, bool moving);
// The collider a Bullet object stands for; `child` is the compound child for a body.
[[nodiscard]] Collider* colliderOf(const btCollisionObject& object, int child);
// Bullet's transform for a collider's own object, from its object's pose.
[[nodiscard]] btTransform colliderTransform(const ColliderSlot& slot, const WorldPose& pose);

// body_objects.cpp
BodySlot& addBody(WorldState& state, RigidBody& body);
void removeBody(WorldState& state, BodySlot& slot);
// Mass, kinematic flag, gravity, drag and constraints from the component.
void configureBody(WorldState& state, BodySlot& slot);
// Builds the body's shape, centre of mass and inertia from its solid colliders again.
void rebuildBody(WorldState& state, BodySlot& slot);
// The body's object is being destroyed or deactivated: its colliders and the body itself all leave
// the world in this pass, one after the other.
[[nodiscard]] bool goesWithItsObject(const BodySlot& slot);
// Builds the shapes that waited for the end of a build.
void buildDueShapes(WorldState& state);
// The live body on `object`, or null.
[[nodiscard]] BodySlot* bodyOn(const WorldState& state, const SceneObject& object);
// New shapes for every collider of a body (its object's scale changed).
void reshapeBody(WorldState& state, BodySlot& slot);
// Bullet's transform for a body, from its object's pose.
[[nodiscard]] btTransform bodyTransform(const BodySlot& slot, const WorldPose& pose);

// transform_sync.cpp
void syncIn(WorldState& state);
void writeOut(WorldState& state);

// contact_delivery.cpp
void collectAndDeliverContacts(WorldState& state);
// Forgets every pair of a collider that leaves the world; returns the colliders it was in a
// trigger pair with, to be told by deliverRemovalLeaves once it has left.
[[nodiscard]] PoolVector<Ref<Collider>> forgetPairsOf(WorldState& state, const ColliderSlot& slot);
void deliverRemovalLeaves(Collider& removed, const PoolVector<Ref<Collider>>& others);
// Forgets the trigger pairs of the body's colliders without a leave (RigidBody::leaveTriggersQuietly).
void forgetTriggerPairs(WorldState& state, const BodySlot& slot);
// The collider with this id, by binary search (colliders are kept in id order).
[[nodiscard]] ColliderSlot* findCollider(const WorldState& state, std::uint32_t id);

// ray_cast.cpp
[[nodiscard]] std::optional<RayHit> castRay(const WorldState& state, const Vec3& origin, const Vec3& direction,
                                            float length, LayerMask mask);

// explosion.cpp
// The point of the body's solid colliders nearest to `centre`; none when the centre is inside one
// or the body has no solid collider.
[[nodiscard]] std::optional<Vec3> nearestPoint(const BodySlot& slot, const Vec3& centre);

}  // namespace rf::physics_detail

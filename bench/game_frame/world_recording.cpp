/*
 * Turns a running scene into a list of frames that can be replayed without the engine. Each
 * snapshot walks the active objects below the scene's root, compares what it finds with the
 * entries kept from earlier snapshots, and writes the differences into a new frame, along with the
 * state of the dynamic bodies. Nodes and items get numbers that are never reused, so a replay can
 * size its lists once. The calls go snapshot, engine frame, frameRan, over and over, then take at
 * the end.
 */
#include "world_recording.hpp"

#include <unordered_map>

#include "engine/core/engine.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/physics.hpp"

namespace rf::bench {
namespace {

// The maps are keyed by address, so the Ref is what tells whether an entry still belongs to the
// object now found there.
struct Node {
    Ref<SceneObject> object;
    int index = -1;
    NodePlacement placement;
};

struct Item {
    Ref<SceneObject> object;
    int index = -1;
    RecordedItem description;
    bool seen = false;
};

NodePlacement placementOf(const SceneObject& o, int index, int parent) {
    const Transform& t = o.transform();
    return {index, parent, t.localPosition(), t.localRotation(), t.localScale()};
}

bool samePlacement(const NodePlacement& a, const NodePlacement& b) {
    return a.parent == b.parent && a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

// A mirrored object has a negative scale, but a shape's size must stay positive.
Vec3 absolute(const Vec3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

}  // namespace

struct WorldRecorder::State {
    Engine* engine = nullptr;
    WorldRecording recording;
    std::unordered_map<const SceneObject*, Node> nodes;
    std::unordered_map<const SceneObject*, Item> items;
    RecordedFrame* frame = nullptr;
    bool moved = false;  // set by node() while it walks an item's chain

    // The node of `o`, written down when new or moved since the frame before.
    int node(const SceneObject& o) {
        const SceneObject* parentObject = o.parent();
        // The scene's root is left out: objects directly below it get parent -1. Parents are
        // handled first, so a new parent has a lower number than its new child.
        const int parent = parentObject != nullptr && parentObject->parent() != nullptr ? node(*parentObject) : -1;
        Node& n = nodes[&o];
        if (n.object.get() != &o) n = {Ref<SceneObject>(const_cast<SceneObject*>(&o)), recording.nodeCount++, {}};
        const NodePlacement now = placementOf(o, n.index, parent);
        if (n.placement.node < 0 || !samePlacement(now, n.placement)) {
            n.placement = now;
            frame->placements.push_back(now);
            moved = true;
        }
        return n.index;
    }

    // An inactive object ends the walk for its whole subtree; items recorded there stay unseen,
    // and snapshot then removes them.
    void visit(const SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        RecordedItem description;
        for (const auto& c : o.components()) {
            const auto* collider = dynamic_cast<const Collider*>(c.get());
            if (collider == nullptr || !collider->inWorld()) continue;
            const Vec3 scale = absolute(o.transform().lossyScale());
            const ColliderShape shape = collider->shape();
            RecordedCollider r;
            r.kind = shape.kind;
            r.size = rf::scale(shape.size, scale);
            // The wider of the two horizontal scales sets the radius. With scale (2, 3, 1), radius
            // 0.5 becomes 1 and height 2 becomes 6.
            r.radius = shape.radius * std::max(scale.x, scale.z);
            r.height = shape.height * scale.y;
            // The centre keeps the sign of the scale, unlike the size: 0.5 at scale -2 becomes -1,
            // on the mirrored side.
            r.centre = rf::scale(collider->center(), o.transform().lossyScale());
            r.trigger = collider->isTrigger();
            description.colliders.push_back(r);
        }
        // A body counts only through colliders on its own object; without any, nothing is recorded
        // for it.
        if (!description.colliders.empty()) {
            if (const RigidBody* body = o.getComponent<RigidBody>(); body != nullptr && body->inWorld()) {
                description.body = body->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
                description.mass = body->mass();
                description.drag = body->drag();
                description.angularDrag = body->angularDrag();
            }
            description.layer = o.layer();
            description.touches = engine->scene().layers().touchMask(o.layer());
            record(o, std::move(description));
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(o.child(i));
    }

    void record(const SceneObject& o, RecordedItem description) {
        // A dynamic body's placement is Bullet's to write: its node is written down once, when
        // it joins, and never followed.
        Item& item = items[&o];
        const bool known = item.object.get() == &o && item.description.body == description.body &&
                           item.description.layer == description.layer &&
                           item.description.colliders == description.colliders;
        moved = false;
        if (!known || description.body != BodyKind::Dynamic) description.node = node(o);
        if (known) {
            description.node = item.description.node;
            item.seen = true;
            if (moved && description.body != BodyKind::Dynamic) frame->carried.push_back(item.index);
        } else {
            // A changed item is replaced, not edited. If item 4 changes layer when 9 items have
            // been numbered, 4 is listed as removed and 9 as added in the same frame. An entry
            // just created has no number yet, so nothing is removed.
            if (item.index >= 0) frame->removed.push_back(item.index);
            // The entry takes its copy first, because the next line moves the description away;
            // the test for a dynamic body below reads that copy.
            item = {Ref<SceneObject>(const_cast<SceneObject*>(&o)), recording.itemCount++, description, true};
            frame->added.emplace_back(item.index, std::move(description));
        }
        // Written in every snapshot, even for a body that is asleep or has just joined, and in
        // world space, so it needs no node.
        if (item.description.body == BodyKind::Dynamic) {
            const RigidBody& body = *o.getComponent<RigidBody>();
            const Transform& t = o.transform();
            frame->bodies.push_back({item.index, t.position(), t.rotation(), body.velocity(),
                                     body.angularVelocity(), body.isSleeping()});
        }
    }
};

WorldRecorder::WorldRecorder(Engine& engine) : state_(std::make_unique<State>()) { state_->engine = &engine; }

WorldRecorder::~WorldRecorder() = default;

void WorldRecorder::snapshot() {
    State& s = *state_;
    // Adding a frame may move the earlier ones in memory, so the pointer is taken anew each time.
    s.frame = &s.recording.frames.emplace_back();
    for (auto& [object, item] : s.items) item.seen = false;
    const SceneObject& root = s.engine->scene().root();
    for (std::size_t i = 0; i < root.childCount(); ++i) s.visit(root.child(i));
    // Whatever the walk did not mark has gone, become inactive or lost its colliders. The key may
    // point to an object that no longer exists, so it is not followed here.
    for (auto it = s.items.begin(); it != s.items.end();) {
        if (!it->second.seen) {
            if (it->second.index >= 0) s.frame->removed.push_back(it->second.index);
            it = s.items.erase(it);
        } else {
            ++it;
        }
    }
}

// Completes the frame that the last snapshot opened, so a snapshot must come first.
void WorldRecorder::frameRan(int steps) { state_->frame->steps = steps; }

// Moves the recording out, so this is the recorder's last call.
WorldRecording WorldRecorder::take() { return std::move(state_->recording); }

}  // namespace rf::bench

#pragma once
// The game's physics world as a list of changes, frame by frame, so that bare Bullet can step the
// same world without our layer: the same colliders and bodies, on the same layers, under the same
// parents, moving as the game's do. Each frame says which objects joined or left, which nodes of
// the level tree moved, which colliders those moves carried along, and each dynamic body's state
// as the game left it before the frame (pose, velocities, asleep or not), which is all that the
// game's own code writes to bodies; the replay composes the colliders' world placement from the
// tree itself, as any engine must.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/colliders.hpp"

namespace rf {
class Engine;
}

namespace rf::bench {

struct RecordedCollider {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vec3 size = Vec3::one();  // box, world-scaled
    float radius = 0.5f;      // capsule, world-scaled
    float height = 2.0f;
    Vec3 centre{};  // world-scaled, in the object's frame
    bool trigger = false;
    bool operator==(const RecordedCollider&) const = default;
};

enum class BodyKind { None, Dynamic, Kinematic };

// One object's part of the world.
struct RecordedItem {
    int node = -1;  // in the level tree
    int layer = 0;
    std::uint32_t touches = 0;  // the layers it meets
    BodyKind body = BodyKind::None;
    float mass = 0.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    std::vector<RecordedCollider> colliders;
    bool operator==(const RecordedItem&) const = default;
};

struct NodePlacement {
    int node = -1;
    int parent = -1;  // −1: the scene root
    Vec3 position{};
    Quat rotation{};
    Vec3 scale = Vec3::one();
};

// A dynamic body as the frame found it: its object's world pose, its centre's velocity.
struct BodyState {
    int item = -1;
    Vec3 position{};
    Quat rotation{};
    Vec3 velocity{};
    Vec3 angularVelocity{};
    bool sleeping = false;
};

struct RecordedFrame {
    int steps = 0;
    std::vector<int> removed;               // items
    std::vector<NodePlacement> placements;  // nodes new or moved since the frame before
    std::vector<std::pair<int, RecordedItem>> added;
    std::vector<int> carried;       // static and kinematic items whose placement changed
    std::vector<BodyState> bodies;  // every dynamic body in the world, after `added`
};

struct WorldRecording {
    std::vector<RecordedFrame> frames;
    int nodeCount = 0;
    int itemCount = 0;
};

// Watches an engine frame after frame and writes down its physics world's changes.
class WorldRecorder {
public:
    explicit WorldRecorder(Engine& engine);
    ~WorldRecorder();
    WorldRecorder(const WorldRecorder&) = delete;
    WorldRecorder& operator=(const WorldRecorder&) = delete;

    // Before a frame: the changes since the last snapshot (the first: everything in the world).
    void snapshot();
    // After it: how many physics steps it ran.
    void frameRan(int steps);
    [[nodiscard]] WorldRecording take();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace rf::bench

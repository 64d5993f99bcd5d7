// One physics step of the falling-box scene, through our layer (engine frame, components, sync,
// events) and by bare Bullet configured the same way. Their ratio is our layer's overhead.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/physics.hpp"
#include "physics_bench_scene.hpp"

namespace rf::bench {
namespace {

// Tiles get a collider but no RigidBody, which leaves them static. They are created before the
// boxes, the same order as in BareWorld.
std::unique_ptr<Engine> buildOurs() {
    auto engine = std::make_unique<Engine>();
    engine->addSubsystem<PhysicsWorld>(*engine);
    Scene& scene = engine->scene();
    for (int i = 0; i < kTiles; ++i) {
        SceneObject& tile = scene.createObject("Tile");
        tile.transform().setPosition(tilePosition(i));
        tile.addComponent<BoxCollider>(kTileSize);
    }
    for (int i = 0; i < kFallingBoxes; ++i) {
        SceneObject& box = scene.createObject("Box");
        box.transform().setPosition(fallingBoxPosition(i));
        box.addComponent<BoxCollider>(kBoxSize);
        box.addComponent<RigidBody>();
    }
    return engine;
}

void BM_PhysicsStepOurs(benchmark::State& state) {
    std::unique_ptr<Engine> engine = buildOurs();
    int steps = 0;
    for (auto _ : state) {
        // A fresh scene every 100 steps, built with the clock stopped: 250 iterations use three
        // scenes, for 100, 100 and 50 steps.
        if (steps == kStepsPerDrop) {
            state.PauseTiming();
            engine = buildOurs();
            steps = 0;
            state.ResumeTiming();
        }
        engine->frame(kStep);
        ++steps;
    }
}
BENCHMARK(BM_PhysicsStepOurs)->Unit(benchmark::kMicrosecond);

// The same objects in the same order with the settings our world uses.
class BareWorld {
public:
    BareWorld() {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes the bounding boxes of active bodies only and skips the static
        // tiles.
        world_.setForceUpdateAllAabbs(false);
        for (int i = 0; i < kTiles; ++i) add(tilePosition(i), kTileSize, 0.0f);
        for (int i = 0; i < kFallingBoxes; ++i) add(fallingBoxPosition(i), kBoxSize, 1.0f);
    }
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;
    // Bodies must leave the world first, because bodies_ is destroyed before world_, whose own
    // destructor would otherwise still reach them.
    ~BareWorld() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }

    // With zero substeps allowed, Bullet takes one step of exactly the time passed in and carries
    // no remainder between calls.
    void step() { world_.stepSimulation(kStep, 0, kStep); }

private:
    // Mass 0 makes a static body in Bullet and needs no inertia; a positive mass makes a dynamic
    // one.
    void add(const Vec3& position, const Vec3& size, float mass) {
        // btBoxShape wants half extents, so a 0.4 box is given as 0.2.
        auto& shape = shapes_.emplace_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        // Without a motion state the body takes its start from this transform, so it must be set
        // before the body is built.
        info.m_startWorldTransform.setOrigin(btVector3(position.x, position.y, position.z));
        auto& body = bodies_.emplace_back(std::make_unique<btRigidBody>(info));
        body->setSleepingThresholds(0.1f, 0.1f);
        world_.addRigidBody(body.get());
    }

    // Order matters: the world holds pointers to the four members above it, and reverse
    // destruction frees the bodies before the shapes they use.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

void BM_PhysicsStepBareBullet(benchmark::State& state) {
    auto world = std::make_unique<BareWorld>();
    int steps = 0;
    for (auto _ : state) {
        if (steps == kStepsPerDrop) {
            state.PauseTiming();
            world = std::make_unique<BareWorld>();
            steps = 0;
            state.ResumeTiming();
        }
        world->step();
        ++steps;
    }
}
BENCHMARK(BM_PhysicsStepBareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rf::bench

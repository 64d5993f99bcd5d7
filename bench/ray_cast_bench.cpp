// 24 ray casts against one layer among 500 static colliders on five layers.
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"
#include "engine/physics/physics.hpp"

namespace rf::bench {
namespace {

void BM_RayCasts24OnOneLayer(benchmark::State& state) {
    Engine engine;
    PhysicsWorld& world = engine.addSubsystem<PhysicsWorld>(engine);
    for (int i = 0; i < 500; ++i) {
        SceneObject& box = engine.scene().createObject("Box");
        // A 25 × 20 grid 1 m apart with heights and sizes that vary; layer by index.
        box.transform().setPosition({static_cast<float>(i % 25) - 12.0f, static_cast<float>(i % 7) * 0.5f,
                                     static_cast<float>(i / 25) - 10.0f});
        box.setLayer(1 + i % 5);
        box.addComponent<BoxCollider>(Vec3{0.6f + 0.05f * static_cast<float>(i % 5), 0.5f, 0.6f});
    }
    engine.frame(0.02);
    const LayerMask mask = LayerTable::bit(3);
    int hits = 0;
    for (auto _ : state) {
        for (int r = 0; r < 24; ++r) {
            // Slanted rays from above, across the field.
            const Vec3 origin{static_cast<float>(r % 6) * 4.0f - 10.0f, 10.0f, static_cast<float>(r / 6) * 5.0f - 8.0f};
            hits += world.raycast(origin, {0.3f, -1.0f, 0.2f}, 30.0f, mask).has_value() ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_RayCasts24OnOneLayer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rf::bench

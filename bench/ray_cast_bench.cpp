// 24 ray casts against one layer among 500 static colliders on five layers.
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"
#include "engine/physics/physics.hpp"

namespace rf::bench {
namespace {

void BM_RayCasts24OnOneLayer(benchmark::State& state) {
    Engine engine;
    PhysicsWorld& world = engine.addSubsystem<PhysicsWorld>(engine);
    // A 25 × 20 grid 1 m apart with heights and sizes that vary; layer by index.
    auto position = [](int i) {
        return Vec3{static_cast<float>(i % 25) - 12.0f, static_cast<float>(i % 7) * 0.5f,
                    static_cast<float>(i / 25) - 10.0f};
    };
    for (int i = 0; i < 500; ++i) {
        SceneObject& box = engine.scene().createObject("Box");
        box.transform().setPosition(position(i));
        box.setLayer(1 + i % 5);
        box.addComponent<BoxCollider>(Vec3{0.6f + 0.05f * static_cast<float>(i % 5), 0.5f, 0.6f});
    }
    engine.frame(0.02);
    const LayerMask mask = LayerTable::bit(3);
    int hits = 0;
    for (auto _ : state) {
        for (int r = 0; r < 24; ++r) {
            // Slanted rays from 10 m up onto boxes of layer 3, over boxes of other layers.
            const Vec3 target = position(2 + 5 * (r * 4 % 100));
            hits +=
                world.raycast(target + Vec3{-1.0f, 10.0f, -0.5f}, {0.1f, -1.0f, 0.05f}, 30.0f, mask).has_value()
                    ? 1
                    : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    // Shows that the rays meet colliders of the layer rather than missing at once.
    state.counters["hits_per_batch"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RayCasts24OnOneLayer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rf::bench

// Frame time of an offscreen render of a game-like scene at a phone's 1080 × 2340, and the draw
// calls per frame. The GL context is Mesa's llvmpipe here: the figures are the CPU's.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/render/game_like_scene.hpp"
#include "engine/platform/offscreen_renderer.hpp"

namespace {

void renderGameScene(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::string whyNot;
    auto offscreen = rf::OffscreenRenderer::open(&whyNot);
    if (!offscreen) {
        state.SkipWithError(("no OpenGL context: " + whyNot).c_str());
        return;
    }
    rf::bench::GameLikeScene scene;
    scene.advance(30);
    (void)offscreen->capture(scene.engine, width, height);  // first frame builds the meshes
    for (auto _ : state) {
        scene.advance(1);
        benchmark::DoNotOptimize(offscreen->capture(scene.engine, width, height));
    }
    const rf::FrameStats& stats = offscreen->renderer().lastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["parts"] = static_cast<double>(stats.modelParts);
    state.counters["mesh_kinds"] = static_cast<double>(stats.meshKinds);
}

}  // namespace

BENCHMARK(renderGameScene)
    ->Args({1080, 2340})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

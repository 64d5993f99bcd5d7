// The real game scene drawn offscreen at a phone's 1080 × 2340 (Mesa's software GL here, so the
// figures are the CPU's), against the fill floor - one full-screen quad with a trivial shader,
// same size, same context, same run - with the draw calls of a frame; and the start-up of a
// drawing process: a screenshot run end to end, and the first frame drawn inside a process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/headless_session.hpp"
#include "engine/platform/offscreen_renderer.hpp"
#include "engine/render/fill_floor.hpp"
#include "support/budget_table.hpp"

namespace rf::bench {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2340;
constexpr int kFrames = 21;
constexpr double kOverFloorBudget = 2.0;
constexpr double kDrawCallBudget = 30.0;
constexpr double kScreenshotBudgetMs = 250.0;
constexpr double kFirstFrameBudgetMs = 100.0;

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::unique_ptr<app::HeadlessSession> playingZoneOne() {
    app::Options options;
    options.command = app::Command::Sim;
    options.input = RINGFENCE_SOURCE_DIR "/docs/screenshots/play_zone1.jsonl";
    options.seconds = 5.0;
    options.secondsGiven = true;
    auto session = std::make_unique<app::HeadlessSession>(options);
    session->runUntil(options.seconds);
    return session;
}

void BM_RenderGameFrame(benchmark::State& state) {
    std::string whyNot;
    auto offscreen = OffscreenRenderer::open(&whyNot);
    if (!offscreen) {
        state.SkipWithError(("no OpenGL context: " + whyNot).c_str());
        return;
    }
    auto session = playingZoneOne();
    FillFloor floor;
    (void)offscreen->capture(session->engine(), kWidth, kHeight);  // the first builds the meshes
    (void)floor.drawAndReadBack(kWidth, kHeight);
    std::vector<double> frame;
    std::vector<double> fill;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            auto start = Clock::now();
            benchmark::DoNotOptimize(offscreen->capture(session->engine(), kWidth, kHeight));
            frame.push_back(milliseconds(Clock::now() - start));
            start = Clock::now();
            benchmark::DoNotOptimize(floor.drawAndReadBack(kWidth, kHeight));
            fill.push_back(milliseconds(Clock::now() - start));
        }
        state.SetIterationTime(median(frame) * 1e-3);
    }
    const FrameStats& stats = offscreen->renderer().lastFrameStats();
    state.counters["frame_ms"] = median(frame);
    state.counters["fill_floor_ms"] = median(fill);
    state.counters["draw_calls"] = stats.drawCalls;
    recordReference("render 1080x2340: game frame, median", median(frame), "ms");
    recordReference("render 1080x2340: fill floor, median", median(fill), "ms");
    recordFigure("render 1080x2340: frame / fill floor", median(frame) / median(fill), kOverFloorBudget, "x");
    recordFigure("render 1080x2340: draw calls", stats.drawCalls, kDrawCallBudget, "");
}
BENCHMARK(BM_RenderGameFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Inside one process: the game built, a GL context opened, the renderer made (its font atlas
// baked) and the first frame drawn. Loading the program and its libraries comes before and is in
// the screenshot figure below.
void BM_FirstFrameInProcess(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        app::Options options;
        options.command = app::Command::Sim;
        options.seconds = 0.0;
        app::HeadlessSession session(options);
        std::string whyNot;
        auto offscreen = OffscreenRenderer::open(&whyNot);
        if (!offscreen) {
            state.SkipWithError(("no OpenGL context: " + whyNot).c_str());
            return;
        }
        session.engine().frame(1.0 / 60.0);
        benchmark::DoNotOptimize(offscreen->capture(session.engine(), kWidth, kHeight));
        ms.push_back(milliseconds(Clock::now() - start));
    }
    state.counters["median_ms"] = median(ms);
    recordFigure("start-up: first frame drawn, in process", median(ms), kFirstFrameBudgetMs, "ms");
}
BENCHMARK(BM_FirstFrameInProcess)->Iterations(3)->Unit(benchmark::kMillisecond);

// `ringfence screenshot` as a user runs it: start, play to 1 s, draw, write the PNG, exit.
void BM_ScreenshotProcess(benchmark::State& state) {
    // Per process, and never the player's own data folder.
    const std::string tag = std::to_string(::getpid());
    const auto out = std::filesystem::temp_directory_path() / ("ringfence-bench-shot-" + tag + ".png");
    const auto data = std::filesystem::temp_directory_path() / ("ringfence-bench-shot-data-" + tag);
    const std::string command = "RINGFENCE_DATA_DIR=" + data.string() + " " RINGFENCE_BINARY_DIR
                                "/app/ringfence screenshot --at 1 --out " + out.string() + " > /dev/null 2>&1";
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the screenshot run failed");
            return;
        }
        ms.push_back(milliseconds(Clock::now() - start));
    }
    std::filesystem::remove(out);
    std::filesystem::remove_all(data);
    state.counters["median_ms"] = median(ms);
    recordFigure("start-up: screenshot process, end to end", median(ms), kScreenshotBudgetMs, "ms");
}
BENCHMARK(BM_ScreenshotProcess)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf::bench

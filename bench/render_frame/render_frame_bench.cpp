// The real game scene drawn offscreen at a phone's 1080 × 2340 (Mesa's software GL here, so the
// figures are the CPU's), against references drawn in the same context in the same run: the
// smallest program drawing the same triangles with the same shaders, the same program drawing only
// the triangles a perfect culler keeps, and the fill floor (one full-screen triangle with a trivial
// shader); the opaque fragments shaded per pixel (a pipeline-statistics query) and the draw calls
// of a frame. Also the start-up of a drawing process: a screenshot run end to end, and the first
// frame drawn inside a process.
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
#include "engine/render/frame_geometry.hpp"
#include "engine/render/reference_frame.hpp"
#include "support/budget_table.hpp"

namespace rf::bench {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2340;
constexpr int kFrames = 21;
constexpr double kOverSameTrianglesBudget = 1.1;
constexpr double kOverVisibleTrianglesBudget = 1.2;
constexpr double kFragmentsPerPixelBudget = 2.0;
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

// The share of pixels whose colour differs by more than one step in a channel.
double differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.size() != b.size() || a.empty()) return 1.0;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c])) > 1) {
                ++differ;
                break;
            }
        }
    }
    return static_cast<double>(differ) / static_cast<double>(a.size() / 4);
}

void BM_RenderGameFrame(benchmark::State& state) {
    std::string whyNot;
    auto offscreen = OffscreenRenderer::open(&whyNot);
    if (!offscreen) {
        state.SkipWithError(("no OpenGL context: " + whyNot).c_str());
        return;
    }
    auto session = playingZoneOne();
    Renderer& renderer = offscreen->renderer();
    (void)offscreen->capture(session->engine(), kWidth, kHeight);  // the first builds the meshes
    renderer.recordGeometry(true);
    const Image picture = offscreen->capture(session->engine(), kWidth, kHeight);
    renderer.recordGeometry(false);
    ReferenceFrame sameTriangles(renderer.lastGeometry());
    ReferenceFrame visibleTriangles(renderer.lastGeometry());
    visibleTriangles.keepOnlyVisible();
    FillFloor floor;
    (void)sameTriangles.drawAndReadBack();
    (void)visibleTriangles.drawAndReadBack();
    (void)floor.drawAndReadBack(kWidth, kHeight);
    Image kept = picture;
    std::vector<double> frame;
    std::vector<double> same;
    std::vector<double> visible;
    std::vector<double> fill;
    const auto timed = [](std::vector<double>& into, auto&& draw) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(draw());
        into.push_back(milliseconds(Clock::now() - start));
    };
    for (auto _ : state) {
        // Interleaved, so that the machine's load falls on all of them alike.
        for (int i = 0; i < kFrames; ++i) {
            // Into a kept picture, as the references read back into theirs.
            timed(frame, [&] {
                offscreen->capture(session->engine(), kWidth, kHeight, kept);
                return kept.rgba[kept.rgba.size() / 2];
            });
            timed(same, [&] { return sameTriangles.drawAndReadBack(); });
            timed(visible, [&] { return visibleTriangles.drawAndReadBack(); });
            timed(fill, [&] { return floor.drawAndReadBack(kWidth, kHeight); });
        }
        state.SetIterationTime(median(frame) * 1e-3);
    }
    const FrameStats stats = renderer.lastFrameStats();
    state.counters["frame_ms"] = median(frame);
    state.counters["same_triangles_ms"] = median(same);
    state.counters["visible_triangles_ms"] = median(visible);
    state.counters["fill_floor_ms"] = median(fill);
    state.counters["draw_calls"] = stats.drawCalls;
    recordReference("render 1080x2340: game frame, median", median(frame), "ms");
    recordReference("render 1080x2340: same triangles, median", median(same), "ms");
    recordReference("render 1080x2340: visible triangles only, median", median(visible), "ms");
    recordReference("render 1080x2340: fill floor, median", median(fill), "ms");
    recordFigure("render 1080x2340: frame / same triangles", median(frame) / median(same),
                 kOverSameTrianglesBudget, "x");
    recordFigure("render 1080x2340: frame / visible triangles only", median(frame) / median(visible),
                 kOverVisibleTrianglesBudget, "x");
    recordReference("render 1080x2340: frame / fill floor", median(frame) / median(fill), "x");
    recordReference("render 1080x2340: same triangles' picture, pixels differing",
                    100.0 * differingPixels(picture.rgba, sameTriangles.pixels()), "%");
    recordReference("render 1080x2340: triangles drawn, of them visible",
                    static_cast<double>(sameTriangles.opaqueTriangles()), "");
    recordReference("render 1080x2340: visible (perfect culler)",
                    static_cast<double>(visibleTriangles.opaqueTriangles()), "");
    if (Renderer::canCountFragments()) {
        renderer.countFragments(true);
        (void)offscreen->capture(session->engine(), kWidth, kHeight);
        renderer.countFragments(false);
        visibleTriangles.countFragments(true);
        (void)visibleTriangles.drawAndReadBack();
        const double pixels = static_cast<double>(kWidth) * kHeight;
        recordFigure("render 1080x2340: opaque fragments shaded per pixel",
                     static_cast<double>(renderer.lastFrameStats().opaqueFragments) / pixels,
                     kFragmentsPerPixelBudget, "");
        recordReference("render 1080x2340: the same, perfect culler",
                        static_cast<double>(visibleTriangles.opaqueFragments()) / pixels, "");
    } else {
        state.SkipWithError("no pipeline-statistics queries in this context: fragments not counted");
    }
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
    const std::string command = "RINGFENCE_DATA_DIR=" + data.string() +
                                " " RINGFENCE_BINARY_DIR "/app/ringfence screenshot --at 1 --out " + out.string() +
                                " > /dev/null 2>&1";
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

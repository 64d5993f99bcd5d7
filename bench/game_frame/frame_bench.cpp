// The headless frame of the real game, level 5, while its zone 1 crumbles and after it is gone:
// mean, median and 99th percentile, heap allocations per frame (ours and Bullet's), and the
// ratios to bare Bullet stepping the same world in the same process, each of its bodies given the
// state the game left it in before each frame. Also the frame that loads level 5.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "bare_world.hpp"
#include "level_five_run.hpp"
#include "support/allocation_counter.hpp"
#include "support/budget_table.hpp"
#include "world_recording.hpp"

namespace rf::bench {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kOverBareBudget = 1.1;
constexpr double kTailOverBareBudget = 1.1;  // our p99 ÷ median over bare Bullet's
constexpr double kLoadFrameBudgetMs = 0.3;

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct FrameFigures {
    std::vector<double> us;
    std::vector<std::uint64_t> allocations;
    std::vector<std::uint64_t> bulletRequests;

    [[nodiscard]] double mean() const {
        return std::accumulate(us.begin(), us.end(), 0.0) / static_cast<double>(us.size());
    }
    [[nodiscard]] double percentile(double p) const {
        std::vector<double> sorted = us;
        std::sort(sorted.begin(), sorted.end());
        return sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1))];
    }
    [[nodiscard]] double allocationsPerFrame() const {
        return static_cast<double>(std::accumulate(allocations.begin(), allocations.end(), std::uint64_t{0})) /
               static_cast<double>(allocations.size());
    }
    [[nodiscard]] std::uint64_t mostAllocations() const {
        return *std::max_element(allocations.begin(), allocations.end());
    }
    [[nodiscard]] std::uint64_t mostBulletRequests() const {
        return *std::max_element(bulletRequests.begin(), bulletRequests.end());
    }
};

// Our frames from `from` to `until`, each timed and its allocations counted.
FrameFigures ourFrames(double from, double until) {
    auto session = levelFiveAt(from);
    FrameFigures figures;
    while (session->engine().time().time + 1e-9 < until) {
        const AllocationWindow allocations;
        const auto start = Clock::now();
        session->engine().frame(kFrameSeconds);
        const auto end = Clock::now();
        const std::uint64_t made = allocations.count();  // before the lists below grow
        const std::uint64_t bulletMade = allocations.bulletRequests();
        figures.us.push_back(microseconds(end - start));
        figures.allocations.push_back(made);
        figures.bulletRequests.push_back(bulletMade);
    }
    return figures;
}

// The first time through in this process, which also fills the pools: `mostAllocations` gets the
// most heap allocations of one of its frames.
WorldRecording recordWorld(double from, double until, std::uint64_t& mostAllocations) {
    auto session = levelFiveAt(from);
    WorldRecorder recorder(session->engine());
    mostAllocations = 0;
    while (session->engine().time().time + 1e-9 < until) {
        recorder.snapshot();
        const AllocationWindow allocations;
        session->engine().frame(kFrameSeconds);
        mostAllocations = std::max(mostAllocations, allocations.count());
        recorder.frameRan(session->engine().time().stepsThisFrame);
    }
    return recorder.take();
}

FrameFigures bareFrames(const WorldRecording& recording) {
    BareWorld world(recording);
    FrameFigures figures;
    for (std::size_t i = 0; i < recording.frames.size(); ++i) {
        const AllocationWindow allocations;
        const auto start = Clock::now();
        world.frame(i);
        const auto end = Clock::now();
        const std::uint64_t made = allocations.count();
        const std::uint64_t bulletMade = allocations.bulletRequests();
        figures.us.push_back(microseconds(end - start));
        figures.allocations.push_back(made);
        figures.bulletRequests.push_back(bulletMade);
    }
    return figures;
}

// Each frame's best time over all the replays: the same deterministic frame run again and again,
// so its minimum is the frame's own work with the machine's stalls (a shared box) taken out. The
// tail of these minima is the game's own jitter; the raw tail of one run is shown beside it.
std::vector<double> fastestPerFrame(const std::vector<FrameFigures>& replays) {
    std::vector<double> fastest = replays.front().us;
    for (const FrameFigures& replay : replays) {
        for (std::size_t i = 0; i < fastest.size(); ++i) fastest[i] = std::min(fastest[i], replay.us[i]);
    }
    return fastest;
}

double tailOf(std::vector<double> us) {
    std::sort(us.begin(), us.end());
    const auto at = [&](double p) { return us[static_cast<std::size_t>(p * static_cast<double>(us.size() - 1))]; };
    return at(0.99) / at(0.5);
}

// RINGFENCE_BENCH_FRAMES=DIR writes each window's frames (fastest replay of ours and of bare
// Bullet, steps run, objects joining and leaving) to DIR/<window>.csv, to see where a tail comes
// from.
void writeFrames(const std::string& name, const WorldRecording& recording, const std::vector<double>& ours,
                 const std::vector<double>& bare) {
    const char* dir = std::getenv("RINGFENCE_BENCH_FRAMES");
    if (dir == nullptr || *dir == '\0') return;
    std::string file = name;
    std::replace_if(
        file.begin(), file.end(), [](char c) { return c == ' ' || c == ',' || c == ':'; }, '_');
    std::ofstream out(std::filesystem::path(dir) / (file + ".csv"));
    out << "frame,ours_us,bare_us,steps,added,removed,carried\n";
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const RecordedFrame& f = recording.frames[i];
        out << i << ',' << ours[i] << ',' << bare[i] << ',' << f.steps << ',' << f.added.size() << ','
            << f.removed.size() << ',' << f.carried.size() << '\n';
    }
}

// Both sides several times, interleaved. The mean ratio keeps each side's best run, so that a
// stray stall in one run does not decide it; the tails are read from the raw best run and from
// each frame's fastest replay.
constexpr int kReplays = 9;

void frameWindow(benchmark::State& state, const std::string& name, double from, double until) {
    std::uint64_t firstTimeAllocations = 0;
    const WorldRecording recording = recordWorld(from, until, firstTimeAllocations);
    std::vector<FrameFigures> ourReplays;
    std::vector<FrameFigures> bareReplays;
    std::size_t ours = 0;
    std::size_t bare = 0;
    for (auto _ : state) {
        for (int run = 0; run < kReplays; ++run) {
            ourReplays.push_back(ourFrames(from, until));
            bareReplays.push_back(bareFrames(recording));
            if (ourReplays.back().mean() < ourReplays[ours].mean()) ours = ourReplays.size() - 1;
            if (bareReplays.back().mean() < bareReplays[bare].mean()) bare = bareReplays.size() - 1;
        }
        state.SetIterationTime(ourReplays[ours].mean() * 1e-6);
    }
    const FrameFigures& best = ourReplays[ours];
    const FrameFigures& bareBest = bareReplays[bare];
    const std::vector<double> ourFastest = fastestPerFrame(ourReplays);
    const std::vector<double> bareFastest = fastestPerFrame(bareReplays);
    writeFrames(name, recording, ourFastest, bareFastest);
    const double median = best.percentile(0.5);
    const double p99 = best.percentile(0.99);
    state.counters["frames"] = static_cast<double>(best.us.size());
    state.counters["mean_us"] = best.mean();
    state.counters["p50_us"] = median;
    state.counters["p99_us"] = p99;
    state.counters["bare_mean_us"] = bareBest.mean();
    state.counters["over_bare"] = best.mean() / bareBest.mean();
    state.counters["allocs_per_frame"] = best.allocationsPerFrame();
    state.counters["allocs_max"] = static_cast<double>(best.mostAllocations());  // the fastest run's
    recordReference(name + ": frame mean", best.mean(), "us");
    recordReference(name + ": bare Bullet, same world", bareBest.mean(), "us");
    recordFigure(name + ": frame / bare Bullet", best.mean() / bareBest.mean(), kOverBareBudget, "x");
    // The tails against bare Bullet's own: what of ours is Bullet's building of new objects and pairs.
    const double bareTail = bareBest.percentile(0.99) / bareBest.percentile(0.5);
    recordReference(name + ": p99 / median", p99 / median, "x");
    recordReference(name + ": bare Bullet's p99 / median", bareTail, "x");
    recordReference(name + ": p99 / median, each frame's fastest of " + std::to_string(kReplays),
                    tailOf(ourFastest), "x");
    recordReference(name + ": bare Bullet's, the same way", tailOf(bareFastest), "x");
    recordFigure(name + ": p99 / median over bare Bullet's (fastest of " + std::to_string(kReplays) + ")",
                 tailOf(ourFastest) / tailOf(bareFastest), kTailOverBareBudget, "x");
    recordReference(name + ": heap allocations, worst frame, first time",
                    static_cast<double>(firstTimeAllocations), "");
    // Allocations over every replay, not only the fastest.
    const auto most = [](const std::vector<FrameFigures>& replays, auto count) {
        std::uint64_t m = 0;
        for (const FrameFigures& replay : replays) m = std::max(m, (replay.*count)());
        return static_cast<double>(m);
    };
    recordFigure(name + ": heap allocations (ours and Bullet's), worst frame",
                 most(ourReplays, &FrameFigures::mostAllocations), 0.0, "");
    recordReference(name + ": Bullet's requests to its free lists, worst frame",
                    most(ourReplays, &FrameFigures::mostBulletRequests), "");
    recordReference(name + ": heap allocations in bare Bullet, worst frame",
                    most(bareReplays, &FrameFigures::mostAllocations), "");
}

void BM_FrameWhileZoneOneFalls(benchmark::State& state) {
    frameWindow(state, "level 5, zone 1 falling", kZoneOneFallsFrom, kZoneOneFallsUntil);
}
BENCHMARK(BM_FrameWhileZoneOneFalls)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FrameAfterZoneOneIsGone(benchmark::State& state) {
    frameWindow(state, "level 5, zone 1 gone", kZoneOneGoneFrom, kZoneOneGoneUntil);
}
BENCHMARK(BM_FrameAfterZoneOneIsGone)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The frame in which the play button's tap has its level 5 laid out (level 1 goes, level 5 comes).
constexpr double kLoadFrameTime = 1.2167;

void BM_LevelLoadFrame(benchmark::State& state) {
    std::vector<double> us;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = levelFiveAt(kLoadFrameTime - 1.5 * kFrameSeconds);
        session->engine().trace().keepInMemory();
        const auto before = session->engine().trace().lines().size();
        state.ResumeTiming();
        const auto start = Clock::now();
        session->engine().frame(kFrameSeconds);
        us.push_back(microseconds(Clock::now() - start));
        state.PauseTiming();
        const auto& lines = session->engine().trace().lines();
        const bool loaded = std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(),
                                        [](const std::string& l) {
                                            return l.find("\"level_loaded\"") != std::string::npos;
                                        });
        session.reset();
        if (!loaded) {
            state.SkipWithError("level 5 was not loaded in the frame timed");
            return;
        }
        state.ResumeTiming();
    }
    std::sort(us.begin(), us.end());
    const double median = us[us.size() / 2];
    state.counters["median_ms"] = median / 1000.0;
    recordFigure("level load frame (level 1 -> 5), median", median / 1000.0, kLoadFrameBudgetMs, "ms");
}
BENCHMARK(BM_LevelLoadFrame)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf::bench

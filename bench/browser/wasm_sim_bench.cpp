// The browser's own work: the browser build's command line (WebAssembly, under node) playing
// level 5 with the bot, against the desktop build playing the same run: the CPU time of each
// process (steadier than the clock on a shared machine), whole and with its start-up (a run of no
// game time) taken off. Printed for reference, without a budget; skipped with a message when
// there is no browser build (`./run web --no-serve` makes build-web/).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "support/budget_table.hpp"

namespace rf::bench {
namespace {

constexpr int kRuns = 3;
constexpr const char* kWebCommandLine = RINGFENCE_SOURCE_DIR "/build-web/app/ringfence.js";

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double childrenCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The CPU milliseconds a command's processes took, or a negative number when it failed.
double runMs(const std::string& command) {
    const double before = childrenCpuMs();
    if (std::system((command + " > /dev/null 2>&1").c_str()) != 0) return -1.0;
    return childrenCpuMs() - before;
}

void BM_WasmSimOverNative(benchmark::State& state) {
    if (!std::filesystem::exists(kWebCommandLine)) {
        state.SkipWithError(
            "no browser build (build-web/app/ringfence.js): `./run web --no-serve` makes it; "
            "the wasm / native row is left out");
        return;
    }
    if (std::system("command -v node > /dev/null 2>&1") != 0) {
        state.SkipWithError("no node on PATH: the wasm / native row is left out");
        return;
    }
    // Tool runs touch no data folder; the bot plays level 5, seed 1, from launch.
    const std::string bot = " autoplay --levels 5-5 --seeds 1-1";
    const std::string idle = " sim --seconds 0";
    const std::string native = RINGFENCE_BINARY_DIR "/app/ringfence";
    const std::string web = std::string("node ") + kWebCommandLine;
    std::vector<double> nativeRun, webRun, nativeIdle, webIdle;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            for (auto [command, into] : {std::pair{native + bot, &nativeRun}, std::pair{web + bot, &webRun},
                                         std::pair{native + idle, &nativeIdle}, std::pair{web + idle, &webIdle}}) {
                const double ms = runMs(command);
                if (ms < 0.0) {
                    state.SkipWithError(("the run failed: " + command).c_str());
                    return;
                }
                into->push_back(ms);
            }
        }
        state.SetIterationTime(median(webRun) * 1e-3);
    }
    const double nativeSim = median(nativeRun) - median(nativeIdle);
    const double webSim = median(webRun) - median(webIdle);
    state.counters["native_ms"] = median(nativeRun);
    state.counters["wasm_ms"] = median(webRun);
    recordReference("level 5 with the bot: native process, CPU time", median(nativeRun), "ms");
    recordReference("level 5 with the bot: wasm under node, CPU time", median(webRun), "ms");
    recordReference("level 5 with the bot: wasm / native, processes", median(webRun) / median(nativeRun), "x");
    recordReference("level 5 with the bot: wasm / native, start-up taken off", webSim / nativeSim, "x");
}
BENCHMARK(BM_WasmSimOverNative)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf::bench

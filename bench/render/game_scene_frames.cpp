// Frame time of the real game scene during play, drawn offscreen at 1080 × 2340: the median of
// 100 frames, with the draw calls and triangles of a frame; with --passes, each pass's median too
// (measured with a glFinish after each pass).
//   game_scene_frames [--passes] [INPUT.jsonl [SECONDS]]   (default: docs/screenshots/play_zone1.jsonl, 5 s)
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless_session.hpp"
#include "bench/render/played_options.hpp"
#include "engine/platform/offscreen_renderer.hpp"

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double cpuMsOf(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
    const bool passes = argc >= 2 && std::string_view(argv[1]) == "--passes";
    if (passes) {
        --argc;
        ++argv;
    }
    try {
        const rf::app::Options options = rf::bench::playedOptions(argc, argv);
        rf::app::HeadlessSession session(options);
        session.runUntil(options.seconds);
        std::string whyNot;
        auto offscreen = rf::OffscreenRenderer::open(&whyNot);
        if (!offscreen) throw std::runtime_error(whyNot);
        offscreen->renderer().timePasses(passes);
        std::vector<double> ms;
        // Every thread's CPU time, the rasteriser's too, is steadier than the clock on a busy machine;
        // the calling thread's is the scene, the vertices and the triangles' set-up.
        std::vector<double> cpuMs;
        std::vector<double> threadMs;
        std::vector<std::vector<double>> perPass(7);
        for (int i = 0; i < 101; ++i) {
            const double cpuStart = cpuMsOf(CLOCK_PROCESS_CPUTIME_ID);
            const double threadStart = cpuMsOf(CLOCK_THREAD_CPUTIME_ID);
            const auto start = std::chrono::steady_clock::now();
            (void)offscreen->capture(session.engine(), 1080, 2340);
            const auto end = std::chrono::steady_clock::now();
            if (i == 0) continue;  // the first warms up
            ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            cpuMs.push_back(cpuMsOf(CLOCK_PROCESS_CPUTIME_ID) - cpuStart);
            threadMs.push_back(cpuMsOf(CLOCK_THREAD_CPUTIME_ID) - threadStart);
            const rf::PassTimes& p = offscreen->renderer().lastFrameStats().passes;
            const double each[] = {p.collect, p.shadow, p.clear, p.opaque, p.sky, p.translucent, p.overlay};
            for (std::size_t k = 0; k < perPass.size(); ++k) perPass[k].push_back(each[k]);
        }
        const rf::FrameStats& stats = offscreen->renderer().lastFrameStats();
        if (passes) {
            const char* names[] = {"collect", "shadow", "clear", "opaque", "sky", "translucent", "overlay"};
            std::cout << "passes, median ms:";
            for (std::size_t k = 0; k < perPass.size(); ++k)
                std::cout << ' ' << names[k] << ' ' << median(perPass[k]);
            std::cout << '\n';
        }
        std::cout << "game scene at 1080x2340, " << options.seconds << " s into play: median " << median(ms)
                  << " ms of 100 frames (read back included; CPU time of all threads " << median(cpuMs)
                  << " ms, of the calling thread " << median(threadMs) << " ms); " << stats.drawCalls
                  << " draw calls, " << stats.triangles << " triangles, " << stats.modelParts << " model parts ("
                  << stats.partsDrawn << " in view, " << stats.shadowCasters << " in the sun's box), "
                  << stats.meshKinds << " meshes, " << stats.uiQuads << " UI quads\n";
    } catch (const std::exception& e) {
        std::cerr << "game_scene_frames: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

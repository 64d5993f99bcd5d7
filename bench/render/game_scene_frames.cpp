// Frame time of the real game scene during play, drawn offscreen at 1080 × 2340: the median of
// 100 frames, with the draw calls and triangles of a frame.
//   game_scene_frames [INPUT.jsonl [SECONDS]]   (default: docs/screenshots/play_zone1.jsonl, 5 s)
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/headless_session.hpp"
#include "engine/platform/offscreen_renderer.hpp"

int main(int argc, char** argv) {
    try {
        rf::app::Options options;
        options.command = rf::app::Command::Sim;
        options.input = argc >= 2 ? argv[1] : RINGFENCE_SOURCE_DIR "/docs/screenshots/play_zone1.jsonl";
        options.seconds = argc >= 3 ? std::atof(argv[2]) : 5.0;
        options.secondsGiven = true;
        // A benchmark must not write the player's own preferences and analytics log.
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "ringfence-bench-data";
        std::filesystem::remove_all(data);
        options.dataDir = data.string();
        rf::app::HeadlessSession session(options);
        session.runUntil(options.seconds);
        std::string whyNot;
        auto offscreen = rf::OffscreenRenderer::open(&whyNot);
        if (!offscreen) throw std::runtime_error(whyNot);
        std::vector<double> ms;
        for (int i = 0; i < 101; ++i) {
            const auto start = std::chrono::steady_clock::now();
            (void)offscreen->capture(session.engine(), 1080, 2340);
            const auto end = std::chrono::steady_clock::now();
            if (i > 0) ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());  // the first warms up
        }
        std::sort(ms.begin(), ms.end());
        const rf::FrameStats& stats = offscreen->renderer().lastFrameStats();
        std::cout << "game scene at 1080x2340, " << options.seconds << " s into play: median " << ms[ms.size() / 2]
                  << " ms of 100 frames (read back included); " << stats.drawCalls << " draw calls, " << stats.triangles
                  << " triangles, " << stats.modelParts << " model parts, " << stats.meshKinds << " meshes, "
                  << stats.uiQuads << " UI quads\n";
    } catch (const std::exception& e) {
        std::cerr << "game_scene_frames: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

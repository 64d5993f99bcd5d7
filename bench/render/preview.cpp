// Writes one picture of the game-like scene: render_preview OUT.png [WIDTH HEIGHT].
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "bench/render/game_like_scene.hpp"
#include "engine/platform/offscreen_renderer.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: render_preview OUT.png [WIDTH HEIGHT]\n";
        // Status 2 marks a wrong call, apart from the 1 that a failed render returns.
        return 2;
    }
    // Both sizes come from the command line or neither does: with OUT.png and a width alone, argc
    // is 3 and the picture is 1080 by 2340.
    const int width = argc >= 4 ? std::atoi(argv[2]) : 1080;
    const int height = argc >= 4 ? std::atoi(argv[3]) : 2340;
    try {
        rf::bench::GameLikeScene scene;
        scene.advance(40);
        rf::renderToPng(scene.engine, width, height, argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "render_preview: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

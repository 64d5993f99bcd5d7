// bake_font_atlas FONT OUT: bakes the font's atlas as the renderer would at start-up and writes it
// to OUT, which the renderer then loads instead. Run by the build (cmake/FontAtlas.cmake).
#include <exception>
#include <iostream>

#include "engine/render/font_atlas.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bake_font_atlas FONT.ttf OUT.atlas\n";
        return 2;
    }
    try {
        rf::FontAtlas::bake(argv[1]).save(argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "bake_font_atlas: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

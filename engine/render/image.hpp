#pragma once
// An RGBA picture read back from the renderer. Rows run bottom to top, like screen positions
// (origin bottom-left, y up), so pixel (x, y) is where a UI element at (x, y) was drawn.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/color.hpp"

namespace rf {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4 bytes, bottom row first

    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] Color32 pixel(int x, int y) const;
};

// The image scaled to width × height: each new pixel is the mean of the pixels it covers (a
// smaller picture is smooth, not jagged); enlarging repeats pixels.
[[nodiscard]] Image resized(const Image& image, int width, int height);

// Whether every pixel is fully opaque (a PNG of it leaves the alpha channel out).
[[nodiscard]] bool fullyOpaque(const Image& image);

// Writes the image as a PNG file (opaque images without their alpha channel), top row first as PNG wants; throws std::runtime_error naming
// the file when it cannot be written. The desktop deflates it with zlib on several threads
// (png_writer_zlib.cpp), the browser with stb on one (browser/png_writer_stb.cpp).
void writePng(const Image& image, const std::filesystem::path& path);

}  // namespace rf

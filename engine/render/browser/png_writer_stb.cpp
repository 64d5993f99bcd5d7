// The browser's PNG writer: the browser build has no zlib of its own (nor threads), so stb's
// encoder, on one thread (the desktop has png_writer_zlib.cpp).
#include <stb_image_write.h>

#include <stdexcept>
#include <string>

#include "engine/render/image.hpp"

namespace rf {
namespace {

std::vector<std::uint8_t> rgbOf(const Image& image) {
    std::vector<std::uint8_t> packed(image.rgba.size() / 4 * 3);
    for (std::size_t from = 0, to = 0; from < image.rgba.size(); from += 4, to += 3) {
        packed[to] = image.rgba[from];
        packed[to + 1] = image.rgba[from + 1];
        packed[to + 2] = image.rgba[from + 2];
    }
    return packed;
}

}  // namespace

void writePng(const Image& image, const std::filesystem::path& path) {
    if (image.empty()) throw std::runtime_error("cannot write an empty image to " + path.string());
    const int channels = fullyOpaque(image) ? 3 : 4;
    const std::vector<std::uint8_t> packed = channels == 3 ? rgbOf(image) : image.rgba;
    const int stride = image.width * channels;
    // A negative stride starting at the last row flips the bottom-up rows into PNG's top-down order.
    const auto* lastRow = packed.data() +
                          static_cast<std::size_t>(image.height - 1) * static_cast<std::size_t>(stride);
    stbi_write_png_compression_level = 4;
    stbi_write_force_png_filter = 0;  // unfiltered rows: see png_writer_zlib.cpp
    if (stbi_write_png(path.string().c_str(), image.width, image.height, channels, lastRow, -stride) == 0) {
        throw std::runtime_error("could not write the PNG file " + path.string());
    }
}

}  // namespace rf

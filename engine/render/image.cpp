#include "engine/render/image.hpp"

#include <stb_image_write.h>

#include <stdexcept>
#include <string>

namespace rf {

Color32 Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void writePng(const Image& image, const std::filesystem::path& path) {
    if (image.empty()) throw std::runtime_error("cannot write an empty image to " + path.string());
    const int stride = image.width * 4;
    // A negative stride starting at the last row flips the bottom-up rows into PNG's top-down order.
    const auto* lastRow = image.rgba.data() + static_cast<std::size_t>(image.height - 1) * static_cast<std::size_t>(stride);
    if (stbi_write_png(path.string().c_str(), image.width, image.height, 4, lastRow, -stride) == 0) {
        throw std::runtime_error("could not write the PNG file " + path.string());
    }
}

}  // namespace rf

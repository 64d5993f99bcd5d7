/*
 * Looks up single pixels of an RGBA picture, scales it by averaging whole source pixels, and tests
 * its alpha. Pixel lookup and scaling trust the byte buffer to match width and height, while the
 * alpha test walks the bytes alone.
 */
#include "engine/render/image.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace rf {

Color32 Image::pixel(int x, int y) const {
    // Outside the picture the answer is transparent black, not a read past the buffer.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Image resized(const Image& image, int width, int height) {
    Image out;
    // Past this check both target sizes are positive, so span() never divides by zero.
    if (image.empty() || width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The source span [from, to) that destination index i of n covers, of a source of m.
    auto span = [](int i, int n, int m) {
        // Widened so that i * m cannot overflow int. Shrinking 5 pixels to 2 gives [0, 2) and [2,
        // 5).
        const int from = static_cast<int>(static_cast<long long>(i) * m / n);
        // At least one pixel wide, which keeps count above zero. Enlarging 2 pixels to 4 starts at
        // 0, 0, 1, 1.
        const int to = std::max(from + 1, static_cast<int>(static_cast<long long>(i + 1) * m / n));
        return std::pair{from, std::min(to, m)};
    };
    for (int y = 0; y < height; ++y) {
        const auto [y0, y1] = span(y, height, image.height);
        for (int x = 0; x < width; ++x) {
            const auto [x0, x1] = span(x, width, image.width);
            std::array<unsigned, 4> sum{};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::size_t i = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(image.width) +
                                           static_cast<std::size_t>(sx)) *
                                          4;
                    for (std::size_t c = 0; c < 4; ++c) sum[c] += image.rgba[i + c];
                }
            }
            const auto count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            const std::size_t o =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            // Half the count is added to round to nearest: a sum of 7 over 4 pixels gives 9 / 4 =
            // 2, not 1.
            for (std::size_t c = 0; c < 4; ++c)
                out.rgba[o + c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return out;
}

bool fullyOpaque(const Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) return false;
    }
    return true;
}

}  // namespace rf

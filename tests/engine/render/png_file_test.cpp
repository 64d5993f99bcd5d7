// PNG files as a decoder other than ours reads them back: every pixel, top row first, whether
// the picture is written in one piece or in strips deflated on several threads.
#include <stb_image.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/image.hpp"

namespace rf {
namespace {

// Flat bands with a stretch of noise in each: long repeats that reach across the strips' seams,
// and bytes that do not compress at all.
Image picture(int width, int height, bool opaque) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            noise = noise * 1664525u + 1013904223u;
            const bool noisy = x < width / 4;
            for (int c = 0; c < 3; ++c) {
                p[c] = noisy ? static_cast<std::uint8_t>(noise >> (8 * c + 8))
                             : static_cast<std::uint8_t>(y / 37 * 40 + c * 70);
            }
            p[3] = opaque ? 255 : static_cast<std::uint8_t>((x + y) % 256);
        }
    }
    return image;
}

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t bigEndian(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

std::uint32_t crc32Of(const std::uint8_t* p, std::size_t n) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Adler-32 of the rows as PNG holds them: a filter byte (none) and the pixels, top row first.
std::uint32_t adlerOfRows(const Image& image, bool opaque) {
    std::uint32_t a = 1, b = 0;
    auto add = [&a, &b](std::uint8_t byte) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    };
    for (int y = image.height - 1; y >= 0; --y) {
        add(0);
        for (int x = 0; x < image.width; ++x) {
            const Color32 c = image.pixel(x, y);
            add(c.r), add(c.g), add(c.b);
            if (!opaque) add(c.a);
        }
    }
    return b << 16 | a;
}

// stb's decoder checks neither sum, so the test does: every chunk's CRC, and the zlib stream's
// Adler-32 (the last four bytes of the one IDAT chunk) against the rows it should hold.
void expectSumsHold(const std::vector<std::uint8_t>& png, const Image& image, bool opaque) {
    std::size_t at = 8;
    int idats = 0;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = bigEndian(&png[at]);
        ASSERT_LE(at + 12 + length, png.size());
        EXPECT_EQ(bigEndian(&png[at + 8 + length]), crc32Of(&png[at + 4], length + 4)) << "chunk at " << at;
        if (std::string(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8) ==
            "IDAT") {
            ++idats;
            EXPECT_EQ(bigEndian(&png[at + 8 + length - 4]), adlerOfRows(image, opaque));
        }
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size());
    EXPECT_EQ(idats, 1);
}

struct Shape {
    int width;
    int height;
    bool opaque;
    friend std::ostream& operator<<(std::ostream& out, const Shape& s) {
        return out << s.width << "x" << s.height << (s.opaque ? " opaque" : " see-through");
    }
};

class PngFileTest : public ::testing::TestWithParam<Shape> {};

TEST_P(PngFileTest, ReadsBackPixelForPixelTopRowFirst) {
    const Shape shape = GetParam();
    const Image image = picture(shape.width, shape.height, shape.opaque);
    const auto path = std::filesystem::path(testing::TempDir()) /
                      ("ringfence_png_" + std::to_string(::getpid()) + "_" + std::to_string(shape.width) + ".png");
    writePng(image, path);
    expectSumsHold(fileBytes(path), image, shape.opaque);
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> png(stbi_load(path.string().c_str(), &w, &h, &channels,
                                                                       4),
                                                             &stbi_image_free);
    std::filesystem::remove(path);
    ASSERT_NE(png, nullptr) << stbi_failure_reason();
    ASSERT_EQ(w, shape.width);
    ASSERT_EQ(h, shape.height);
    EXPECT_EQ(channels, shape.opaque ? 3 : 4) << "an opaque picture goes without its alpha";
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = png.get() + (static_cast<std::size_t>(y) * w + x) * 4;
            wrong += Color32{p[0], p[1], p[2], p[3]} == image.pixel(x, h - 1 - y) ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PngFileTest,
                         ::testing::Values(Shape{1, 1, true},       // the least there is
                                           Shape{3, 2, false},      // see-through, one strip
                                           Shape{257, 1500, true},  // odd rows in several strips
                                           Shape{1080, 600, false},
                                           Shape{2, 120000, true}));  // rows far shorter than deflate's reach

TEST(PngFile, ThatCannotBeWrittenNamesTheFileAndAnEmptyPictureIsRefused) {
    const std::filesystem::path nowhere = "/nonexistent-folder/shot.png";
    try {
        writePng(picture(4, 4, true), nowhere);
        FAIL() << "wrote to " << nowhere;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(nowhere.string()), std::string::npos) << e.what();
    }
    EXPECT_THROW(writePng(Image{}, std::filesystem::path(testing::TempDir()) / "empty.png"), std::runtime_error);
}

}  // namespace
}  // namespace rf

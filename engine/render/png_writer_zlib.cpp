// The desktop's PNG writer (the browser build has browser/png_writer_stb.cpp instead).
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/render/image.hpp"

namespace rf {
namespace {

// The PNG is deflated in horizontal strips on as many threads, each strip primed with the rows
// just above it (deflate's window) and ended on a byte boundary, so that the strips join into one
// zlib stream; their Adler-32 sums combine into the stream's. A phone-sized frame deflates in a
// few milliseconds rather than the 60 of one thread.
//
// Rows go unfiltered: the game's flat-shaded pictures repeat whole runs of pixels, which deflate
// finds as they are (at a distance of one row too), so the file comes out smaller as well as
// sooner than with any of PNG's filters.
constexpr std::size_t kWindowBytes = 32768;      // how far back deflate refers
constexpr std::size_t kStripBytes = 256 * 1024;  // below this a thread costs more than it saves
constexpr unsigned kMostStrips = 8;
constexpr int kLevel = 6;  // zlib's default: on the strips' threads about as soon as a lighter one, and smaller

struct Strip {
    int firstRow = 0;  // PNG rows, top first
    int endRow = 0;
    std::vector<std::uint8_t> deflated;
    uLong adler = 0;
    std::size_t rawBytes = 0;
    bool ok = false;
};

std::size_t rowBytes(const Image& image, int channels) {
    return 1 + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(channels);
}

// PNG row `row` (top first) with its filter byte, from the image's bottom-up rows.
void packRow(const Image& image, int channels, int row, std::uint8_t* out) {
    out[0] = 0;  // filter: none
    const auto width = static_cast<std::size_t>(image.width);
    const std::uint8_t* from = image.rgba.data() + static_cast<std::size_t>(image.height - 1 - row) * width * 4;
    if (channels == 4) {
        std::memcpy(out + 1, from, width * 4);
        return;
    }
    for (std::size_t x = 0; x < width; ++x) {
        out[1 + x * 3] = from[x * 4];
        out[2 + x * 3] = from[x * 4 + 1];
        out[3 + x * 3] = from[x * 4 + 2];
    }
}

void deflateStrip(const Image& image, int channels, bool last, Strip& strip) {
    const std::size_t bytesPerRow = rowBytes(image, channels);
    const int primingRows = std::min(strip.firstRow,
                                     static_cast<int>((kWindowBytes + bytesPerRow - 1) / bytesPerRow));
    const int from = strip.firstRow - primingRows;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(strip.endRow - from) * bytesPerRow);
    for (int row = from; row < strip.endRow; ++row) {
        packRow(image, channels, row, raw.data() + static_cast<std::size_t>(row - from) * bytesPerRow);
    }
    const std::size_t priming = static_cast<std::size_t>(primingRows) * bytesPerRow;
    const std::uint8_t* own = raw.data() + priming;
    strip.rawBytes = raw.size() - priming;
    strip.adler = adler32_z(adler32_z(0, nullptr, 0), own, strip.rawBytes);

    z_stream z{};
    if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;  // raw deflate
    const std::size_t window = std::min(priming, kWindowBytes);
    if (window > 0) (void)deflateSetDictionary(&z, own - window, static_cast<uInt>(window));
    // Room for all of it at once, and the flush's empty block.
    strip.deflated.resize(deflateBound(&z, static_cast<uLong>(strip.rawBytes)) + 16);
    z.next_in = const_cast<Bytef*>(own);
    z.avail_in = static_cast<uInt>(strip.rawBytes);
    z.next_out = strip.deflated.data();
    z.avail_out = static_cast<uInt>(strip.deflated.size());
    const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    strip.ok = (last ? result == Z_STREAM_END : result == Z_OK) && z.avail_in == 0;
    strip.deflated.resize(strip.deflated.size() - z.avail_out);
    deflateEnd(&z);
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, static_cast<std::uint32_t>(crc32_z(0, out.data() + start, out.size() - start)));
}

std::vector<std::uint8_t> encodePng(const Image& image) {
    const int channels = fullyOpaque(image) ? 3 : 4;
    const std::size_t rawBytes = rowBytes(image, channels) * static_cast<std::size_t>(image.height);
    const unsigned threads = std::max(1u, std::min(kMostStrips, std::thread::hardware_concurrency()));
    const auto strips = static_cast<int>(
        std::clamp<std::size_t>(rawBytes / kStripBytes, 1,
                                std::min<std::size_t>(threads, static_cast<std::size_t>(image.height))));
    std::vector<Strip> parts(static_cast<std::size_t>(strips));
    for (int i = 0; i < strips; ++i) {
        parts[static_cast<std::size_t>(i)].firstRow = static_cast<int>(static_cast<long long>(image.height) * i /
                                                                       strips);
        parts[static_cast<std::size_t>(i)].endRow = static_cast<int>(static_cast<long long>(image.height) *
                                                                     (i + 1) / strips);
    }
    {
        std::vector<std::jthread> helpers;
        for (int i = 1; i < strips; ++i) {
            helpers.emplace_back([&image, channels, &parts, i, strips] {
                deflateStrip(image, channels, i == strips - 1, parts[static_cast<std::size_t>(i)]);
            });
        }
        deflateStrip(image, channels, strips == 1, parts[0]);
    }  // the helpers join here
    for (const Strip& strip : parts) {
        if (!strip.ok) throw std::runtime_error("could not compress the picture (out of memory?)");
    }

    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(image.width));
    putBigEndian(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, static_cast<std::uint8_t>(channels == 3 ? 2 : 6), 0, 0, 0});  // 8 bits, RGB(A)
    std::vector<std::uint8_t> stream{0x78, 0x9c};  // zlib: deflate, 32 KB window, default level
    uLong adler = parts[0].adler;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        stream.insert(stream.end(), parts[i].deflated.begin(), parts[i].deflated.end());
        if (i > 0) adler = adler32_combine(adler, parts[i].adler, static_cast<z_off_t>(parts[i].rawBytes));
    }
    putBigEndian(stream, static_cast<std::uint32_t>(adler));

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", stream);
    putChunk(png, "IEND", {});
    return png;
}

}  // namespace

void writePng(const Image& image, const std::filesystem::path& path) {
    if (image.empty()) throw std::runtime_error("cannot write an empty image to " + path.string());
    const std::vector<std::uint8_t> png = encodePng(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) throw std::runtime_error("could not write the PNG file " + path.string());
}

}  // namespace rf

// The font atlas as a file: baked once when the game is built, so that start-up reads the letters
// instead of computing their distance fields. The file names the font it was baked from (a
// fingerprint of its bytes) and the bake's settings; one that does not match is passed over.
//
// Layout, little-endian: "RFATLAS\0", then u32 file version, atlas size, padding, last code
// point, and the bake's em height (f32); u64 font fingerprint; per code point 0…last: u8 present
// and f32 left, bottom, right, top, u0, v0, u1, v1, advance; then the atlas's size² texels.
#include "engine/render/font_atlas.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/files/regular_file.hpp"
#include "engine/render/font_bake_settings.hpp"

namespace rf {
namespace {

using namespace font_bake;

constexpr std::array<char, 8> kMagic{'R', 'F', 'A', 'T', 'L', 'A', 'S', '\0'};
constexpr std::size_t kGlyphBytes = 1 + 9 * 4;
constexpr std::size_t kHeaderBytes = kMagic.size() + 5 * 4 + 8;
constexpr std::size_t kFileBytes =
    kHeaderBytes + (kLastCodepoint + 1) * kGlyphBytes + static_cast<std::size_t>(kAtlasSize) * kAtlasSize;

class Writer {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        out_.insert(out_.end(), p, p + n);
    }
    void u8(std::uint8_t v) { out_.push_back(v); }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) out_.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void f32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    [[nodiscard]] const std::vector<unsigned char>& data() const { return out_; }

private:
    std::vector<unsigned char> out_;
};

// Reads within the file's bytes; the caller has checked the length, so running past it is a bug.
class Reader {
public:
    explicit Reader(const std::vector<unsigned char>& in) : in_(in) {}
    const unsigned char* take(std::size_t n) {
        if (at_ + n > in_.size()) throw std::logic_error("font atlas reader ran past the file");
        const unsigned char* p = in_.data() + at_;
        at_ += n;
        return p;
    }
    std::uint8_t u8() { return *take(1); }
    std::uint32_t u32() {
        const unsigned char* p = take(4);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
        return v;
    }
    std::uint64_t u64() {
        const std::uint64_t low = u32();
        return low | static_cast<std::uint64_t>(u32()) << 32;
    }
    float f32() {
        const std::uint32_t bits = u32();
        float v = 0.0f;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

private:
    const std::vector<unsigned char>& in_;
    std::size_t at_ = 0;
};

void writeHeader(Writer& out, std::uint64_t fingerprint) {
    out.bytes(kMagic.data(), kMagic.size());
    out.u32(kFileVersion);
    out.u32(kAtlasSize);
    out.u32(kPadding);
    out.u32(kLastCodepoint);
    out.f32(kBakePixels);
    out.u64(fingerprint);
}

bool inUnitRange(float v) { return v >= 0.0f && v <= 1.0f; }

}  // namespace

void FontAtlas::save(const std::filesystem::path& path) const {
    Writer out;
    writeHeader(out, fontFingerprint_);
    for (char32_t c = 0; c <= kLastCodepoint; ++c) {
        const GlyphMetrics& g = glyphs_[c];
        out.u8(g.present ? 1 : 0);
        for (const float v : {g.left, g.bottom, g.right, g.top, g.u0, g.v0, g.u1, g.v1, g.advance}) out.f32(v);
    }
    out.bytes(pixels_.data(), pixels_.size());
    // Written beside and renamed over: a reader never finds half a file under the name.
    const std::filesystem::path partial = path.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.data().data()), static_cast<std::streamsize>(out.data().size()));
        if (!file.flush()) throw std::runtime_error("could not write the font atlas " + partial.string());
    }
    std::error_code ec;
    std::filesystem::rename(partial, path, ec);
    if (ec) throw std::runtime_error("could not write the font atlas " + path.string() + ": " + ec.message());
}

bool FontAtlas::readBaked(const std::filesystem::path& baked) {
    FileContents file = readRegularFile(baked, kFileBytes);
    switch (file.status) {
        case FileContents::Status::Read: break;
        case FileContents::Status::Missing: return false;  // not built, or another build's folder: bake instead
        case FileContents::Status::Failed:
            log::warn("font atlas ", baked.string(), " could not be read (", file.error, "); baking the letters instead");
            return false;
        case FileContents::Status::TooLarge:
            log::warn("font atlas ", baked.string(), " is damaged (more than ", kFileBytes,
                      " bytes); baking the letters instead");
            return false;
    }
    const std::vector<unsigned char> bytes(file.bytes.begin(), file.bytes.end());
    Writer expected;
    writeHeader(expected, fontFingerprint_);
    if (bytes.size() < kHeaderBytes || !std::equal(expected.data().begin(), expected.data().end(), bytes.begin())) {
        // Another font ($RINGFENCE_FONT) or another bake: not a fault.
        log::debug("font atlas ", baked.string(), " is not of this font and bake; baking the letters");
        return false;
    }
    if (bytes.size() != kFileBytes) {
        log::warn("font atlas ", baked.string(), " is damaged (", bytes.size(), " bytes, expected ", kFileBytes,
                  "); baking the letters instead");
        return false;
    }
    Reader in(bytes);
    (void)in.take(kHeaderBytes);
    std::vector<GlyphMetrics> glyphs(kLastCodepoint + 1);
    for (GlyphMetrics& g : glyphs) {
        const std::uint8_t present = in.u8();
        for (float* v : {&g.left, &g.bottom, &g.right, &g.top, &g.u0, &g.v0, &g.u1, &g.v1, &g.advance}) *v = in.f32();
        const bool sane = present <= 1 && std::isfinite(g.left) && std::isfinite(g.bottom) && std::isfinite(g.right) &&
                          std::isfinite(g.top) && std::isfinite(g.advance) && inUnitRange(g.u0) &&
                          inUnitRange(g.v0) && inUnitRange(g.u1) && inUnitRange(g.v1);
        if (!sane) {
            log::warn("font atlas ", baked.string(), " is damaged (a letter's measures are out of range); ",
                      "baking the letters instead");
            return false;
        }
        g.present = present == 1;
    }
    const unsigned char* texels = in.take(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
    pixels_.assign(texels, texels + static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
    glyphs_ = std::move(glyphs);
    width_ = kAtlasSize;
    height_ = kAtlasSize;
    missing_ = glyphs_[U'?'];
    return true;
}

}  // namespace rf

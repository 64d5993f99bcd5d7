// The font atlas as a file: baked once when the game is built, so that start-up reads the letters
// instead of computing their distance fields. The file names the font it was baked from (a
// fingerprint of its bytes) and the bake's settings; one that does not match is passed over. It
// holds the font's line metrics and kerning too, so that a build shipping only the atlas (the
// page) needs no font file.
//
// Layout, little-endian: "RFATLAS\0", then u32 file version, atlas size, padding, last code
// point, and the bake's em height (f32); u64 font fingerprint; f32 ascent, descent, line gap;
// per code point 0…last: u8 present and f32 left, bottom, right, top, u0, v0, u1, v1, advance;
// u32 kerning pairs, each u32 left and right code points and f32 advance, in order; then the
// atlas's size² texels, row by row, each texel stored as its difference (mod 256) from the one
// above: the distances change smoothly, so the differences are mostly small and repeat, and the
// page's gzip and brotli take the file to about half of what they make of the plain texels.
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
constexpr std::size_t kHeaderBytes = kMagic.size() + 5 * 4 + 8;  // what must match this font and bake
constexpr std::size_t kLineBytes = 3 * 4;
constexpr std::size_t kPairBytes = 3 * 4;
constexpr std::size_t kTexels = static_cast<std::size_t>(kAtlasSize) * kAtlasSize;
// Without the kerning pairs, which the file counts.
constexpr std::size_t kFixedBytes = kHeaderBytes + kLineBytes + (kLastCodepoint + 1) * kGlyphBytes + 4 + kTexels;
// At most one pair for each two letters.
constexpr std::size_t kMostPairs = static_cast<std::size_t>(kLastCodepoint + 1) * (kLastCodepoint + 1);
constexpr std::size_t kMostFileBytes = kFixedBytes + kMostPairs * kPairBytes;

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

// Each texel as its difference from the one above (the first row from zero), and back.
std::vector<unsigned char> rowDifferences(const std::vector<std::uint8_t>& texels) {
    std::vector<unsigned char> out(texels.size());
    for (std::size_t i = 0; i < texels.size(); ++i) {
        out[i] = static_cast<unsigned char>(texels[i] - (i >= kAtlasSize ? texels[i - kAtlasSize] : 0));
    }
    return out;
}

std::vector<std::uint8_t> fromRowDifferences(const unsigned char* stored) {
    std::vector<std::uint8_t> texels(kTexels);
    for (std::size_t i = 0; i < kTexels; ++i) {
        texels[i] = static_cast<std::uint8_t>(stored[i] + (i >= kAtlasSize ? texels[i - kAtlasSize] : 0));
    }
    return texels;
}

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
    for (const float v : {ascent_, descent_, lineGap_}) out.f32(v);
    for (char32_t c = 0; c <= kLastCodepoint; ++c) {
        const GlyphMetrics& g = glyphs_[c];
        out.u8(g.present ? 1 : 0);
        for (const float v : {g.left, g.bottom, g.right, g.top, g.u0, g.v0, g.u1, g.v1, g.advance}) out.f32(v);
    }
    const std::vector<KerningPair> pairs = kerningPairs();
    out.u32(static_cast<std::uint32_t>(pairs.size()));
    for (const KerningPair& p : pairs) {
        out.u32(static_cast<std::uint32_t>(p.letters >> 32));
        out.u32(static_cast<std::uint32_t>(p.letters));
        out.f32(p.advance);
    }
    const std::vector<unsigned char> texels = rowDifferences(pixels_);
    out.bytes(texels.data(), texels.size());
    // Written beside and renamed over: a reader never finds half a file under the name.
    const std::filesystem::path partial = path.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.data().data()),
                   static_cast<std::streamsize>(out.data().size()));
        if (!file.flush()) throw std::runtime_error("could not write the font atlas " + partial.string());
    }
    std::error_code ec;
    std::filesystem::rename(partial, path, ec);
    if (ec) throw std::runtime_error("could not write the font atlas " + path.string() + ": " + ec.message());
}

bool FontAtlas::readBaked(const std::filesystem::path& baked, bool anyFont, std::string* why) {
    // A damaged file: told to the caller that asked why, else logged.
    auto damaged = [&](const std::string& what) {
        if (why != nullptr) {
            *why = "is damaged (" + what + ")";
        } else {
            log::warn("font atlas ", baked.string(), " is damaged (", what, "); baking the letters instead");
        }
        return false;
    };
    FileContents file = readRegularFile(baked, kMostFileBytes);
    switch (file.status) {
        case FileContents::Status::Read: break;
        case FileContents::Status::Missing: return false;  // not built, or another build's folder: bake instead
        case FileContents::Status::Failed:
            if (why != nullptr) {
                *why = "could not be read (" + file.error + ")";
            } else {
                log::warn("font atlas ", baked.string(), " could not be read (", file.error,
                          "); baking the letters instead");
            }
            return false;
        case FileContents::Status::TooLarge: return damaged("more than " + sizeText(kMostFileBytes));
    }
    const std::vector<unsigned char> bytes(file.bytes.begin(), file.bytes.end());
    Writer expected;
    writeHeader(expected, fontFingerprint_);
    // Without the font, any font's bake with these settings will do; the fingerprint is the file's.
    const std::size_t mustMatch = anyFont ? kHeaderBytes - 8 : kHeaderBytes;
    if (bytes.size() < kHeaderBytes ||
        !std::equal(expected.data().begin(), expected.data().begin() + mustMatch, bytes.begin())) {
        // Another font ($RINGFENCE_FONT) or another bake: not a fault.
        if (why != nullptr) *why = "is not of this bake (an older build's?)";
        log::debug("font atlas ", baked.string(), " is not of this font and bake; baking the letters");
        return false;
    }
    if (bytes.size() < kFixedBytes) {
        return damaged(std::to_string(bytes.size()) + " bytes, expected at least " + std::to_string(kFixedBytes));
    }
    Reader in(bytes);
    (void)in.take(kHeaderBytes - 8);
    const std::uint64_t fingerprint = in.u64();
    const float ascent = in.f32();
    const float descent = in.f32();
    const float lineGap = in.f32();
    if (!std::isfinite(ascent) || !std::isfinite(descent) || !std::isfinite(lineGap)) {
        return damaged("the line metrics are not numbers");
    }
    std::vector<GlyphMetrics> glyphs(kLastCodepoint + 1);
    for (GlyphMetrics& g : glyphs) {
        const std::uint8_t present = in.u8();
        for (float* v : {&g.left, &g.bottom, &g.right, &g.top, &g.u0, &g.v0, &g.u1, &g.v1, &g.advance})
            *v = in.f32();
        const bool sane = present <= 1 && std::isfinite(g.left) && std::isfinite(g.bottom) &&
                          std::isfinite(g.right) && std::isfinite(g.top) && std::isfinite(g.advance) &&
                          inUnitRange(g.u0) && inUnitRange(g.v0) && inUnitRange(g.u1) && inUnitRange(g.v1);
        if (!sane) return damaged("a letter's measures are out of range");
        g.present = present == 1;
    }
    const std::size_t pairCount = in.u32();
    if (pairCount > kMostPairs || bytes.size() != kFixedBytes + pairCount * kPairBytes) {
        return damaged(std::to_string(bytes.size()) + " bytes, expected " +
                       std::to_string(kFixedBytes + pairCount * kPairBytes));
    }
    std::vector<KerningPair> pairs(pairCount);
    for (std::size_t i = 0; i < pairCount; ++i) {
        const std::uint32_t left = in.u32();
        const std::uint32_t right = in.u32();
        pairs[i] = {static_cast<std::uint64_t>(left) << 32 | right, in.f32()};
        const bool inOrder = i == 0 || pairs[i - 1].letters < pairs[i].letters;
        if (left > kLastCodepoint || right > kLastCodepoint || !inOrder || !std::isfinite(pairs[i].advance)) {
            return damaged("a kerning pair is out of range or order");
        }
    }
    pixels_ = fromRowDifferences(in.take(kTexels));
    glyphs_ = std::move(glyphs);
    kerning_ = std::move(pairs);
    fontFingerprint_ = fingerprint;
    ascent_ = ascent;
    descent_ = descent;
    lineGap_ = lineGap;
    width_ = kAtlasSize;
    height_ = kAtlasSize;
    missing_ = glyphs_[U'?'];
    return true;
}

}  // namespace rf

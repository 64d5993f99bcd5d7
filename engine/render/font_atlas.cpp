/*
 * Makes a font atlas of signed distance fields, either from an atlas baked earlier or by baking a
 * TrueType font with stb_truetype. open() must come before bakeLetters(), which needs the parsed
 * face and its scale. Baking computes the distance fields on several threads, then packs them on
 * the calling thread in code point order. An atlas from loadBaked() has no face, so its kerning
 * comes from a sorted table instead of the font.
 */
#include "engine/render/font_atlas.hpp"

#include "engine/files/regular_file.hpp"
#include "engine/render/font_bake_settings.hpp"

#include <stb_truetype.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace rf {
namespace {

using namespace font_bake;

constexpr unsigned kMostBakers = 8;
constexpr std::string_view kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Leaves out the control characters, 0x00 to 0x1F and 0x7F to 0x9F, which have nothing to draw.
bool wanted(char32_t c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= kLastCodepoint); }

// A letter's distance field, baked before the letters are packed in order.
struct BakedGlyph {
    char32_t codepoint = 0;
    int index = 0;
    unsigned char* sdf = nullptr;  // null for a blank glyph
    int w = 0, h = 0, xoff = 0, yoff = 0;
};

// Baking the distances is most of a renderer's start-up, and each letter is baked on its own: the
// machine's cores share them. The atlas comes out the same whoever baked which letter; where no
// thread can be started (a browser build without threads) this thread bakes them all.
void bakeDistances(const stbtt_fontinfo& info, float scale, std::vector<BakedGlyph>& glyphs) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic counter hands each index to one thread, so no two threads write the same
        // glyph and no lock is needed. The vector must not grow meanwhile.
        for (std::size_t i = next++; i < glyphs.size(); i = next++) {
            BakedGlyph& g = glyphs[i];
            g.sdf = stbtt_GetGlyphSDF(&info, scale, g.index, kPadding, kOnEdge, kDistanceScale, &g.w, &g.h,
                                      &g.xoff, &g.yoff);
        }
    };
    std::vector<std::thread> helpers;
    const unsigned cores = std::thread::hardware_concurrency();
    try {
        // Counting from 1 leaves a share for the calling thread: 16 cores give 7 helpers. When the
        // core count is unknown it is 0, and no helper starts.
        for (unsigned i = 1; i < std::min(cores, kMostBakers); ++i) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer helpers, or none: the rest is baked here.
    }
    work();
    // The helpers use this function's locals by reference, so they must end before it returns.
    // Joining also makes their results visible to the packing.
    for (std::thread& t : helpers) t.join();
}

// Through the files' one rule (a regular file, of a font's size at most): RINGFENCE_FONT naming a
// FIFO or /dev/zero must not hold up the start.
std::vector<unsigned char> readFont(const std::filesystem::path& path) {
    constexpr std::size_t kMostFontBytes = std::size_t{64} << 20;  // the largest CJK fonts are a third of it
    FileContents file = readRegularFile(path, kMostFontBytes);
    switch (file.status) {
        case FileContents::Status::Read: break;
        case FileContents::Status::Missing:
            throw std::runtime_error("font file " + path.string() +
                                     " not found: install the Debian package fonts-dejavu-core "
                                     "(or point RINGFENCE_FONT at a TrueType font)");
        case FileContents::Status::Failed:
            throw std::runtime_error("font file " + path.string() + " could not be read: " + file.error);
        case FileContents::Status::TooLarge:
            throw std::runtime_error("font file " + path.string() + " is larger than " + sizeText(kMostFontBytes) +
                                     ", more than any font");
    }
    return {file.bytes.begin(), file.bytes.end()};
}

// FNV-1a over the bytes and their count: tells a baked atlas's font from any other.
std::uint64_t fingerprintOf(const std::vector<unsigned char>& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // The multiplication is meant to wrap around at 64 bits, which unsigned arithmetic defines.
    for (const unsigned char b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
    return (hash ^ bytes.size()) * 0x100000001b3ull;
}

}  // namespace

// `info` keeps a pointer into `data`, not a copy, so `data` must stay alive and unchanged for as
// long as `info` is used.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1.0f;  // font units to ems
};

FontAtlas::FontAtlas() : face_(std::make_unique<Face>()) {}
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;
FontAtlas& FontAtlas::operator=(FontAtlas&&) noexcept = default;
FontAtlas::~FontAtlas() = default;

std::filesystem::path FontAtlas::defaultFontPath() {
    if (const char* chosen = std::getenv("RINGFENCE_FONT"); chosen != nullptr && *chosen != '\0') return chosen;
    return std::filesystem::path(kDefaultFont);
}

std::filesystem::path FontAtlas::bakedAtlasPath() {
    if (const char* chosen = std::getenv("RINGFENCE_FONT_ATLAS"); chosen != nullptr && *chosen != '\0')
        return chosen;
    // This is the macro RINGFENCE_FONT_ATLAS, not the environment variable of the same name read
    // above.
    return std::filesystem::path(RINGFENCE_FONT_ATLAS);
}

FontAtlas FontAtlas::load(const std::filesystem::path& path) { return load(path, bakedAtlasPath()); }

// The font is opened even when the baked atlas turns out usable, so a missing font throws here
// either way, and kerning is read from the font itself.
FontAtlas FontAtlas::load(const std::filesystem::path& path, const std::filesystem::path& baked) {
    FontAtlas atlas = open(path);
    if (!atlas.readBaked(baked)) atlas.bakeLetters();
    return atlas;
}

FontAtlas FontAtlas::loadBaked(const std::filesystem::path& baked) {
    FontAtlas atlas;
    // Without a face, kerning() and kerningPairs() turn to the stored kerning_ table.
    atlas.face_.reset();
    std::string why = "is missing";
    if (!atlas.readBaked(baked, true, &why)) {
        throw std::runtime_error("font atlas " + baked.string() + " " + why +
                                 ": it is the build's own (cmake/FontAtlas.cmake); build it again");
    }
    return atlas;
}

FontAtlas FontAtlas::bake(const std::filesystem::path& path) {
    FontAtlas atlas = open(path);
    atlas.bakeLetters();
    return atlas;
}

FontAtlas FontAtlas::open(const std::filesystem::path& path) {
    FontAtlas atlas;
    Face& face = *atlas.face_;
    face.data = readFont(path);
    atlas.fontFingerprint_ = fingerprintOf(face.data);
    constexpr std::size_t kSmallestHeader = 12;  // the table directory's own header
    // stb is given no length, so a file too short for the header must not reach it. The -1 leads
    // to the same error as an unknown format. Index 0 picks the first font of a collection.
    const int offset = face.data.size() < kSmallestHeader ? -1 : stbtt_GetFontOffsetForIndex(face.data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&face.info, face.data.data(), offset) == 0) {
        throw std::runtime_error("font file " + path.string() + " is not a TrueType font");
    }
    // The scale makes ascent to descent one unit high, and that is the em used here. With an
    // ascent of 1900 and a descent of -500 font units it is 1/2400, giving about 0.79 and -0.21.
    face.scale = stbtt_ScaleForPixelHeight(&face.info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
    atlas.ascent_ = static_cast<float>(ascent) * face.scale;
    atlas.descent_ = static_cast<float>(descent) * face.scale;
    atlas.lineGap_ = static_cast<float>(gap) * face.scale;
    return atlas;
}

void FontAtlas::bakeLetters() {
    const Face& face = *face_;
    width_ = kAtlasSize;
    height_ = kAtlasSize;
    pixels_.assign(static_cast<std::size_t>(kAtlasSize * kAtlasSize), 0);
    // Indexed directly by code point, hence the + 1. Letters skipped below keep the default
    // metrics and are not marked present.
    glyphs_.assign(kLastCodepoint + 1, GlyphMetrics{});
    const float bakeScale = stbtt_ScaleForPixelHeight(&face.info, kBakePixels);
    std::vector<BakedGlyph> baked;
    for (char32_t c = 0; c <= kLastCodepoint; ++c) {
        if (!wanted(c)) continue;
        const int index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(c));
        // Index 0 means the font lacks the letter. It is left out, so glyph() answers with the '?'
        // metrics; only the space is kept regardless.
        if (index == 0 && c != U' ') continue;
        baked.push_back({c, index});
    }
    bakeDistances(face.info, bakeScale, baked);
    // Shelf packing: glyphs left to right, a new shelf when the row is full.
    int penX = 1, penY = 1, shelf = 0;
    for (std::size_t i = 0; i < baked.size(); ++i) {
        const BakedGlyph& b = baked[i];
        GlyphMetrics& g = glyphs_[b.codepoint];
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face.info, b.index, &advance, &bearing);
        g.advance = static_cast<float>(advance) * face.scale;
        g.present = true;
        const int w = b.w, h = b.h;
        if (b.sdf == nullptr) continue;  // a blank glyph (space): advance only
        // One texel stays free around each glyph, so that filtered sampling at its edge does not
        // pick up a neighbour. A glyph 30 wide at penX 1 puts the next one at 32.
        if (penX + w + 1 > kAtlasSize) {
            penX = 1;
            penY += shelf + 1;
            shelf = 0;
        }
        if (penY + h + 1 > kAtlasSize) {
            // Glyph i is neither copied nor freed yet, so freeing starts with it; the earlier ones
            // were freed after their copy.
            for (std::size_t rest = i; rest < baked.size(); ++rest) stbtt_FreeSDF(baked[rest].sdf, nullptr);
            break;  // the atlas is full; the rest of the letters draw as blanks
        }
        for (int row = 0; row < h; ++row) {
            std::copy_n(b.sdf + row * w, w, pixels_.begin() + (penY + row) * kAtlasSize + penX);
        }
        stbtt_FreeSDF(b.sdf, nullptr);
        // The offsets are in pixels at the baking size, so dividing gives ems, the unit of
        // `advance`. The box includes the padding around the outline.
        g.left = static_cast<float>(b.xoff) / kBakePixels;
        g.right = static_cast<float>(b.xoff + w) / kBakePixels;
        // stb measures yoff downwards from the baseline and the metrics go upwards, hence the
        // minus. A yoff of -20 with a height of 24 gives a top of 20 and a bottom of -4 pixels,
        // before the division.
        g.top = static_cast<float>(-b.yoff) / kBakePixels;
        g.bottom = static_cast<float>(-b.yoff - h) / kBakePixels;
        g.u0 = static_cast<float>(penX) / kAtlasSize;
        g.u1 = static_cast<float>(penX + w) / kAtlasSize;
        g.v0 = static_cast<float>(penY) / kAtlasSize;
        g.v1 = static_cast<float>(penY + h) / kAtlasSize;
        penX += w + 1;
        shelf = std::max(shelf, h);
    }
    // Taken after packing, when the metrics of '?' are final. If the font has no '?', this is a
    // default entry.
    missing_ = glyphs_[U'?'];
}

const GlyphMetrics& FontAtlas::glyph(char32_t codepoint) const {
    if (codepoint < glyphs_.size() && glyphs_[codepoint].present) return glyphs_[codepoint];
    return missing_;
}

float FontAtlas::kerning(char32_t left, char32_t right) const {
    if (face_) {
        return static_cast<float>(
                   stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right))) *
               face_->scale;
    }
    // The left letter fills the high 32 bits, so 'A' then 'V' is 0x0000004100000056. The cast must
    // come first, as a 32-bit value cannot be shifted by 32.
    const std::uint64_t letters = static_cast<std::uint64_t>(left) << 32 | right;
    // The binary search needs kerning_ sorted by `letters`, the order in which kerningPairs()
    // produces its pairs.
    const auto found = std::lower_bound(kerning_.begin(), kerning_.end(), letters,
                                        [](const KerningPair& p, std::uint64_t key) { return p.letters < key; });
    // lower_bound may stop at the next larger pair, so the key is compared again. A pair not in
    // the table has no kerning.
    return found != kerning_.end() && found->letters == letters ? found->advance : 0.0f;
}

std::vector<FontAtlas::KerningPair> FontAtlas::kerningPairs() const {
    if (!face_) return kerning_;
    std::vector<std::pair<char32_t, int>> letters;  // code point and glyph index
    for (char32_t c = 0; c < glyphs_.size(); ++c) {
        // Looks each glyph index up once per letter rather than once per pair: 200 letters make
        // 40,000 pairs.
        if (glyphs_[c].present) letters.emplace_back(c, stbtt_FindGlyphIndex(&face_->info, static_cast<int>(c)));
    }
    std::vector<KerningPair> pairs;
    // Both loops run through ascending code points, left outermost, so the pairs come out sorted
    // by their combined key without a separate sort.
    for (const auto& [left, leftIndex] : letters) {
        for (const auto& [right, rightIndex] : letters) {
            const int advance = stbtt_GetGlyphKernAdvance(&face_->info, leftIndex, rightIndex);
            if (advance != 0) {
                pairs.push_back(
                    {static_cast<std::uint64_t>(left) << 32 | right, static_cast<float>(advance) * face_->scale});
            }
        }
    }
    return pairs;
}

}  // namespace rf

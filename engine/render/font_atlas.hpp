#pragma once
// A TrueType font baked into one texture of signed distances, so that text stays sharp at every
// size and can carry a rim. Metrics are in ems: multiply by the font size (the height from the
// lowest descender to the highest ascender).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rf {

// A letter's quad (y up) and its place in the atlas (0…1).
struct GlyphQuad {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
};

// The quad is around the pen position on the baseline, in ems; v runs down the texture rows.
struct GlyphMetrics : GlyphQuad {
    float advance = 0.0f;
    bool present = false;
};

class FontAtlas {
public:
    // The bold face the game's texts use: $RINGFENCE_FONT when set, else DejaVu Sans Bold.
    [[nodiscard]] static std::filesystem::path defaultFontPath();
    // The atlas baked at build time: $RINGFENCE_FONT_ATLAS when set, else the build's own.
    [[nodiscard]] static std::filesystem::path bakedAtlasPath();
    // Reads the font and takes its letters from `baked` when that file was baked from these very
    // font bytes by this bake (it holds the font's fingerprint), else bakes them now. Throws
    // std::runtime_error naming the file (and the Debian package that provides the default one)
    // when the font is missing or not a font; a damaged baked file only costs the bake.
    [[nodiscard]] static FontAtlas load(const std::filesystem::path& path);
    [[nodiscard]] static FontAtlas load(const std::filesystem::path& path, const std::filesystem::path& baked);
    // The letters from a baked file alone, without the font (the file holds the line metrics and
    // kerning too): for a build that ships only the atlas (the page). Throws std::runtime_error
    // naming the file when it is missing or damaged, since there is no font to bake instead.
    [[nodiscard]] static FontAtlas loadBaked(const std::filesystem::path& baked);
    // Always bakes the letters (the build-time tool; tests compare the two ways).
    [[nodiscard]] static FontAtlas bake(const std::filesystem::path& path);
    // Writes the atlas for a later load; throws std::runtime_error naming the file when it cannot.
    void save(const std::filesystem::path& path) const;

    FontAtlas(FontAtlas&&) noexcept;
    FontAtlas& operator=(FontAtlas&&) noexcept;
    ~FontAtlas();

    [[nodiscard]] const GlyphMetrics& glyph(char32_t codepoint) const;
    // Extra advance between two letters (negative pulls them together).
    [[nodiscard]] float kerning(char32_t left, char32_t right) const;
    [[nodiscard]] float ascent() const { return ascent_; }
    [[nodiscard]] float descent() const { return descent_; }  // below the baseline: negative
    [[nodiscard]] float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    struct Face;
    struct KerningPair {
        std::uint64_t letters = 0;  // left << 32 | right
        float advance = 0.0f;
    };
    FontAtlas();
    // The face and its line metrics, without letters yet.
    [[nodiscard]] static FontAtlas open(const std::filesystem::path& path);
    void bakeLetters();
    // True when `baked` holds this face's letters (any font's with `anyFont`); a damaged file is
    // logged and left unused, with the reason in `why` when given.
    [[nodiscard]] bool readBaked(const std::filesystem::path& baked, bool anyFont = false,
                                 std::string* why = nullptr);
    // Every pair of present letters that the font kerns, in order (from the face).
    [[nodiscard]] std::vector<KerningPair> kerningPairs() const;

    std::unique_ptr<Face> face_;         // null for an atlas read without its font
    std::vector<KerningPair> kerning_;   // sorted; read from a baked file (a baked face asks the font)
    std::uint64_t fontFingerprint_ = 0;  // of the font file's bytes: which font a baked file is of
    std::vector<GlyphMetrics> glyphs_;   // by code point, up to kLastCodepoint
    GlyphMetrics missing_;
    float ascent_ = 0.8f;
    float descent_ = -0.2f;
    float lineGap_ = 0.0f;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace rf

#pragma once
// How the font atlas is baked. A baked atlas file records these, so that one baked with other
// settings is not taken for this bake.

#include <cstdint>

namespace rf::font_bake {

constexpr float kBakePixels = 48.0f;  // em height the distances are baked at
constexpr int kPadding = 6;           // texels of distance kept around each glyph
constexpr unsigned char kOnEdge = 128;
constexpr float kDistanceScale = 128.0f / kPadding;
constexpr int kAtlasSize = 1024;
constexpr char32_t kLastCodepoint = 0x17F;  // Basic Latin, Latin-1 and Latin Extended-A

// Changes whenever the bake or the file's layout does in a way the numbers above do not show.
constexpr std::uint32_t kFileVersion = 2;

}  // namespace rf::font_bake

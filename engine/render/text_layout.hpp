#pragma once
// Places the letters of a UTF-8 text inside a box: lines broken at '\n' and, when a line is wider
// than the box, at the last space that fits; each line aligned left, centred or right, the block
// aligned to the top, middle or bottom of the box. Units are the box's (y up).

#include <string_view>
#include <vector>

#include "engine/render/font_atlas.hpp"
#include "engine/ui/text_alignment.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace rf {

class FontAtlas;

// A letter's quad placed in the box; (u0, v0) is the atlas position of its bottom-left corner,
// (u1, v1) of its top-right.
using PlacedGlyph = GlyphQuad;

struct TextStyle {
    float fontSize = 48.0f;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    bool wrap = true;  // break lines wider than the box
};

// Appends the glyph quads to `out` (blanks give none); returns the bounds of the laid-out text.
LocalRect layoutText(const FontAtlas& font, std::string_view utf8, const TextStyle& style, const LocalRect& box,
                     std::vector<PlacedGlyph>& out);

// Decodes UTF-8; malformed bytes come out as U+FFFD.
[[nodiscard]] std::u32string decodeUtf8(std::string_view utf8);

}  // namespace rf

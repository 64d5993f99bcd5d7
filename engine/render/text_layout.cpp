/*
 * Turns a UTF-8 string into glyph quads placed in a box. layoutText decodes the text, breaks it
 * into lines, then goes down the lines, moving a pen along each baseline. Breaking and measuring
 * work in ems, so the box width is divided by the font size on the way in and line widths are
 * multiplied by it on the way out. Lines are index ranges into the decoded text, not copies of it.
 */
#include "engine/render/text_layout.hpp"

#include <algorithm>
#include <limits>

#include "engine/render/font_atlas.hpp"

namespace rf {
namespace {

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the last letter drawn
    float width = 0.0f;   // ems
};

float advanceOf(const FontAtlas& font, const std::u32string& text, std::size_t i) {
    float a = font.glyph(text[i]).advance;
    if (i + 1 < text.size()) a += font.kerning(text[i], text[i + 1]);
    return a;
}

float widthOf(const FontAtlas& font, const std::u32string& text, std::size_t begin, std::size_t end) {
    float w = 0.0f;
    // The last letter counts without kerning: its neighbour is a break or stands on another line,
    // and would shift centred and right-aligned lines.
    for (std::size_t i = begin; i < end; ++i)
        w += i + 1 < end ? advanceOf(font, text, i) : font.glyph(text[i]).advance;
    return w;
}

std::vector<Line> breakLines(const FontAtlas& font, const std::u32string& text, float maxWidth) {
    std::vector<Line> lines;
    std::size_t start = 0;
    // With <=, empty text still gives one empty line, and a final '\n' gives an empty line after
    // it. layoutText relies on there being at least one line.
    while (start <= text.size()) {
        std::size_t stop = text.find(U'\n', start);
        if (stop == std::u32string::npos) stop = text.size();
        // Greedy breaks at spaces inside this paragraph.
        std::size_t lineStart = start;
        while (true) {
            std::size_t lastSpace = std::u32string::npos;
            float width = 0.0f;
            std::size_t i = lineStart;
            for (; i < stop; ++i) {
                const float next = width + font.glyph(text[i]).advance;
                // A space may hang over the edge, and a word with no space before it runs past the
                // edge whole. With maxWidth 5 and letters 1 em wide, "aaa bbb" overflows at the
                // second b (6 > 5) and breaks at index 3, giving "aaa" and "bbb".
                if (next > maxWidth && text[i] != U' ' && lastSpace != std::u32string::npos) break;
                if (text[i] == U' ') lastSpace = i;
                width += advanceOf(font, text, i);
            }
            if (i >= stop) {
                lines.push_back({lineStart, stop, widthOf(font, text, lineStart, stop)});
                break;
            }
            lines.push_back({lineStart, lastSpace, widthOf(font, text, lineStart, lastSpace)});
            lineStart = lastSpace + 1;
        }
        start = stop + 1;
    }
    return lines;
}

}  // namespace

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto byte = static_cast<unsigned char>(s[i]);
        int extra = byte < 0x80           ? 0
                    : (byte >> 5) == 0x6  ? 1
                    : (byte >> 4) == 0xE  ? 2
                    : (byte >> 3) == 0x1E ? 3
                                          : -1;
        // A sequence cut off by the end of the string costs one byte, and decoding goes on from
        // the next.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3 extra bytes. C3
        // A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t c = extra == 0 ? byte : (byte & (0x3F >> extra));
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(valid ? c : U'\uFFFD');
        // After a bad sequence only its first byte is skipped, so a letter right behind a stray
        // lead byte survives: C3 41 gives U+FFFD and "A".
        i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

LocalRect layoutText(const FontAtlas& font, std::string_view utf8, const TextStyle& style, const LocalRect& box,
                     std::vector<PlacedGlyph>& out) {
    const std::u32string text = decodeUtf8(utf8);
    const float size = style.fontSize;
    const float boxWidth = box.size().x;
    const float maxWidth = style.wrap && boxWidth > 0.0f && size > 0.0f ? boxWidth / size
                                                                        : std::numeric_limits<float>::max();
    const std::vector<Line> lines = breakLines(font, text, maxWidth);

    const float lineHeight = font.lineHeight() * size;
    // From the first line's ascent to the last line's descent, with one line height for each step
    // between baselines.
    const float blockHeight = (font.ascent() - font.descent()) * size +
                              static_cast<float>(lines.size() - 1) * lineHeight;
    float top = box.max.y;
    if (style.vertical == VerticalAlignment::Middle) top = box.centre().y + blockHeight * 0.5f;
    if (style.vertical == VerticalAlignment::Bottom) top = box.min.y + blockHeight;

    LocalRect bounds{{box.centre().x, top}, {box.centre().x, top}};
    float baseline = top - font.ascent() * size;
    for (const Line& line : lines) {
        const float width = line.width * size;
        float x = box.min.x;
        if (style.horizontal == HorizontalAlignment::Center) x = box.centre().x - width * 0.5f;
        if (style.horizontal == HorizontalAlignment::Right) x = box.max.x - width;
        bounds.min.x = std::min(bounds.min.x, x);
        bounds.max.x = std::max(bounds.max.x, x + width);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const GlyphMetrics& g = font.glyph(text[i]);
            // Blanks have no quad but still move the pen below.
            if (g.right > g.left) {
                // The glyph's v1 goes with the bottom edge and its v0 with the top.
                out.push_back({x + g.left * size, baseline + g.bottom * size, x + g.right * size,
                               baseline + g.top * size, g.u0, g.v1, g.u1, g.v0});
            }
            x += advanceOf(font, text, i) * size;
        }
        baseline -= lineHeight;
    }
    bounds.min.y = top - blockHeight;
    return bounds;
}

}  // namespace rf

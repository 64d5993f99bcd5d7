/*
 * Holds the text model behind a revision counter: each setter compares first and bumps the
 * revision on a real difference, so repeating a value costs no new layout.
 */
#include "engine/ui/text_content.hpp"

#include "engine/core/fields.hpp"

namespace rf {

void TextContent::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void TextContent::setColor(const Color& color) {
    if (color == color_) return;
    color_ = color;
    changed();
}

void TextContent::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    changed();
}

void TextContent::setAlignment(HorizontalAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    changed();
}

void TextContent::describeText(FieldVisitor& fields) {
    field(fields, "text", text_);
    field(fields, "color", color_);
    field(fields, "fontSize", fontSize_);
    enumField(fields, "alignment", alignment_, kHorizontalAlignmentNames);
    // Counted even when the visitor only read, which may cost one needless layout but misses no
    // write.
    changed();  // the visitor may have written any of them
}

}  // namespace rf

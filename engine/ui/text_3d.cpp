/*
 * Holds the editable properties of a 3D text and a revision counter that tells whether they may
 * have changed. Setters return early on an equal value, so setting the same text each frame leaves
 * the revision alone.
 */
#include "engine/ui/text_3d.hpp"

#include "engine/core/fields.hpp"

namespace rf {

void Text3D::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++revision_;
}

void Text3D::setColor(const Color& color) {
    if (color == color_) return;
    color_ = color;
    ++revision_;
}

void Text3D::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    ++revision_;
}

void Text3D::setAlignment(HorizontalAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    ++revision_;
}

void Text3D::describe(FieldVisitor& fields) {
    field(fields, "text", text_);
    field(fields, "color", color_);
    field(fields, "fontSize", fontSize_);
    enumField(fields, "alignment", alignment_, kHorizontalAlignmentNames);
    // Raised without comparing, so a visit that changes nothing also counts as a change.
    ++revision_;  // the visitor may have written any of them
}

}  // namespace rf

#include "engine/ui/ui_text.hpp"

#include "engine/core/fields.hpp"

namespace rf {

void UiText::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++revision_;
}

void UiText::setColor(const Color& color) {
    if (color == color_) return;
    color_ = color;
    ++revision_;
}

void UiText::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    ++revision_;
}

void UiText::setAlignment(HorizontalAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    ++revision_;
}

void UiText::setVerticalAlignment(VerticalAlignment alignment) {
    if (alignment == verticalAlignment_) return;
    verticalAlignment_ = alignment;
    ++revision_;
}

void UiText::describe(FieldVisitor& fields) {
    field(fields, "text", text_);
    field(fields, "color", color_);
    field(fields, "fontSize", fontSize_);
    enumField(fields, "alignment", alignment_, kHorizontalAlignmentNames);
    enumField(fields, "verticalAlignment", verticalAlignment_, kVerticalAlignmentNames);
    ++revision_;  // the visitor may have written any of them
}

}  // namespace rf

/*
 * Passes a new vertical alignment on through changed(), skipping one already set, and describes
 * the inherited text fields before the alignment.
 */
#include "engine/ui/ui_text.hpp"

#include "engine/core/fields.hpp"

namespace rf {

void UiText::setVerticalAlignment(VerticalAlignment alignment) {
    if (alignment == verticalAlignment_) return;
    verticalAlignment_ = alignment;
    changed();
}

void UiText::describe(FieldVisitor& fields) {
    describeText(fields);
    enumField(fields, "verticalAlignment", verticalAlignment_, kVerticalAlignmentNames);
}

}  // namespace rf

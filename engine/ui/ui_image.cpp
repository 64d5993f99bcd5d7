/*
 * Binds the image's fields directly, with no change tracking of its own.
 */
#include "engine/ui/ui_image.hpp"

#include "engine/core/fields.hpp"

namespace rf {

void UiImage::describe(FieldVisitor& fields) {
    field(fields, "color", color);
    field(fields, "cornerRadius", cornerRadius);
    field(fields, "sprite", sprite);
}

}  // namespace rf

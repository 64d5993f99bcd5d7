/*
 * Passes a Vec2 through the visitor's Vec3 and copies x and y back.
 */
#include "engine/ui/ui_fields.hpp"

namespace rf {

void vec2Field(FieldVisitor& fields, std::string_view name, Vec2& value) {
    Vec3 wide{value.x, value.y, 0.0f};
    fields.visit(name, wide);
    value = {wide.x, wide.y};
}

}  // namespace rf

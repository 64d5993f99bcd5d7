#include "engine/model/camera.hpp"

#include "engine/core/fields.hpp"

namespace rf {

void Camera::describe(FieldVisitor& fields) {
    field(fields, "fieldOfView", fieldOfView, FieldRule::between(1, 179));
    field(fields, "nearClip", nearClip, FieldRule::above(0));
    field(fields, "farClip", farClip, FieldRule::above(0));
}

}  // namespace rf

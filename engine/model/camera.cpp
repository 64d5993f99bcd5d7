#include "engine/model/camera.hpp"

#include "engine/core/fields.hpp"

namespace rf {

void Camera::describe(FieldVisitor& fields) {
    field(fields, "fieldOfView", fieldOfView);
    field(fields, "nearClip", nearClip);
    field(fields, "farClip", farClip);
}

}  // namespace rf

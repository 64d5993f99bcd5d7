#include "engine/model/camera.hpp"

#include <charconv>
#include <string>

#include "engine/core/fields.hpp"

namespace rf {
namespace {

std::string shown(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

void Camera::describe(FieldVisitor& fields) {
    field(fields, "fieldOfView", fieldOfView, FieldRule::between(1, 179));
    field(fields, "nearClip", nearClip, FieldRule::above(0));
    field(fields, "farClip", farClip, FieldRule::above(0));
    // A lens whose far plane is not beyond its near one projects nothing.
    fields.visitConsistency([this]() -> std::string {
        if (farClip > nearClip) return "";
        return "farClip " + shown(farClip) + " must be beyond nearClip " + shown(nearClip);
    });
}

}  // namespace rf

#include "engine/model/camera.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/fields.hpp"
#include "engine/core/transform.hpp"

namespace rf {
namespace {

constexpr float kBehindDepth = 1e-4f;

std::string shown(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

// The renderer's perspective, by hand: view space is the eye's own frame (+z forward).
Vec3 Camera::worldToScreen(const Vec3& world, float width, float height) const {
    const Transform& eye = transform();
    const Vec3 view = eye.rotation().normalized().inverse() * (world - eye.position());
    const float focal = 1.0f / std::tan(fieldOfView * kDegToRad * 0.5f);
    const float aspect = height > 0.0f ? width / height : 1.0f;
    // A point at or behind the eye is divided by a sliver of depth instead: far off the picture,
    // on the side where it lies.
    const float depth = std::max(view.z, kBehindDepth);
    const float ndcX = focal / aspect * view.x / depth;
    const float ndcY = focal * view.y / depth;
    return {(ndcX + 1.0f) * 0.5f * width, (ndcY + 1.0f) * 0.5f * height, view.z};
}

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

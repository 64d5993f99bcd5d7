#pragma once
// A 4×4 matrix for the renderer, stored column by column as OpenGL reads it. Projections map the
// engine's left-handed view space (x right, y up, +z into the screen) to OpenGL's clip space.

#include <array>

#include "engine/core/math.hpp"

namespace rf {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 translation(const Vec3& t);
    static Mat4 rotation(const Quat& q);
    static Mat4 scaling(const Vec3& s);
    // Translation × rotation × scale: the placement of a transform.
    static Mat4 placement(const Vec3& position, const Quat& rotation, const Vec3& scale);
    // Vertical field of view in degrees; depth from nearClip (NDC −1) to farClip (NDC +1).
    static Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearClip, float farClip);
    // The view of an eye at `position` turned by `rotation` (its forward is +z).
    static Mat4 view(const Vec3& position, const Quat& rotation);

    [[nodiscard]] float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    [[nodiscard]] float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    [[nodiscard]] Vec3 transformPoint(const Vec3& p) const;
    [[nodiscard]] Vec3 transformDirection(const Vec3& d) const;
    // Homogeneous transform followed by the divide by w (clip space to NDC).
    [[nodiscard]] Vec3 project(const Vec3& p) const;
    [[nodiscard]] Mat4 inverse() const;
    [[nodiscard]] const float* data() const { return m.data(); }

    Mat4 operator*(const Mat4& o) const;
};

}  // namespace rf

/*
 * Builds, takes apart and blends rotations held as unit quaternions, and wraps angles in degrees.
 * Euler angles become a product of three axis turns and come back through entries of the matching
 * rotation matrix, so both directions depend on the same multiplication order. Results that could
 * drift from unit length are normalized before they are returned.
 */
#include "engine/core/math.hpp"

#include <algorithm>

namespace rf {

Quat Quat::angleAxis(float degrees, const Vec3& axis) {
    const Vec3 n = axis.normalized();
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(const Vec3& degrees) {
    const Quat qx = angleAxis(degrees.x, Vec3::right());
    const Quat qy = angleAxis(degrees.y, Vec3::up());
    const Quat qz = angleAxis(degrees.z, Vec3::forward());
    return (qy * qx * qz).normalized();
}

Quat Quat::normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f) return identity();
    return {x / len, y / len, z / len, w / len};
}

Vec3 Quat::eulerAngles() const {
    // R = Ry * Rx * Rz. Row 1 column 2 of R is -sin(pitch).
    const float m12 = 2.0f * (y * z - w * x);
    // Rounding can push the value just past 1, where asin would give NaN.
    const float sinPitch = std::clamp(-m12, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Both atan2 calls below take arguments scaled by cos(pitch), which vanishes near 90 degrees
    // up or down; past this threshold, about 89.7 degrees, they would mostly measure rounding
    // noise.
    if (std::abs(sinPitch) < 0.99999f) {
        const float m02 = 2.0f * (x * z + w * y);
        const float m22 = 1.0f - 2.0f * (x * x + y * y);
        const float m10 = 2.0f * (x * y + w * z);
        const float m11 = 1.0f - 2.0f * (x * x + z * z);
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Gimbal lock: put all of the remaining turn into yaw.
        const float m20 = 2.0f * (x * z - w * y);
        const float m00 = 1.0f - 2.0f * (y * y + z * z);
        yaw = std::atan2(-m20, m00);
    }
    return {wrapDegrees360(pitch * kRadToDeg), wrapDegrees360(yaw * kRadToDeg), wrapDegrees360(roll * kRadToDeg)};
}

Quat Quat::lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.normalized();
    if (f.lengthSquared() < 1e-12f) return identity();
    Vec3 r = cross(up, f);
    if (r.lengthSquared() < 1e-12f) {
        // Forward is parallel to up: pick any right axis perpendicular to forward.
        r = cross(std::abs(f.x) < 0.9f ? Vec3::right() : Vec3::forward(), f);
    }
    // The cross product's length is the sine of the angle between up and forward, so it is rarely
    // 1 already.
    r = r.normalized();
    const Vec3 u = cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times one component of the result, picked to be well away from
    // zero. Facing (0, 0, -1) gives a diagonal of -1, 1, -1 and trace -1, so the m11 branch runs
    // with s = 4 and yields y = 1, w = 0.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

float angleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the abs; the min keeps acos in its domain. The dot is
    // the cosine of half the angle, hence the doubling.
    const float d = std::min(std::abs(dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

Quat slerp(const Quat& a, const Quat& bIn, float t) {
    Quat b = bIn;
    float cosTheta = dot(a, b);
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // sinTheta nears zero here, so a normalized linear blend replaces the division.
    if (cosTheta > 0.9995f) {
        const Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return q.normalized();
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float wrapDegrees360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 after the addition, which must become 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

float wrapDegrees180(float degrees) {
    float d = wrapDegrees360(degrees);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

}  // namespace rf

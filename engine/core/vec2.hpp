/*
 * A plain pair of floats with value arithmetic: the binary operators return new vectors and the
 * compound ones are built on them. Inputs are taken as they come, except that normalized handles a
 * vector too short to have a direction.
 */
#pragma once
// A 2D vector: screen positions (pixels, origin bottom-left, y up), UI rectangles, and the bot's
// ground plane (x, z).

#include <cmath>

namespace rf {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 zero() { return {0, 0}; }
    static constexpr Vec2 one() { return {1, 1}; }

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // A zero s yields infinities or NaN, so callers rule it out first.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(const Vec2& o) { return *this = *this + o; }
    constexpr Vec2& operator-=(const Vec2& o) { return *this = *this - o; }
    // Compares exactly, so two results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] constexpr float lengthSquared() const { return x * x + y * y; }
    [[nodiscard]] Vec2 normalized() const {
        const float len = length();
        // (3, 4) has length 5 and gives (0.6, 0.8); a zero vector stays zero instead of becoming
        // NaN.
        return len > 1e-12f ? *this / len : Vec2{};
    }
};

constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }
constexpr float dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
// Component-wise product.
constexpr Vec2 scale(const Vec2& a, const Vec2& b) { return {a.x * b.x, a.y * b.y}; }
// t is not clamped: from 0 to 10, a t of 1.5 gives 15.
constexpr Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
inline float distance(const Vec2& a, const Vec2& b) { return (a - b).length(); }

}  // namespace rf

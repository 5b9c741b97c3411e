#pragma once

#include <cmath>
#include <cstdint>

#include "battle/sim/arctangent.h"

namespace brimvale {

// A battlefield position or displacement in pixels: x to the right, y downwards.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }

constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float lengthSquared(Vec2 v) { return v.x * v.x + v.y * v.y; }
// std::hypot as the C library computes it for finite input (glibc since 2.35: the sum of the squares in double,
// its square root rounded to float), without the call and its checks: the battle takes millions of lengths a
// second. Infinities and NaN go to the library, which gives an infinity precedence over a NaN.
inline float length(Vec2 v) {
    if (std::isfinite(v.x) && std::isfinite(v.y)) [[likely]] {
        const double x = v.x;
        const double y = v.y;
        return static_cast<float>(std::sqrt(x * x + y * y));
    }
    return std::hypot(v.x, v.y);
}
// The sum of the squares that length takes the root of: length(v) <= L whenever this is at most L * L.
constexpr double exactLengthSquared(Vec2 v) {
    const double x = v.x;
    const double y = v.y;
    return x * x + y * y;
}
inline float distance(Vec2 a, Vec2 b) { return length(a - b); }
inline bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Unit vector along v, or (0, 0) for vectors too short to have a trustworthy direction.
inline Vec2 normalize(Vec2 v) {
    const float len = length(v);
    if (len > 0.0001f) {
        return v / len;
    }
    return {0.0f, 0.0f};
}

// Eight-way facing: 0 up (-y), 1 up-right, 2 right, ... 6 left, 7 up-left.
inline std::uint32_t dir8(Vec2 v) {
    // Most vectors lie well inside one of the eight sectors, which comparisons tell; only those within a hair
    // of a sector's edge need the angle, so that they round as it does, and so do the zero vector, tiny ones
    // and NaN. The hair (1e-4 of the vector) is far wider than the rounding of the angle and of these tests.
    constexpr float kTan22_5 = 0.41421356f;
    constexpr float kMargin = 1.0e-4f;
    const float a = std::fabs(v.x);
    const float b = std::fabs(v.y);
    if (a + b >= 1.0e-30f) {
        const float margin = kMargin * (a + b);
        const float towardsVertical = kTan22_5 * b - a;    // > 0: within 22.5 degrees of up or down
        const float towardsHorizontal = kTan22_5 * a - b;  // > 0: within 22.5 degrees of left or right
        if (towardsVertical > margin) {
            return v.y < 0.0f ? 0u : 4u;
        }
        if (towardsHorizontal > margin) {
            return v.x > 0.0f ? 2u : 6u;
        }
        if (towardsVertical < -margin && towardsHorizontal < -margin) {
            if (v.x > 0.0f) {
                return v.y < 0.0f ? 1u : 3u;
            }
            return v.y < 0.0f ? 7u : 5u;
        }
    }
    const float octant = arctangent2(v.x, -v.y) / 0.7853982f;
    if (!std::isfinite(octant)) {
        return 4;  // a vector with a NaN faces down, like the zero vector, instead of converting NaN to int
    }
    const int index = static_cast<int>(std::round(octant));
    return static_cast<std::uint32_t>(((index % 8) + 8) % 8);
}

}  // namespace brimvale

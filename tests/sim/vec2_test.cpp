#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "battle/sim/vec2.h"
#include "tests/sim/scattered_bits.h"

namespace brimvale {
namespace {

// Bit for bit, NaN included (any NaN matches any NaN).
bool sameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Every recorded battle was played with the library's hypot; length must give its very bits.
TEST(Length, IsTheLibraryHypotBitForBit) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float big = std::numeric_limits<float>::max();
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    const Vec2 cases[] = {{0.0f, 0.0f},   {-0.0f, 0.0f},   {3.0f, 4.0f},    {-3.0f, -4.0f},  {1.0f, 1.0f},
                          {0.1f, 0.2f},   {big, big},      {big, 1.0f},     {tiny, tiny},    {tiny, 0.0f},
                          {1e-20f, 3e-21f}, {6144.0f, 0.5f}, {inf, 1.0f},   {1.0f, -inf},    {inf, nan},
                          {nan, -inf},    {nan, 2.0f},     {0.0f, nan}};
    for (const Vec2 v : cases) {
        EXPECT_TRUE(sameFloat(length(v), std::hypot(v.x, v.y))) << v.x << ", " << v.y;
    }
    // Scattered bit patterns of every exponent, and battlefield-sized offsets.
    testing::ScatteredBits bits(0x2545F491u);
    const auto next = [&bits] { return bits.next(); };
    int mismatches = 0;
    for (int i = 0; i < 200000; ++i) {
        const Vec2 any{std::bit_cast<float>(next()), std::bit_cast<float>(next())};
        const Vec2 near{static_cast<float>(next() % 2000000u) * 0.01f - 10000.0f,
                        static_cast<float>(next() % 2000000u) * 0.001f - 1000.0f};
        mismatches += sameFloat(length(any), std::hypot(any.x, any.y)) ? 0 : 1;
        mismatches += sameFloat(length(near), std::hypot(near.x, near.y)) ? 0 : 1;
    }
    EXPECT_EQ(mismatches, 0);
}

// The facing as every recorded battle computed it: the angle from up, in eighths of a turn, rounded.
std::uint32_t facingByAngle(Vec2 v) {
    const float octant = std::atan2(v.x, -v.y) / 0.7853982f;
    if (!std::isfinite(octant)) {
        return 4;
    }
    const int index = static_cast<int>(std::round(octant));
    return static_cast<std::uint32_t>(((index % 8) + 8) % 8);
}

// dir8 tells most sectors by comparisons; it must agree with the angle everywhere, on the sectors' edges above all.
TEST(Dir8, AgreesWithTheRoundedAngle) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    const Vec2 cases[] = {{0.0f, 0.0f}, {-0.0f, 0.0f},  {0.0f, -0.0f}, {-0.0f, -0.0f}, {-0.0f, 1.0f}, {-0.0f, -1.0f},
                          {1.0f, 0.0f}, {-1.0f, -0.0f}, {1.0f, 1.0f},  {-1.0f, 1.0f},  {inf, 1.0f},   {inf, inf},
                          {nan, 1.0f},  {1.0f, -inf},   {tiny, tiny},  {tiny, 0.0f},   {1e-31f, 3e-32f}};
    for (const Vec2 v : cases) {
        EXPECT_EQ(dir8(v), facingByAngle(v)) << v.x << ", " << v.y;
    }
    testing::ScatteredBits bits(0x9E3779B9u);
    const auto next = [&bits] { return bits.next(); };
    int mismatches = 0;
    for (int i = 0; i < 100000; ++i) {
        const Vec2 any{std::bit_cast<float>(next()), std::bit_cast<float>(next())};
        mismatches += dir8(any) == facingByAngle(any) ? 0 : 1;
        // Within a few millionths of a turn of an edge between sectors, at lengths from 1e-6 to 1e4.
        const int edge = static_cast<int>(next() % 8u);
        const double offset = (static_cast<double>(next() % 2001u) - 1000.0) * 1.0e-7;
        const double angle = (edge + 0.5) * 0.78539816339744831 + offset;
        const double size = std::pow(10.0, static_cast<double>(next() % 11u) - 6.0);
        const Vec2 nearEdge{static_cast<float>(size * std::sin(angle)), static_cast<float>(-size * std::cos(angle))};
        mismatches += dir8(nearEdge) == facingByAngle(nearEdge) ? 0 : 1;
        const Vec2 onBattlefield{static_cast<float>(next() % 20000u) * 0.1f - 1000.0f,
                                 static_cast<float>(next() % 20000u) * 0.1f - 1000.0f};
        mismatches += dir8(onBattlefield) == facingByAngle(onBattlefield) ? 0 : 1;
    }
    EXPECT_EQ(mismatches, 0);
}

// Movement counts a move as one sub-step by this sum instead of the rounded length: on and around the circle
// of radius 3, a sum of at most 9 must mean a length of at most 3.
TEST(ExactLengthSquared, AtMostLSquaredMeansLengthAtMostL) {
    int wrong = 0;
    int withinSum = 0;
    for (int i = 0; i < 20000; ++i) {
        const double angle = static_cast<double>(i) * (1.5707963267948966 / 20000.0);
        const float x0 = static_cast<float>(3.0 * std::cos(angle));
        const float y0 = static_cast<float>(3.0 * std::sin(angle));
        for (int ulps = -2; ulps <= 2; ++ulps) {
            const Vec2 v{x0, std::bit_cast<float>(std::bit_cast<std::int32_t>(y0) + ulps)};
            if (exactLengthSquared(v) <= 9.0) {
                ++withinSum;
                wrong += length(v) <= 3.0f ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(withinSum, 20000);
    EXPECT_EQ(exactLengthSquared({3.0f, 0.0f}), 9.0);
}

}  // namespace
}  // namespace brimvale

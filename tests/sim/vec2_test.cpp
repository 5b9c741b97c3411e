#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "battle/sim/vec2.h"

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
    std::uint32_t state = 0x2545F491u;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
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

}  // namespace
}  // namespace brimvale

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "battle/sim/arctangent.h"
#include "tests/sim/scattered_bits.h"

namespace brimvale {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
constexpr float kBig = std::numeric_limits<float>::max();

// Bit for bit, NaN included (any NaN matches any NaN).
bool sameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The pairs both tests below look at: the special values against each other, scattered bit patterns of every
// exponent, unit directions at many lengths (what the battle asks) and battlefield offsets.
template <typename Visit>
void forEachPair(Visit visit) {
    const float special[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -2.5f, kInf, -kInf, kNan, kTiny, -kTiny, kBig, -kBig};
    for (const float y : special) {
        for (const float x : special) {
            visit(y, x);
        }
    }
    constexpr double kSizes[] = {1e-4, 1e-3, 1e-2, 0.1, 1.0, 10.0, 100.0, 1e3, 1e4};
    testing::ScatteredBits bits(0x6A09E667u);
    const auto next = [&bits] { return bits.next(); };
    // Every draw is its own statement: the order in which a call's arguments are evaluated is the compiler's
    // choice (GCC and Clang differ), and the pairs must be the same wherever the test is built.
    for (int i = 0; i < 100000; ++i) {
        const float bitsY = std::bit_cast<float>(next());
        const float bitsX = std::bit_cast<float>(next());
        visit(bitsY, bitsX);
        // A point of the circle of radius size by the rational parametrisation: no library call, so the inputs
        // too are the same everywhere.
        const double t = static_cast<double>(next()) / 2147483648.0 - 1.0;
        const double magnitude = kSizes[next() % 9u];
        const double size = magnitude * ((next() & 1u) != 0 ? 1.0 : -1.0);
        visit(static_cast<float>(size * 2.0 * t / (1.0 + t * t)), static_cast<float>(size * (1.0 - t * t) / (1.0 + t * t)));
        const float offsetY = static_cast<float>(next() % 20000u) * 0.1f - 1000.0f;
        const float offsetX = static_cast<float>(next() % 20000u) * 0.1f - 1000.0f;
        visit(offsetY, offsetX);
    }
}

// Every recorded battle took its angles from the C library of an x86-64 machine; the arctangent must give its
// very bits there. Every 509th float for the one-argument form (all 2^32 were compared once).
TEST(Arctangent, IsTheX86LibraryBitForBit) {
#if defined(__x86_64__) && defined(__GLIBC__)
    int mismatches = 0;
    for (std::uint64_t u = 0; u <= 0xffffffffu; u += 509) {
        const float x = std::bit_cast<float>(static_cast<std::uint32_t>(u));
        mismatches += sameFloat(arctangent(x), std::atan(x)) ? 0 : 1;
    }
    forEachPair([&](float y, float x) { mismatches += sameFloat(arctangent2(y, x), std::atan2(y, x)) ? 0 : 1; });
    EXPECT_EQ(mismatches, 0);
#else
    GTEST_SKIP() << "the recorded battles were played with the C library of x86-64 Linux";
#endif
}

// The same bits on every machine: a digest of the results, the same wherever the test runs.
TEST(Arctangent, GivesTheSameBitsOnEveryMachine) {
    std::uint64_t digest = 14695981039346656037ull;
    forEachPair([&](float y, float x) {
        const float angle = arctangent2(y, x);
        digest = (digest ^ (std::isnan(angle) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(angle))) * 1099511628211ull;
    });
    EXPECT_EQ(digest, 16699821057418445602ull);
}

}  // namespace
}  // namespace brimvale

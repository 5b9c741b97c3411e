/*
 * Replaces the global operator new and delete so allocations can be counted in a flagged window.
 * It then plays two seeded battles for up to 240 s at 60 steps per second, and no single step may
 * allocate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"

// Counts heap allocations while `counting` is set; the battle step must make none.
namespace {
bool counting = false;
std::size_t allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    // malloc(0) may return null, so a zero-size request asks for 1 byte. That way a null result
    // always means failure and becomes std::bad_alloc, as operator new requires.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// The replacement pair allocates with malloc, so freeing with free matches it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
// The sized form is replaced too, so a delete that passes a size also frees with free.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace brimvale {
namespace {

TEST(StepAllocation, APlayedBattleStepsWithoutAllocating) {
    allocations = 0;
    counting = true;
    // A single probe allocation must count exactly once; otherwise the replacement is not in use
    // and a count of zero would prove nothing.
    void* probe = ::operator new(16);
    counting = false;
    ::operator delete(probe);
    ASSERT_EQ(allocations, 1u) << "the allocation counter does not see allocations";

    // The Battle is made once, before any counting, and reused with reset for each seed. The walk
    // direction turns slowly at i/600 rad per step. reportCameraView runs outside the counted
    // window, as a frame driver would between steps. kills > 0 checks that the run reached combat
    // rather than idling.
    auto battle = std::make_unique<Battle>();
    for (const std::uint32_t seed : {2u, 17u}) {
        battle->reset(seed, -1);
        reportCameraView(*battle);
        std::size_t stepsWithAllocation = 0;
        for (int i = 0; i < 60 * 240 && battle->outcome == Outcome::Running; ++i) {
            const float angle = static_cast<float>(i) / 600.0f;
            allocations = 0;
            counting = true;
            battle->step(1.0f / 60.0f, {std::cos(angle), std::sin(angle)}, false);
            counting = false;
            stepsWithAllocation += allocations > 0 ? 1 : 0;
            reportCameraView(*battle);
        }
        EXPECT_EQ(stepsWithAllocation, 0u) << "seed " << seed;
        EXPECT_GT(battle->kills, 0) << "seed " << seed;
    }
}

}  // namespace
}  // namespace brimvale

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "battle/sim/vec2.h"

namespace brimvale {

// Per-step spatial hash of the living enemies, used for separation steering.
// Two layers (0 ground, 1 flying) of 96 x 96 buckets, 64 px each.
inline constexpr int kCrowdBucketsPerSide = 96;
inline constexpr float kCrowdBucketSize = 64.0f;
inline constexpr int kCrowdBucketCount = 2 * kCrowdBucketsPerSide * kCrowdBucketsPerSide;
inline constexpr std::size_t kCrowdListCapacity = 180;

struct CrowdBucket {
    std::int32_t start = 0;
    std::int32_t count = 0;
    std::int32_t cursor = 0;
};

struct CrowdEntry {
    Vec2 position;
    float radius = 0.0f;
    std::int32_t id = 0;
    std::int32_t bucket = 0;
    std::uint64_t enemyIndex = 0;
};

struct CrowdGrid {
    std::vector<CrowdBucket> buckets;           // kCrowdBucketCount, allocated once
    std::vector<std::int32_t> occupiedBuckets;  // in order of first use this step
    std::vector<CrowdEntry> entries;            // one per living enemy, in enemy-list order
    std::vector<std::int32_t> order;            // entry indices grouped by bucket
    std::array<float, 2> maxRadius{};           // largest enemy radius per layer
    // What the steering reads of each entry, laid out in the order's slots, one array per field, so that a
    // bucket's entries are neighbours in memory. Derived from the entries; rebuilt with them.
    std::vector<float> slotX;
    std::vector<float> slotY;
    std::vector<float> slotRadius;
    std::vector<std::int32_t> slotId;
    std::vector<std::uint32_t> slotEnemy;

    CrowdGrid() : buckets(kCrowdBucketCount) {
        occupiedBuckets.reserve(kCrowdListCapacity);
        entries.reserve(kCrowdListCapacity);
        order.reserve(kCrowdListCapacity);
        for (std::vector<float>* slots : {&slotX, &slotY, &slotRadius}) {
            slots->reserve(kCrowdListCapacity);
        }
        slotId.reserve(kCrowdListCapacity);
        slotEnemy.reserve(kCrowdListCapacity);
    }

    // Empties the grid without giving back any capacity.
    void clear() {
        for (const std::int32_t index : occupiedBuckets) {
            buckets[static_cast<std::size_t>(index)].count = 0;
        }
        occupiedBuckets.clear();
        entries.clear();
        order.clear();
        slotX.clear();
        slotY.clear();
        slotRadius.clear();
        slotId.clear();
        slotEnemy.clear();
        maxRadius = {0.0f, 0.0f};
    }
};

}  // namespace brimvale

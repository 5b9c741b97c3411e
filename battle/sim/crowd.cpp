/*
 * Keeps enemies apart. Once per step, rebuildCrowd sorts the living enemies into square buckets on
 * two layers, ground and flying. crowdSteer then lets one enemy read the nearby buckets of its own
 * layer and bend its desired heading away from the neighbours it finds too close. The grid is a
 * counting sort: each bucket owns a run of slots in flat per-field arrays, so a bucket is read as
 * one contiguous block. Neighbour positions come from the snapshot taken at rebuild, while the
 * steering enemy uses its own live position. The smoothed push is kept in Enemy::steer between
 * steps.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/phases.h"

namespace brimvale {
namespace {

// Caps the buckets scanned at 11 x 11. If the reach covers more buckets than that, the scan stops
// early and the buckets visited last are left out.
constexpr int kMaxCandidateBuckets = 121;
constexpr int kMaxNeighbourSamples = 24;
constexpr std::uint32_t kMaxSamplesPerBucket = 8;
constexpr float kSeparationGap = 12.0f;

// Ground and flying enemies sit on separate layers, so they never push each other.
int crowdLayer(const Battle& battle, const Enemy& enemy) { return enemyType(battle, enemy.kind).flying ? 1 : 0; }

// The cast truncates toward zero, and the clamp folds anything off the map into the edge buckets:
// 130 gives 2, -10 gives 0 and 7000 gives 95.
int bucketCoord(float v) { return std::clamp(static_cast<int>(v / kCrowdBucketSize), 0, kCrowdBucketsPerSide - 1); }

// Indexes by layer first, then row, then column: layer 1, column 3, row 2 gives 3 + (96 + 2) * 96
// = 9411.
int bucketIndex(int layer, int bx, int by) { return bx + (layer * kCrowdBucketsPerSide + by) * kCrowdBucketsPerSide; }

// Returns zero when p lies inside the square. For p = (10, 10) and bucket (2, 0), the square
// starts at x 128, so dx = 118, dy = 0 and the result is 13924.
float squaredDistanceToBucket(Vec2 p, int bx, int by) {
    const float x0 = static_cast<float>(bx) * kCrowdBucketSize;
    const float y0 = static_cast<float>(by) * kCrowdBucketSize;
    const float dx = std::max({x0 - p.x, 0.0f, p.x - (x0 + kCrowdBucketSize)});
    const float dy = std::max({y0 - p.y, 0.0f, p.y - (y0 + kCrowdBucketSize)});
    return dx * dx + dy * dy;
}

// Two enemies on the very same point have no direction between them; the pair's ids pick one, and each
// takes an opposite sign so they part.
Vec2 coincidentPush(std::int32_t selfId, std::int32_t otherId) {
    static constexpr std::array<Vec2, 8> kDirections = {{{1.0f, 0.0f},
                                                         {0.707107f, 0.707107f},
                                                         {0.0f, 1.0f},
                                                         {-0.707107f, 0.707107f},
                                                         {-1.0f, 0.0f},
                                                         {-0.707107f, -0.707107f},
                                                         {0.0f, -1.0f},
                                                         {0.707107f, -0.707107f}}};
    // Unsigned, so the multiplications below wrap without overflow. Ordering the pair makes both
    // enemies compute the same index; the lower id takes the direction and the higher id takes its
    // negation.
    const std::uint32_t self = static_cast<std::uint32_t>(selfId);
    const std::uint32_t other = static_cast<std::uint32_t>(otherId);
    const std::uint32_t a = std::min(self, other);
    const std::uint32_t b = std::max(self, other);
    const std::uint32_t index = (((a * 0x3CA77u) ^ (b * 0x2AE3Du)) >> 16) & 7u;
    return self == a ? kDirections[index] : -kDirections[index];
}

}  // namespace

void rebuildCrowd(Battle& battle) {
    CrowdGrid& grid = battle.crowd;
    grid.clear();
    for (std::size_t k = 0; k < battle.enemies.size(); ++k) {
        const Enemy& enemy = battle.enemies[k];
        if (!isAlive(enemy)) {
            continue;
        }
        const int layer = crowdLayer(battle, enemy);
        const int bucket = bucketIndex(layer, bucketCoord(enemy.position.x), bucketCoord(enemy.position.y));
        CrowdBucket& cell = grid.buckets[static_cast<std::size_t>(bucket)];
        // Records each bucket the first time it is used this step, so starts are laid out in order
        // of first use and clear only has to reset these buckets.
        if (cell.count++ == 0) {
            grid.occupiedBuckets.push_back(bucket);
        }
        grid.entries.push_back(CrowdEntry{enemy.position, enemy.radius, enemy.id, bucket, k});
        // This per-layer maximum sets crowdSteer's reach.
        grid.maxRadius[static_cast<std::size_t>(layer)] =
            std::max(grid.maxRadius[static_cast<std::size_t>(layer)], enemy.radius);
    }
    // Prefix sums give each bucket the first slot of its run. With A and C in bucket 5 and B in
    // bucket 9, occupiedBuckets is [5, 9], bucket 5 starts at 0 and bucket 9 starts at 2.
    std::int32_t total = 0;
    for (const std::int32_t bucket : grid.occupiedBuckets) {
        CrowdBucket& cell = grid.buckets[static_cast<std::size_t>(bucket)];
        cell.start = total;
        cell.cursor = total;
        total += cell.count;
    }
    const std::size_t count = grid.entries.size();
    grid.order.resize(count);
    grid.slotX.resize(count);
    grid.slotY.resize(count);
    grid.slotRadius.resize(count);
    grid.slotId.resize(count);
    grid.slotEnemy.resize(count);
    // Each entry takes its bucket's next slot, so enemy-list order survives within a bucket. In
    // the example above, A lands in slot 0, B in slot 2 and C in slot 1, making order [0, 2, 1].
    for (std::size_t j = 0; j < count; ++j) {
        const CrowdEntry& entry = grid.entries[j];
        CrowdBucket& cell = grid.buckets[static_cast<std::size_t>(entry.bucket)];
        const auto slot = static_cast<std::size_t>(cell.cursor++);
        grid.order[slot] = static_cast<std::int32_t>(j);
        grid.slotX[slot] = entry.position.x;
        grid.slotY[slot] = entry.position.y;
        grid.slotRadius[slot] = entry.radius;
        grid.slotId[slot] = entry.id;
        grid.slotEnemy[slot] = static_cast<std::uint32_t>(entry.enemyIndex);
    }
}

Vec2 crowdSteer(Battle& battle, std::size_t enemyIndex, Vec2 desired, float dt) {
    Enemy& self = battle.enemies[enemyIndex];
    const CrowdGrid& grid = battle.crowd;
    // With fewer than two living enemies there is nothing to push against. The smoothed push is
    // dropped and desired is returned as given, without the normalizing done at the end.
    if (grid.entries.size() < 2) {
        self.steer = {};
        return desired;
    }
    const int layer = crowdLayer(battle, self);
    const Vec2 p = self.position;
    // This is the farthest centre that can still be too close. Any neighbour nearer than its own
    // spacing lies within it, because no radius on this layer exceeds maxRadius.
    const float reach = grid.maxRadius[static_cast<std::size_t>(layer)] + self.radius + kSeparationGap;
    const float reachSquared = reach * reach;
    const int bx0 = bucketCoord(p.x - reach);
    const int bx1 = bucketCoord(p.x + reach);
    const int by0 = bucketCoord(p.y - reach);
    const int by1 = bucketCoord(p.y + reach);

    struct Candidate {
        float distanceSquared;
        std::int32_t bucket;
    };
    std::array<Candidate, kMaxCandidateBuckets> candidates;
    int candidateCount = 0;
    for (int by = by0; by <= by1 && candidateCount < kMaxCandidateBuckets; ++by) {
        for (int bx = bx0; bx <= bx1 && candidateCount < kMaxCandidateBuckets; ++bx) {
            const int bucket = bucketIndex(layer, bx, by);
            if (grid.buckets[static_cast<std::size_t>(bucket)].count <= 0) {
                continue;
            }
            const float d2 = squaredDistanceToBucket(p, bx, by);
            if (d2 <= reachSquared) {
                candidates[static_cast<std::size_t>(candidateCount++)] = Candidate{d2, bucket};
            }
        }
    }
    // Nearest buckets come first, so the sample budget goes to them. Bucket index breaks ties,
    // which makes the order total.
    std::sort(candidates.begin(), candidates.begin() + candidateCount, [](const Candidate& a, const Candidate& b) {
        return a.distanceSquared != b.distanceSquared ? a.distanceSquared < b.distanceSquared : a.bucket < b.bucket;
    });

    // First the samples within their spacing, in sampling order, gathered without a branch (whether a sample
    // is near is a coin toss the processor cannot predict); then their pushes, added in that same order.
    std::array<std::uint32_t, kMaxNeighbourSamples> near;
    int nearCount = 0;
    int samples = 0;
    for (int c = 0; c < candidateCount && samples < kMaxNeighbourSamples; ++c) {
        const CrowdBucket& cell = grid.buckets[static_cast<std::size_t>(candidates[static_cast<std::size_t>(c)].bucket)];
        const std::uint32_t n = static_cast<std::uint32_t>(cell.count);
        const std::uint32_t k = std::min<std::uint32_t>(n, kMaxSamplesPerBucket);
        // n / k, at least 1: written so that the divisor is the constant (a shift), not k.
        const std::uint32_t stride = n >= kMaxSamplesPerBucket ? n / kMaxSamplesPerBucket : 1u;
        // The j-th sample is (offset + j * stride) % n; as stride * k <= n, each next one is the last plus the
        // stride, less n once it passes n.
        std::uint32_t position = (static_cast<std::uint32_t>(self.id) * 0x9E3779B1u) % n;
        for (std::uint32_t j = 0; j < k && samples < kMaxNeighbourSamples; ++j) {
            ++samples;
            const std::uint32_t slot = static_cast<std::uint32_t>(cell.start) + position;
            position += stride;
            position -= position >= n ? n : 0u;
            const Vec2 away = p - Vec2{grid.slotX[slot], grid.slotY[slot]};
            const float spacing = grid.slotRadius[slot] + self.radius + kSeparationGap;
            // nearCount never exceeds the samples taken before this one, so the write index stays
            // below 24.
            near[static_cast<std::size_t>(nearCount)] = slot;
            nearCount += lengthSquared(away) < spacing * spacing ? 1 : 0;
        }
    }

    // Skipped besides: itself and the dead (a sapper that burst this step).
    Vec2 push{};
    // The list holds the enemy's own slot and may hold enemies that died or entries beyond a
    // shrunken list; the checks below drop these.
    for (int i = 0; i < nearCount; ++i) {
        const std::size_t slot = near[static_cast<std::size_t>(i)];
        const std::size_t other = grid.slotEnemy[slot];
        if (other == enemyIndex || other >= battle.enemies.size() || !isAlive(battle.enemies[other])) {
            continue;
        }
        const Vec2 away = p - Vec2{grid.slotX[slot], grid.slotY[slot]};
        const float spacing = grid.slotRadius[slot] + self.radius + kSeparationGap;
        const float d2 = lengthSquared(away);
        if (d2 >= 0.0001f) {
            const float d = length(away);
            // Linear falloff along the unit direction: at spacing 40 and distance 10 the push
            // weighs 0.75, falling to 0 at the spacing.
            push += away * ((1.0f - d / spacing) / d);
        } else {
            push += coincidentPush(self.id, grid.slotId[slot]);
        }
    }

    const float pushLength = length(push);
    if (pushLength > 0.0001f) {
        // Short pushes are scaled by 0.7 and longer ones capped at length 0.65, switching at about
        // 0.93. A push of 0.5 becomes 0.35; a push of 2 becomes 0.65.
        push *= std::min(0.65f / pushLength, 0.7f);
    }
    // Smooths exponentially toward the new push. At dt = 1/60 the steer moves a fifth of the way;
    // from dt = 1/12 upward it jumps all the way.
    const float blend = std::min(12.0f * dt, 1.0f);
    self.steer += (push - self.steer) * blend;
    return normalize(self.steer + desired);
}

}  // namespace brimvale

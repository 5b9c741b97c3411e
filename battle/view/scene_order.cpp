#include "battle/view/scene_order.h"

#include <algorithm>

namespace brimvale {

void SceneOrder::add(float key, SceneEntryKind kind, std::int32_t index) {
    entries_.push_back(SceneEntry{key, static_cast<std::uint32_t>(entries_.size()), kind, index});
}

void SceneOrder::sort() {
    // std::stable_sort takes a temporary buffer on every call; the sequence number gives the same order
    // with an in-place sort.
    std::sort(entries_.begin(), entries_.end(), [](const SceneEntry& a, const SceneEntry& b) {
        return a.key < b.key || (a.key == b.key && a.sequence < b.sequence);
    });
}

float enemySortKey(float y, bool flying) { return flying ? y + kFlyingSortOffset : y; }

}  // namespace brimvale

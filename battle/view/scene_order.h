#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The depth order of the battle's standing figures: hero, enemies, the slain daemon, critters and buildings,
// drawn from the top of the battlefield down.
namespace brimvale {

enum class SceneEntryKind : std::uint8_t { Hero, Enemy, SlainDaemon, Critter, Building };

// Flying enemies sort this far below their feet, so they pass over what walks beside them.
inline constexpr float kFlyingSortOffset = 150.0f;

struct SceneEntry {
    float key = 0.0f;
    std::uint32_t sequence = 0;  // order of addition: breaks ties
    SceneEntryKind kind = SceneEntryKind::Hero;
    std::int32_t index = 0;  // into the enemies, critters or structures
};

// The list of one frame, reserved once for the most entries a battle can have, so filling it never
// allocates.
class SceneOrder {
public:
    void reserve(std::size_t entries) { entries_.reserve(entries); }
    void clear() { entries_.clear(); }
    void add(float key, SceneEntryKind kind, std::int32_t index);
    // Ascending by key; equal keys keep the order they were added in.
    void sort();

    const std::vector<SceneEntry>& entries() const { return entries_; }
    std::size_t capacity() const { return entries_.capacity(); }

private:
    std::vector<SceneEntry> entries_;
};

// The sort key of an enemy: its y, plus kFlyingSortOffset for flying types.
float enemySortKey(float y, bool flying);

}  // namespace brimvale

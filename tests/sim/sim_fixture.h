#pragma once

#include <cstddef>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/vec2.h"

namespace brimvale::testing {

// A fresh battle on a map with open ground around the start (no lakes near it, no blocks or buildings
// within eight cells), with the camera's view reported as the frame driver does and the reset's event
// cleared. Enemies are added by offset from the hero and addressed by index, never by a kept reference.
struct Arena {
    Battle battle;

    Arena() {
        battle.reset(4242, 2);
        reportCameraView(battle);
        battle.events.clear();
    }

    std::size_t add(EnemyId kind, Vec2 offset) {
        spawnEnemy(battle, kind, battle.heroPosition + offset, 1.0f, 1.0f);
        return battle.enemies.size() - 1;
    }

    Enemy& enemy(std::size_t index) { return battle.enemies[index]; }

    int countEvents(BattleEventType type) const {
        int count = 0;
        for (const BattleEvent& event : battle.events) {
            count += event.type == type ? 1 : 0;
        }
        return count;
    }
};

}  // namespace brimvale::testing

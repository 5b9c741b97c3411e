#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/sim/battle.h"
#include "battle/sim/vec2.h"

namespace brimvale {

// A drawn thing that moved farther than this (battlefield pixels) in one step was put somewhere else (an enemy
// brought back into play, a critter set ahead of the hero), not walked there: it is drawn where it is.
inline constexpr float kLargestDrawnStepMove = 64.0f;

// The battle advances in whole steps while frames come at any rate; a frame drawn between two steps places
// what moves (hero, enemies, missiles, critters, gems, the clock that bobs the gems) between where it was
// before the last step and where it is now, by the fraction of the next step that has already passed. Things
// are followed by their serial numbers: one that appeared is drawn where it is, one that is gone is not drawn.
class SceneMotion {
public:
    SceneMotion();

    // Right before a step: where everything is now is where the step starts from.
    void remember(const Battle& battle);
    // After a restart: nothing moves from anywhere, and the battle is drawn exactly as it is.
    void settle(const Battle& battle);
    // How much of the next step has passed, 0 to 1 (anything else is clamped; NaN is 0).
    void setFraction(float fraction);
    float fraction() const { return blend; }

    // The drawn places for the battle as it is now; call once per drawn frame before the queries below.
    void place(const Battle& battle);
    Vec2 hero() const { return drawnHero; }
    Vec2 enemy(std::size_t index) const { return drawnEnemies[index]; }
    Vec2 projectile(std::size_t index) const { return drawnProjectiles[index]; }
    Vec2 critter(std::size_t index) const { return drawnCritters[index]; }
    Vec2 gem(std::size_t index) const { return drawnGems[index]; }
    // The battle clock of the drawn moment, seconds.
    float clock() const { return drawnClock; }

private:
    struct Tracked {
        std::int32_t id = 0;
        Vec2 position;
    };
    template <typename Item>
    static void keep(const std::vector<Item>& items, std::vector<Tracked>& into);
    template <typename Item>
    void follow(const std::vector<Item>& items, const std::vector<Tracked>& before, std::vector<Vec2>& drawn) const;
    Vec2 between(Vec2 from, Vec2 to) const;

    float blend = 0.0f;
    Vec2 heroBefore;
    float clockBefore = 0.0f;
    std::vector<Tracked> enemiesBefore;
    std::vector<Tracked> projectilesBefore;
    std::vector<Tracked> crittersBefore;
    std::vector<Tracked> gemsBefore;

    Vec2 drawnHero;
    float drawnClock = 0.0f;
    std::vector<Vec2> drawnEnemies;
    std::vector<Vec2> drawnProjectiles;
    std::vector<Vec2> drawnCritters;
    std::vector<Vec2> drawnGems;
};

}  // namespace brimvale

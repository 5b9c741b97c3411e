/*
 * Gives each listed battle phase a body that does nothing, so a call to any of them leaves the
 * battle unchanged. The one phase with a return value, crowdSteer, hands back the desired
 * direction as it came in.
 */
#include "battle/sim/phases.h"

// Placeholders for phases not written yet; each is replaced by its real file.
namespace brimvale {

void updateEnemies(Battle&, float) {}
void resolveDeaths(Battle&) {}
void ageCorpses(Battle&, float) {}
void spawnWaves(Battle&, float) {}
void spawnElites(Battle&, float) {}
void updateProjectiles(Battle&, float) {}
void explode(Battle&, Vec2, float, float, bool, PassMode) {}
void spawnGem(Battle&, Vec2, std::int32_t, std::uint32_t, bool) {}
void collectGems(Battle&, float) {}
void addPickup(Battle&, Vec2, PickupKind) {}
void collectPickups(Battle&) {}
void buildCritterSpots(Battle&) {}
void topUpCritters(Battle&) {}
void relocateCritters(Battle&) {}
void wanderCritters(Battle&, float) {}
void killCritter(Battle&, const Critter&) {}
void ageCarcasses(Battle&, float) {}
void rebuildCrowd(Battle&) {}
// Returning `desired` as it is means the enemy walks straight along the direction it wants, with
// no adjustment for the crowd around it.
Vec2 crowdSteer(Battle&, std::size_t, Vec2 desired, float) { return desired; }
void relocateFarEnemies(Battle&, float) {}

}  // namespace brimvale

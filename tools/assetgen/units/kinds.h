#pragma once

#include "tools/assetgen/units/rig.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen::units {

// How one figure is dressed: its team colour (0 to 7) and whether it is an elite.
struct Look {
    int team = 6;
    bool elite = false;
};

// The drawing of one kind of unit: its frame side, its dying rows (0: no dying sheet) and the models of its
// alive rows (9) and dying rows.
struct KindArt {
    std::string id;
    int frame = 64;
    int deathRows = 5;
    bool hasElite = false;
    std::function<Model(int row, const Look& look)> alive;
    std::function<Model(int row, int rows, const Look& look)> death;
};

KindArt footmanArt();
KindArt peonArt();
KindArt gruntArt();
KindArt ogreArt();
KindArt trollAxethrowerArt();
KindArt goblinSapperArt();
KindArt catapultArt();
KindArt deathKnightArt();
KindArt dragonArt();
KindArt skeletonArt();
KindArt daemonArt();
KindArt raiderArt();
KindArt necrolyteArt();
KindArt spearmanArt();
KindArt warlockArt();
KindArt fireElementalArt();

// Critters: one row, alive and dead.
KindArt sheepArt();
KindArt boarArt();
KindArt sealArt();

// The enemy kinds in their id order (peon 0 to fire-elemental 14).
std::vector<KindArt> enemyKinds();

} // namespace assetgen::units

#include "tools/assetgen/units/kinds.h"
namespace assetgen::units {
#define STUB(fn, name, f) KindArt fn() { KindArt k = footmanArt(); k.id = name; k.frame = f; return k; }
STUB(peonArt, "peon", 64)
STUB(gruntArt, "grunt", 64)
STUB(ogreArt, "ogre", 80)
STUB(trollAxethrowerArt, "troll-axethrower", 64)
STUB(goblinSapperArt, "goblin-sapper", 64)
STUB(catapultArt, "catapult", 96)
STUB(deathKnightArt, "death-knight", 96)
STUB(dragonArt, "dragon", 128)
STUB(skeletonArt, "skeleton", 64)
STUB(daemonArt, "daemon", 128)
STUB(raiderArt, "raider", 96)
STUB(necrolyteArt, "necrolyte", 80)
STUB(spearmanArt, "spearman", 80)
STUB(warlockArt, "warlock", 80)
STUB(fireElementalArt, "fire-elemental", 96)
STUB(sheepArt, "sheep", 64)
STUB(boarArt, "boar", 64)
STUB(sealArt, "seal", 64)
}

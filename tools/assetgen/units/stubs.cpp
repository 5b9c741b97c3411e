/*
 * Gives each listed kind placeholder art: a copy of the footman's art with only its id and frame
 * size replaced.
 */
#include "tools/assetgen/units/kinds.h"
namespace assetgen::units {
#define STUB(fn, name, f) KindArt fn() { KindArt k = footmanArt(); k.id = name; k.frame = f; return k; }
STUB(catapultArt, "catapult", 96)
STUB(dragonArt, "dragon", 128)
STUB(daemonArt, "daemon", 128)
STUB(fireElementalArt, "fire-elemental", 96)
STUB(sheepArt, "sheep", 64)
STUB(boarArt, "boar", 64)
STUB(sealArt, "seal", 64)
}

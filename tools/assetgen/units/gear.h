#pragma once

#include "tools/assetgen/units/rig.h"

namespace assetgen::units {

// Weapons, armour and faces that several kinds share. Directions are in model space.

// The direction a blade's edge leads in while the weapon swings from high to low pitch.
Vec3 edgeDirection(double weaponPitch, double out);

void addAxe(Model& model, Vec3 hand, Vec3 haftDir, Vec3 edgeDir, double haft, double blade, Rgba wood, Rgba metal,
    bool doubleBit = false);
void addSword(Model& model, Vec3 hand, Vec3 dir, double length, Rgba blade, Rgba hilt);
void addClub(Model& model, Vec3 hand, Vec3 dir, double length, double headRadius, Rgba wood, bool spiked);
void addPick(Model& model, Vec3 hand, Vec3 dir, Vec3 edgeDir, double haft, Rgba wood, Rgba metal);
void addSpear(Model& model, Vec3 hand, Vec3 dir, double back, double front, Rgba wood, Rgba metal);
void addStaff(Model& model, Vec3 hand, Vec3 dir, double below, double above, Rgba wood);
// A round shield on the left forearm, its face towards `facing`.
void addShield(Model& model, Vec3 centre, Vec3 facing, double radius, Rgba face, Rgba rim, Rgba boss);

void addEyes(Model& model, Vec3 head, double radius, Rgba color, double spacing = 0.38, double height = 0.12);
void addTusks(Model& model, Vec3 head, double radius, Rgba color);
void addPointedEars(Model& model, Vec3 head, double radius, Rgba color, double size = 1.0);
void addHorns(Model& model, Vec3 head, double radius, Rgba color, double size = 1.0);
void addShoulderPads(Model& model, Vec3 right, Vec3 left, double radius, Rgba color, bool spiked, Rgba spike);
void addSpike(Model& model, Vec3 base, Vec3 dir, double length, double radius, Rgba color);

} // namespace assetgen::units

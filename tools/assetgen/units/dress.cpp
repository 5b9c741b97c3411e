/*
 * Shared helpers for upright figures: a generic dying sequence and extra kit placed on a
 * humanoid's joints. fallingDeath calls a FigureBuilder for a pose that depends on death progress,
 * tips it over and lays a pool of remains under it. The add functions append parts relative to
 * Joints and the torso matrix, so they must run after the humanoid has been built and its joints
 * returned.
 */
#include "tools/assetgen/units/dress.h"

#include "tools/assetgen/units/gear.h"
#include "tools/assetgen/units/palette.h"

#include <algorithm>
#include <cmath>

namespace assetgen::units {

Model fallingDeath(const FigureBuilder& build, int row, int rows, double scale, Remains remains) {
    // As t grows, both arms rise and the lean goes back. The fall amount starts at 0.15 and
    // reaches 1 at t ≈ 0.89, since (1 - 0.15) / 0.95 ≈ 0.89.
    const double t = deathProgress(row, rows);
    Pose pose;
    pose.right = {0.6 + 0.7 * t, 0.5 + 0.6 * t, 0.3};
    pose.left = {0.6 + 0.5 * t, 0.5 + 0.7 * t, 0.5};
    pose.lean = -0.35 * t;
    Model model = build(pose);
    fallBackwards(model, std::min(1.0, 0.15 + 0.95 * t), 6.0 * scale);
    Model result;
    // Remains appear only after t = 0.45, and grow goes from 0 to 1 over the rest of the range.
    // For example, t = 0.725 gives grow = 0.5, so a blood pool of (8.5, 5.25) * scale.
    if (t > 0.45) {
        const double grow = std::min(1.0, (t - 0.45) / 0.55);
        switch (remains) {
        case Remains::Blood:
            // Blood starts at 5 by 3 and grows from there. Bones and ash start at zero size.
            result.groundEllipse({0.0, -9.0 * scale, 0.0}, (5.0 + 7.0 * grow) * scale, (3.0 + 4.5 * grow) * scale,
                tone::kBlood);
            break;
        case Remains::Bones:
            result.groundEllipse({0.0, -9.0 * scale, 0.0}, 9.0 * scale * grow, 5.0 * scale * grow, rgb(60, 54, 44, 0.35));
            break;
        case Remains::Ash:
            result.groundEllipse({0.0, -8.0 * scale, 0.0}, 10.0 * scale * grow, 6.0 * scale * grow, rgb(30, 26, 24, 0.6));
            break;
        }
    }
    // The remains go in first and the fallen figure is appended after them.
    result.append(model);
    return result;
}

void addLoincloth(Model& model, const Joints& j, double width, double length, Rgba color, double sway) {
    // Two flaps, front and back, along torso y. down tilts each flap outward by 0.25 and sway
    // bends it back. At sway 0.25 both flaps hang straight down.
    for (double side : {1.0, -1.0}) {
        const Vec3 top = j.pelvis + j.torso * Vec3{0.0, side * 2.6, 0.6};
        const Vec3 down = normalized(Vec3{0.0, side * 0.25 - sway * side, -1.0});
        const Vec3 across{width, 0.0, 0.0};
        model.polygon({top - across, top + across, top + across * 0.8 + down * length, top - across * 0.8 + down * length},
            color, side > 0 ? 0.5 : -0.5);
    }
    // A darker belt band across the pelvis, turned with the torso.
    model.ellipsoid(j.pelvis + j.torso * Vec3{0.0, 0.0, 0.9}, {width + 1.4, 3.0, 1.2}, darken(color, 0.15), j.torso, 0.2);
}

void addHeadband(Model& model, const Joints& j, Rgba color) {
    const double r = j.headRadius;
    model.ellipsoid(j.head + Vec3{0.0, 0.0, r * 0.35}, {r * 1.04, r * 1.04, r * 0.3}, color, {}, 0.05);
    // A trailing tail from the back of the band, tapering from 0.22r to 0.12r.
    model.limb(j.head + Vec3{0.0, -r, r * 0.35}, j.head + Vec3{r * 0.5, -r * 1.9, -r * 0.2}, r * 0.22, r * 0.12, color, -0.1);
}

void addEliteArmour(Model& model, const Joints& j, Rgba trim, double size) {
    const Rgba plate = tone::kDarkSteel;
    // The chest plate and trim are scaled by size, and the trim is placed on the front of the
    // torso.
    model.ellipsoid(j.chest + j.torso * Vec3{0.0, 0.5, 0.3}, Vec3{4.9, 3.6, 3.6} * size, plate, j.torso, 0.3);
    model.ellipsoid(j.chest + j.torso * Vec3{0.0, 2.8 * size, -0.4}, Vec3{2.2, 0.6, 1.8} * size, trim, j.torso, 0.4);
    addShoulderPads(model, j.shoulder[0], j.shoulder[1], 2.6 * size, plate, true, tone::kBone);
    const double r = j.headRadius;
    model.ellipsoid(j.head + Vec3{0.0, -0.3, r * 0.3}, {r * 1.1, r * 1.1, r * 0.85}, plate, {}, 0.1);
    model.limb(j.head + Vec3{0.0, r * 1.05, r * 0.6}, j.head + Vec3{0.0, r * 1.15, -r * 0.3}, 0.5, 0.4, plate, 0.2);
    addHorns(model, j.head, r, tone::kBone, 1.2);
    addEyes(model, j.head, r, rgb(255, 70, 40), 0.4, 0.0);
    for (double side : {-1.0, 1.0}) {
        // A translucent glow sits beyond each eye, so the red reads at sprite size.
        model.glow(j.head + Vec3{side * r * 0.36, r * 0.9, 0.0}, r * 0.55, rgb(255, 60, 30, 0.75));
    }
}

void addOrcFace(Model& model, const Joints& j, Rgba skin, Rgba eyes, double earSize) {
    const double r = j.headRadius;
    // A jaw below the head centre and a darker brow above the eyes, both sized from the head
    // radius.
    model.ellipsoid(j.head + Vec3{0.0, r * 0.45, -r * 0.45}, {r * 0.72, r * 0.6, r * 0.45}, skin, {}, 0.05);
    model.ellipsoid(j.head + Vec3{0.0, r * 0.62, r * 0.25}, {r * 0.75, r * 0.35, r * 0.2}, darken(skin, 0.2), {}, 0.1);
    addEyes(model, j.head, r, eyes, 0.36, 0.05);
    addTusks(model, j.head, r, tone::kTusk);
    addPointedEars(model, j.head, r, skin, earSize);
}

} // namespace assetgen::units

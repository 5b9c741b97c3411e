/*
 * Builders for weapons, shields and head or shoulder parts, each appending primitives to a Model.
 * Each takes an anchor point, such as a hand, head or shoulder, plus direction vectors. Where a
 * full orientation is needed, it builds a local frame from cross products with the vertical.
 * Clubs, shoulder pads and other callers share addSpike for tapered points.
 */
#include "tools/assetgen/units/gear.h"

#include <cmath>

namespace assetgen::units {

Vec3 edgeDirection(double weaponPitch, double out) {
    // A unit chord from the current swing direction toward the one 0.4 rad lower in pitch. It lies
    // roughly along the swing arc, which is where a cutting edge should face.
    return normalized(swingDirection(weaponPitch - 0.4, out) - swingDirection(weaponPitch, out));
}

void addAxe(Model& model, Vec3 hand, Vec3 haftDir, Vec3 edgeDir, double haft, double blade, Rgba wood, Rgba metal,
    bool doubleBit) {
    // The haft extends 15% of its length below the hand and 85% above it.
    const Vec3 butt = hand - haftDir * (haft * 0.15);
    const Vec3 top = hand + haftDir * (haft * 0.85);
    model.limb(butt, top, 0.75, 0.7, wood, 0.1);
    const Vec3 across = normalized(edgeDir);
    // A five-point blade outline in the plane of the haft and `side`, rooted 0.35 of the blade
    // length below the haft top.
    auto bit = [&](Vec3 side) {
        const Vec3 root = top - haftDir * (blade * 0.35);
        model.polygon({root + haftDir * (blade * 0.2), root + side * (blade * 0.9) + haftDir * (blade * 0.75),
                          root + side * (blade * 1.15) + haftDir * (blade * 0.05),
                          root + side * (blade * 0.9) - haftDir * (blade * 0.65), root - haftDir * (blade * 0.2)},
            metal, 0.2);
    };
    bit(across);
    if (doubleBit) {
        // A double bit mirrors the same outline to the other side.
        bit(across * -1.0);
    }
}

void addSword(Model& model, Vec3 hand, Vec3 dir, double length, Rgba blade, Rgba hilt) {
    // cross(dir, z) vanishes when dir is vertical. The tiny z term keeps the vector nonzero there,
    // and the guard then lies along z.
    const Vec3 guardAxis = normalized(cross(dir, Vec3{0.0, 0.0, 1.0}) + Vec3{0.0, 0.0, 0.001});
    model.limb(hand - dir * 1.8, hand + dir * 0.6, 0.6, 0.6, hilt, 0.1);
    model.limb(hand + dir * 1.0 - guardAxis * 2.2, hand + dir * 1.0 + guardAxis * 2.2, 0.6, 0.6, hilt, 0.15);
    // The blade tapers from 1.05 to 0.35, starting just past the guard at 1.2.
    model.limb(hand + dir * 1.2, hand + dir * length, 1.05, 0.35, blade, 0.2);
}

void addClub(Model& model, Vec3 hand, Vec3 dir, double length, double headRadius, Rgba wood, bool spiked) {
    const Vec3 top = hand + dir * length;
    model.limb(hand - dir * 1.5, top, 0.8, headRadius, wood, 0.1);
    if (spiked) {
        // The same nudge, this time in x. other completes a frame perpendicular to dir.
        const Vec3 side = normalized(cross(dir, Vec3{0.0, 0.0, 1.0}) + Vec3{0.001, 0.0, 0.0});
        const Vec3 other = normalized(cross(dir, side));
        for (int i = 0; i < 4; ++i) {
            // i = 0 to 3 gives +side, +other, -side and -other: four spikes around the club head.
            const Vec3 out = (i % 2 == 0 ? side : other) * (i < 2 ? 1.0 : -1.0);
            addSpike(model, top - dir * (headRadius * 0.6) + out * headRadius, out, headRadius * 0.8, 0.55,
                rgb(210, 206, 196));
        }
    }
}

void addPick(Model& model, Vec3 hand, Vec3 dir, Vec3 edgeDir, double haft, Rgba wood, Rgba metal) {
    const Vec3 top = hand + dir * (haft * 0.85);
    model.limb(hand - dir * (haft * 0.15), top, 0.65, 0.6, wood, 0.1);
    const Vec3 across = normalized(edgeDir);
    // The pick head crosses the haft top, reaching 4.2 on the edge side and 3.2 behind, with the
    // point angled down the haft.
    model.limb(top - across * 3.2 + dir * 0.4, top + across * 4.2 - dir * 1.2, 0.9, 0.3, metal, 0.2);
}

void addSpear(Model& model, Vec3 hand, Vec3 dir, double back, double front, Rgba wood, Rgba metal) {
    const Vec3 tip = hand + dir * front;
    model.limb(hand - dir * back, tip, 0.55, 0.5, wood, 0.1);
    // The spearhead overlaps the shaft by 0.5 and reaches 3.6 past the tip.
    model.limb(tip - dir * 0.5, tip + dir * 3.6, 1.1, 0.2, metal, 0.15);
}

void addStaff(Model& model, Vec3 hand, Vec3 dir, double below, double above, Rgba wood) {
    model.limb(hand - dir * below, hand + dir * above, 0.7, 0.8, wood, 0.1);
}

void addShield(Model& model, Vec3 centre, Vec3 facing, double radius, Rgba face, Rgba rim, Rgba boss) {
    // Orientation: the shield's thin axis (y) along `facing`.
    const Vec3 f = normalized(facing);
    // The same vertical-cross trick as the sword guard. side, f and up form the shield's axes,
    // with the 0.8-deep axis along facing.
    const Vec3 side = normalized(cross(f, Vec3{0.0, 0.0, 1.0}) + Vec3{0.0001, 0.0, 0.0});
    const Vec3 up = normalized(cross(side, f));
    const Mat3 axes{side, f, up};
    // Rim, face and boss are stacked 0, 0.35 and 0.9 along the facing, so the face and boss sit in
    // front of the rim.
    model.ellipsoid(centre, {radius, 0.8, radius}, rim, axes, 0.3);
    model.ellipsoid(centre + f * 0.35, {radius * 0.78, 0.6, radius * 0.78}, face, axes, 0.35);
    model.ball(centre + f * 0.9, radius * 0.22, boss, 0.4);
}

void addEyes(Model& model, Vec3 head, double radius, Rgba color, double spacing, double height) {
    for (double side : {-1.0, 1.0}) {
        // Each eye sits on the head surface at 0.92 radius, in the mostly forward direction
        // (±spacing, 0.86, height).
        const Vec3 at = head + normalized(Vec3{side * spacing, 0.86, height}) * (radius * 0.92);
        model.ball(at, radius * 0.17, color, 0.02);
        // parts.back() is the ball just added. Eyes are drawn without outline or shading so they
        // stay solid dots.
        model.parts.back().outlined = false;
        model.parts.back().shaded = false;
    }
}

void addTusks(Model& model, Vec3 head, double radius, Rgba color) {
    for (double side : {-1.0, 1.0}) {
        // Tusks start low on the face and point forward and up, tapering from 0.16r to 0.05r.
        const Vec3 root = head + Vec3{side * radius * 0.38, radius * 0.8, -radius * 0.45};
        model.limb(root, root + Vec3{side * radius * 0.1, radius * 0.2, radius * 0.45}, radius * 0.16, radius * 0.05,
            color, 0.05);
    }
}

void addPointedEars(Model& model, Vec3 head, double radius, Rgba color, double size) {
    for (double side : {-1.0, 1.0}) {
        const Vec3 root = head + Vec3{side * radius * 0.88, -radius * 0.05, radius * 0.05};
        // size stretches only the outer tip of the ear, outward and upward. The two inner points
        // stay fixed on the head.
        model.polygon({root + Vec3{0.0, radius * 0.25, radius * 0.25}, root + Vec3{side * radius * 0.9 * size, -radius * 0.3, radius * 0.35 * size},
                          root + Vec3{0.0, -radius * 0.2, -radius * 0.2}},
            color);
    }
}

void addHorns(Model& model, Vec3 head, double radius, Rgba color, double size) {
    for (double side : {-1.0, 1.0}) {
        const Vec3 root = head + Vec3{side * radius * 0.6, 0.0, radius * 0.6};
        const Vec3 mid = root + Vec3{side * radius * 0.7 * size, -radius * 0.1, radius * 0.45 * size};
        // Each horn has two segments: outward and up to mid, then a thinner tip bending forward
        // and up.
        model.limb(root, mid, radius * 0.28, radius * 0.18, color, 0.1);
        model.limb(mid, mid + Vec3{side * radius * 0.15 * size, radius * 0.2, radius * 0.7 * size}, radius * 0.18,
            radius * 0.04, color, 0.1);
    }
}

void addShoulderPads(Model& model, Vec3 right, Vec3 left, double radius, Rgba color, bool spiked, Rgba spike) {
    for (int side = 0; side < 2; ++side) {
        // Side 0 is the right shoulder and side 1 the left. Pads are raised 0.35 of their radius
        // above the joint.
        const Vec3 at = (side == 0 ? right : left) + Vec3{0.0, 0.0, radius * 0.35};
        model.ellipsoid(at, {radius, radius * 0.95, radius * 0.75}, color, {}, 0.3);
        if (spiked) {
            const double sign = side == 0 ? 1.0 : -1.0;
            addSpike(model, at + Vec3{sign * radius * 0.3, 0.0, radius * 0.55}, normalized(Vec3{sign * 0.5, 0.0, 1.0}),
                radius * 1.2, radius * 0.32, spike);
        }
    }
}

void addSpike(Model& model, Vec3 base, Vec3 dir, double length, double radius, Rgba color) {
    // Every spike tapers to 0.08, whatever its base radius.
    model.limb(base, base + dir * length, radius, 0.08, color, 0.35);
}

} // namespace assetgen::units

// The dead and their masters: skeleton, necrolyte and warlock.
#include "tools/assetgen/units/dress.h"
#include "tools/assetgen/units/gear.h"
#include "tools/assetgen/units/palette.h"

#include <algorithm>
#include <cmath>

namespace assetgen::units {

namespace {

// ---- skeleton ----

Model skeletonFigure(const Pose& pose, const Look& look, double weaponPitch) {
    // Every limb, hand and foot shares the bone tone and thin radii. Only the torso is dark, so
    // the ribs drawn over it read against a hollow.
    Body body;
    body.skin = tone::kBone;
    body.arms = tone::kBone;
    body.legs = tone::kBone;
    body.feet = tone::kBone;
    body.torso = rgb(58, 50, 44);
    body.legRadius = 1.0;
    body.armRadius = 0.9;
    body.handRadius = 1.1;
    body.waist = {1.2, 1.2, 3.0};
    body.chest = {3.4, 2.4, 3.6};
    body.foot = {1.2, 2.0, 0.9};
    body.headRadius = 3.5;
    body.hunch = 0.2;
    Model model;
    const Joints j = addHumanoid(model, body, pose);
    // Ribs around a dark hollow chest, pelvis bone, skull with empty sockets and a jaw.
    for (int k = 0; k < 4; ++k) {
        // Four ribs step down from 1.0 to -2.9, in steps of 1.3, in the torso's frame, so they
        // follow its lean and twist. Each pair meets at a front point 2.5 forward.
        const double z = 1.0 - k * 1.3;
        const Vec3 front = j.chest + j.torso * Vec3{0.0, 2.5, z};
        for (double side : {-1.0, 1.0}) {
            // Each side starts 0.4 higher than where it meets the front, which slants the ribs
            // downward. The positive depth bias keeps them painted over the dark torso.
            model.limb(j.chest + j.torso * Vec3{side * 3.4, 0.0, z + 0.4}, front, 0.55, 0.45, tone::kBone, 0.3);
        }
    }
    // The spine runs from pelvis to neck with a negative bias, so it is painted behind the ribs
    // and pelvis rather than across them.
    model.limb(j.pelvis, j.neck, 0.8, 0.8, tone::kBone, -0.4);
    model.ellipsoid(j.pelvis + Vec3{0.0, 0.0, 0.3}, {2.8, 1.8, 1.3}, tone::kBone, j.torso, 0.1);
    const double r = j.headRadius;
    addEyes(model, j.head, r, rgb(20, 14, 12), 0.38, 0.12);
    // These two lines edit whatever two parts are last in the list, here the eyes that addEyes
    // just added, and make them round sockets of 0.26 of the head radius. They must stay directly
    // after that call.
    model.parts[model.parts.size() - 1].radii = Vec3{1.0, 1.0, 1.0} * (r * 0.26);
    model.parts[model.parts.size() - 2].radii = Vec3{1.0, 1.0, 1.0} * (r * 0.26);
    model.ellipsoid(j.head + Vec3{0.0, r * 0.45, -r * 0.75}, {r * 0.6, r * 0.5, r * 0.35}, tone::kBone, {}, 0.05);
    for (double side : {-1.0, 1.0}) {
        // One glow per socket, 0.36 r to each side and 0.9 r forward of the head centre.
        model.glow(j.head + Vec3{side * r * 0.36, r * 0.9, r * 0.1}, r * 0.35, rgb(120, 220, 255, 0.6));
    }
    // Team rag and a battered round shield; a notched, rusty sword.
    addLoincloth(model, j, 2.8, 5.5, teamCloth(look.team), pose.walking ? 0.35 * std::sin(pose.walkPhase) : 0.0);
    // A team sash runs from shoulder[0] across the body to the left side of the pelvis (x -2.4 in
    // the torso frame).
    model.limb(j.shoulder[0], j.pelvis + j.torso * Vec3{-2.4, 0.0, 1.5}, 1.0, 0.9, teamCloth(look.team), 0.35);
    // A tattered team cape hanging from the shoulders.
    const Vec3 nape = j.neck + Vec3{0.0, -2.2, -0.6};
    // The cape's corner offsets are plain model space, not turned by j.torso, so it hangs straight
    // back from the nape. The ragged hem drops to 9 below the nape, and the -0.8 bias paints the
    // cape behind the body.
    model.polygon({nape + Vec3{-3.6, 0.0, 0.0}, nape + Vec3{3.6, 0.0, 0.0}, nape + Vec3{4.2, -2.0, -8.0}, nape + Vec3{1.5, -2.0, -6.5},
                      nape + Vec3{0.0, -2.2, -9.0}, nape + Vec3{-1.8, -2.0, -6.8}, nape + Vec3{-4.2, -2.0, -8.0}},
        darken(teamCloth(look.team), 0.1), -0.8);
    // The blade swings by weaponPitch with a small outward angle. It is then turned by the same
    // twist as the torso, so it follows the strike.
    const Vec3 dir = rotationZ(pose.twist) * swingDirection(weaponPitch, 0.1);
    addSword(model, j.hand[0], dir, 11.0, rgb(164, 150, 136), tone::kDarkLeather);
    const Vec3 shieldFacing = rotationZ(pose.twist) * normalized(Vec3{-0.5, 1.0, 0.1});
    // The shield sits 60% of the way from elbow[1] to hand[1], pushed 0.8 along its own facing.
    // That facing points forward and to the left with a slight upward tilt.
    addShield(model, lerp(j.elbow[1], j.hand[1], 0.6) + shieldFacing * 0.8, shieldFacing, 4.6, teamCloth(look.team),
        tone::kDarkWood, tone::kIron);
    // Scaling comes last, so every part, sword and shield included, grows by 10% about the feet.
    model.scaleAll(1.1);
    return model;
}

Model skeletonAlive(int row, const Look& look) {
    const Motion motion = motionOfRow(row);
    Pose pose = basePose(motion, 0.6);
    // Only Attack rows pass their step to chopStrike; every other row passes -1.
    const Strike strike = chopStrike(motion.action == Action::Attack ? motion.step : -1);
    pose.right = strike.arm;
    // The shield arm keeps one fixed pose in every row. Only the sword arm, the twist and the lean
    // follow the strike.
    pose.left = {0.8, 0.3, 0.9};
    pose.twist = strike.twist;
    pose.lean = strike.lean;
    return skeletonFigure(pose, look, strike.weaponPitch);
}

// The bones come apart and settle in a heap.
Model skeletonDeath(int row, int rows, const Look& look) {
    const double t = deathProgress(row, rows);
    Pose pose;
    pose.right = {0.6 + t, 0.5, 0.4};
    pose.left = {0.6 + t, 0.5, 0.4};
    Model model = skeletonFigure(pose, look, 0.8 + t);
    // The collapse finishes early: drop reaches 1 at t = 1/1.2 ≈ 0.83 and holds there for the
    // remaining frames.
    const double drop = std::min(1.0, t * 1.2);
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        Part& part = model.parts[i];
        // Parts scatter by their index. i % 5 gives five x offsets from -1.5 to 1.5 pixels at full
        // drop, and i % 3 gives y offsets of -0.8, 0 and 0.8, so neighbouring bones land apart.
        const double spread = 0.25 * drop * (static_cast<double>(i % 5) - 2.0);
        auto settle = [&](Vec3& p) {
            p.x += spread * 3.0;
            p.y += 0.2 * drop * (static_cast<double>(i % 3) - 1.0) * 4.0;
            // At full drop every height keeps 12% and gains 0.8: a point at z = 20 ends at 20 ×
            // 0.12 + 0.8 = 3.2.
            p.z = p.z * (1.0 - 0.88 * drop) + 0.8 * drop;
        };
        // Only positions move. Radii and orientations stay as built, so the bones keep their size
        // in the heap.
        settle(part.a);
        settle(part.b);
        for (Vec3& p : part.points) {
            settle(p);
        }
    }
    // All glows, the eye lights included, are dropped for every death frame.
    model.glows.clear();
    Model result;
    // The stain goes into a fresh model first and the bones are appended after it, so it precedes
    // them in the parts list. It grows from 4 × 2.5 to 11 × 6.5 as t reaches 1.
    result.groundEllipse({0.0, 0.0, 0.0}, 4.0 + 7.0 * t, 2.5 + 4.0 * t, rgb(50, 44, 36, 0.3));
    result.append(model);
    return result;
}

// ---- robed casters ----

struct Robe {
    Rgba cloth;
    Rgba trim;
    // flare is the robe's radius at the hem; the trim ring under it is 0.2 wider.
    double flare = 5.8;
};

// A robe from the waist to the ground that sways with the walk.
void addRobe(Model& model, const Joints& j, const Robe& robe, double sway) {
    // The hem is fixed in model space near the feet, not placed relative to the pelvis. The robe
    // is therefore a cone from the hips to the ground whose foot shifts only sideways, by sway.
    const Vec3 hem{sway, -0.3, 1.2};
    model.limb(j.pelvis + Vec3{0.0, 0.0, 1.0}, hem, 3.7, robe.flare, robe.cloth, -0.2);
    model.ellipsoid(hem + Vec3{0.0, 0.0, -0.4}, {robe.flare + 0.2, robe.flare + 0.2, 0.9}, robe.trim, {}, -0.1);
    // The belt is oriented with the torso, so it tilts with the lean while the hem stays level.
    model.ellipsoid(j.pelvis + j.torso * Vec3{0.0, 0.0, 2.0}, {3.9, 3.2, 0.9}, robe.trim, j.torso, 0.2);
}

Body casterBody(Rgba robe, Rgba skin) {
    Body body;
    body.skin = skin;
    body.arms = robe;
    body.torso = robe;
    body.legs = robe;
    body.feet = robe;
    // Legs are not drawn because the robe covers everything below the waist.
    body.drawLegs = false;
    body.hipHeight = 11.0;
    body.armRadius = 1.7;
    body.chest = {4.4, 3.2, 4.4};
    return body;
}

struct Cast {
    ArmPose right;
    ArmPose left;
    // magic runs from 0 at rest to 1 at the peak of a cast and scales the glows; lean goes
    // straight into the pose.
    double magic = 0.0;
    double lean = 0.0;
};

Cast castPose(const Motion& motion) {
    // Every non-attack row gets the same rest pose with no magic.
    if (motion.action != Action::Attack) {
        return {{0.55, 0.3, 0.9}, {0.6, 0.35, 0.8}, 0.0, 0.0};
    }
    static const Cast kSteps[4] = {
        {{1.3, 0.5, 0.6}, {1.2, 0.5, 0.6}, 0.35, -0.1},
        {{2.6, 0.45, 0.2}, {2.5, 0.45, 0.2}, 0.75, -0.2},
        {{1.7, 0.25, 0.0}, {1.6, 0.25, 0.0}, 1.0, 0.2},
        {{1.0, 0.35, 0.4}, {0.9, 0.35, 0.5}, 0.4, 0.05},
    };
    // The step is clamped to the four-entry table, so a step past 3 repeats the last entry and a
    // negative step the first. Magic peaks at 1.0 on step 2, one step after the largest arm
    // values.
    return kSteps[std::clamp(motion.step, 0, 3)];
}

Model necrolyteFigure(const Motion& motion, const Look& look, double sway) {
    const Cast cast = castPose(motion);
    const Rgba robeColor = rgb(54, 58, 50);
    Body body = casterBody(robeColor, rgb(190, 196, 170));
    body.hunch = 0.35;
    // Only Walk rows take a walk pose; idle and attack rows start from a default Pose.
    Pose pose = motion.action == Action::Walk ? walkPose(motion.step, 0.4) : Pose{};
    pose.right = cast.right;
    // The right arm always follows castPose, which gives its rest pose outside attacks. The left
    // arm, which holds the staff, joins the cast only on Attack rows.
    pose.left = motion.action == Action::Attack ? cast.left : ArmPose{0.9, 0.3, 0.7};
    pose.lean = cast.lean;
    Model model;
    const Joints j = addHumanoid(model, body, pose);
    const Rgba cloth = teamCloth(look.team);
    addRobe(model, j, {robeColor, cloth, 5.6}, sway);
    // A deep team-coloured hood over a gaunt face with green eyes, a stole down the front.
    const double r = j.headRadius;
    // The hood is an ellipsoid larger than the head and set 0.8 back. The face shows only through
    // the dark opening, which is painted over the hood at bias 0.3.
    model.ellipsoid(j.head + Vec3{0.0, -0.8, 0.5}, {r * 1.2, r * 1.25, r * 1.2}, cloth, {}, 0.1);
    model.ellipsoid(j.head + Vec3{0.0, r * 0.55, -0.1}, {r * 0.72, r * 0.5, r * 0.78}, rgb(24, 20, 22), {}, 0.3);
    // A tail of the hood hangs behind the head and narrows from 0.5 r to 0.2 r as it drops.
    model.limb(j.head + Vec3{0.0, -r * 1.6, r * 0.6}, j.head + Vec3{0.0, -r * 2.4, -r * 0.6}, r * 0.5, r * 0.2, cloth, 0.0);
    for (double side : {-1.0, 1.0}) {
        model.ball(j.head + Vec3{side * r * 0.28, r * 1.0, 0.1}, r * 0.15, rgb(150, 255, 120), 0.45);
        // The eye dots get no outline, so the small bright balls are not swallowed by the
        // silhouette line.
        model.parts.back().outlined = false;
        // One stole band per side runs from the front of the neck to 6 below the pelvis, in the
        // torso frame.
        model.limb(j.neck + j.torso * Vec3{side * 1.6, 2.4, 0.0}, j.pelvis + j.torso * Vec3{side * 1.4, 3.2, -6.0}, 0.9, 0.9, cloth, 0.4);
    }
    model.glow(j.head + Vec3{0.0, r * 1.0, 0.1}, r * 0.8, rgb(120, 255, 110, 0.5));
    // A bone staff crowned with a skull.
    const Vec3 staffHand = j.hand[1];
    // The staff runs from 9 below to 8 above hand[1], with the skull 9.6 above the hand.
    model.limb(staffHand + Vec3{0.0, 0.0, -9.0}, staffHand + Vec3{0.0, 0.0, 8.0}, 0.6, 0.7, tone::kBone, 0.15);
    const Vec3 skull = staffHand + Vec3{0.0, 0.0, 9.6};
    model.ball(skull, 1.8, tone::kBone, 0.2);
    model.ball(skull + Vec3{0.5, 1.5, 0.0}, 0.45, rgb(30, 20, 20), 0.3);
    model.ball(skull + Vec3{-0.5, 1.5, 0.0}, 0.45, rgb(30, 20, 20), 0.3);
    if (cast.magic > 0.0) {
        // While casting, the skull glow grows from 3 to 8 and a second glow appears at hand[0], as
        // magic goes from 0 to 1. Otherwise only a dim 2.4 glow stays on the skull.
        model.glow(skull, 3.0 + 5.0 * cast.magic, rgb(110, 255, 120, 0.85));
        model.glow(j.hand[0], 2.0 + 5.0 * cast.magic, rgb(140, 255, 150, 0.8));
    } else {
        model.glow(skull, 2.4, rgb(110, 255, 120, 0.5));
    }
    model.scaleAll(1.1);
    return model;
}

Model necrolyteAlive(int row, const Look& look) {
    const Motion motion = motionOfRow(row);
    // 1.5707963 is pi/2, so walk steps 0, 1, 2 and 3 sway the hem by 0, 1.2, 0 and -1.2.
    const double sway = motion.action == Action::Walk ? 1.2 * std::sin(motion.step * 1.5707963) : 0.0;
    return necrolyteFigure(motion, look, sway);
}

Model warlockFigure(const Motion& motion, const Look& look, double sway) {
    const Cast cast = castPose(motion);
    const Rgba robeColor = rgb(70, 22, 26);
    Body body = casterBody(robeColor, rgb(176, 150, 130));
    body.hunch = 0.02;
    body.hipHeight = 12.0;
    body.chest = {4.8, 3.3, 4.6};
    Pose pose = motion.action == Action::Walk ? walkPose(motion.step, 0.4) : Pose{};
    // Outside attacks both arms take their own fixed poses instead of the cast rest pose.
    pose.right = motion.action == Action::Attack ? cast.right : ArmPose{1.2, 0.3, 0.9};
    pose.left = motion.action == Action::Attack ? cast.left : ArmPose{0.4, 0.3, 0.4};
    pose.lean = cast.lean;
    Model model;
    const Joints j = addHumanoid(model, body, pose);
    const Rgba cloth = teamCloth(look.team);
    // Unlike the necrolyte, the robe itself is team cloth with gold trim, and the dark robe colour
    // goes to the mantle.
    addRobe(model, j, {cloth, tone::kGold, 6.0}, sway);
    // A mantle with spiked pauldrons and a tall horned cowl; a burning orb above the open hand.
    model.ellipsoid(j.chest + j.torso * Vec3{0.0, 0.0, 2.6}, {5.6, 4.2, 2.2}, robeColor, j.torso, 0.2);
    addShoulderPads(model, j.shoulder[0], j.shoulder[1], 2.3, rgb(50, 40, 40), true, tone::kGold);
    const double r = j.headRadius;
    // The cowl is a limb from just behind the head to 2.2 r above it, narrowing from 1.15 r to
    // 0.35 r.
    model.limb(j.head + Vec3{0.0, -0.6, -0.5}, j.head + Vec3{0.0, -1.6, r * 2.2}, r * 1.15, r * 0.35, robeColor, 0.1);
    addHorns(model, j.head + Vec3{0.0, -0.5, 0.6}, r, rgb(40, 30, 30), 1.4);
    model.ellipsoid(j.head + Vec3{0.0, r * 0.55, -0.1}, {r * 0.72, r * 0.5, r * 0.8}, rgb(30, 18, 18), {}, 0.3);
    for (double side : {-1.0, 1.0}) {
        model.ball(j.head + Vec3{side * r * 0.28, r * 1.0, 0.1}, r * 0.15, rgb(255, 190, 60), 0.45);
        model.parts.back().outlined = false;
    }
    model.glow(j.head + Vec3{0.0, r * 1.0, 0.1}, r * 0.8, rgb(255, 140, 40, 0.5));
    const double magic = cast.magic;
    // During an attack the orb floats midway between both hands, 1.5 forward, and rises from 2 to
    // 5 above them as magic goes from 0 to 1. Otherwise it hovers 2.2 above hand[0].
    const Vec3 orb = motion.action == Action::Attack ? lerp(j.hand[0], j.hand[1], 0.5) + Vec3{0.0, 1.5, 2.0 + 3.0 * magic}
                                                     : j.hand[0] + Vec3{0.0, 0.0, 2.2};
    model.ball(orb, 1.6 + 1.2 * magic, rgb(255, 150, 40), 0.6);
    model.parts.back().outlined = false;
    // Two glows: a wide orange halo of radius 4 to 11 and a small pale core of 1.8 to 4.3.
    model.glow(orb, 4.0 + 7.0 * magic, rgb(255, 120, 30, 0.85));
    model.glow(orb, 1.8 + 2.5 * magic, rgb(255, 240, 170, 0.9));
    model.scaleAll(1.12);
    return model;
}

Model warlockAlive(int row, const Look& look) {
    const Motion motion = motionOfRow(row);
    // Same quarter-turn sway as the necrolyte with a smaller amplitude: 0, 1, 0 and -1 over steps
    // 0 to 3.
    const double sway = motion.action == Action::Walk ? 1.0 * std::sin(motion.step * 1.5707963) : 0.0;
    return warlockFigure(motion, look, sway);
}

// Casters crumple into their robes.
Model casterDeath(Model (*figure)(const Motion&, const Look&, double), int row, int rows, const Look& look, Rgba mist) {
    // Both casters share this death. figure is the caster's own figure function, always drawn idle
    // with no sway, and mist tints the fading glow.
    const double t = deathProgress(row, rows);
    Model model = figure({Action::Idle, 0}, look, 0.0);
    // Clearing the glows puts out the eye, staff and orb lights at once, while the solid parts
    // remain.
    model.glows.clear();
    // squash bottoms out at 0.28 once t reaches 1/1.1 ≈ 0.91.
    const double squash = 1.0 - 0.72 * std::min(1.0, t * 1.1);
    // The columns widen x by up to 25% and y by up to 30%. They also map height z to squash × z
    // while shifting it back by 0.25 t × z: at t = 1 a point 20 up lands at y -5, z 5.6.
    model.transform(Mat3{{1.0 + 0.25 * t, 0.0, 0.0}, {0.0, 1.0 + 0.3 * t, 0.0}, {0.0, -0.25 * t, squash}});
    if (t > 0.5) {
        // The backward fall starts only in the second half of the sequence, with its first
        // argument growing from 0 to 0.45 at t = 1.
        fallBackwards(model, (t - 0.5) * 0.9, 4.0);
    }
    Model result;
    // The stain is centred 2 behind the feet and grows from 6 × 4 to 11 × 7.
    result.groundEllipse({0.0, -2.0, 0.0}, 6.0 + 5.0 * t, 4.0 + 3.0 * t, rgb(30, 24, 30, 0.4));
    result.append(model);
    // The mist sinks from 16 to 4 above the ground and widens while its alpha fades. At t = 1 its
    // alpha would be zero, so it is skipped.
    if (t < 1.0) {
        result.glow({0.0, 0.0, 12.0 * (1.0 - t) + 4.0}, 8.0 + 6.0 * t, withAlpha(mist, 0.7 * (1.0 - t)));
    }
    return result;
}

} // namespace

KindArt skeletonArt() {
    return {"skeleton", 64, 5, false, skeletonAlive, skeletonDeath};
}

KindArt necrolyteArt() {
    // The lambda binds the caster's figure and mist colour, so casterDeath fits the plain (row,
    // rows, look) death signature.
    return {"necrolyte", 80, 5, false, necrolyteAlive, [](int row, int rows, const Look& look) {
                return casterDeath(necrolyteFigure, row, rows, look, rgb(120, 255, 120));
            }};
}

KindArt warlockArt() {
    return {"warlock", 80, 5, false, warlockAlive, [](int row, int rows, const Look& look) {
                return casterDeath(warlockFigure, row, rows, look, rgb(255, 140, 40));
            }};
}

} // namespace assetgen::units

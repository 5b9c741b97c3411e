// The foot soldiers of the horde: peon, grunt, ogre, troll axethrower, goblin sapper and spearman.
#include "tools/assetgen/units/dress.h"
#include "tools/assetgen/units/gear.h"
#include "tools/assetgen/units/palette.h"

#include <algorithm>
#include <cmath>

namespace assetgen::units {

namespace {

Body orcBody(Rgba skin, Rgba legs) {
    Body body;
    body.skin = skin;
    body.arms = skin;
    body.torso = skin;
    body.legs = legs;
    body.feet = tone::kDarkLeather;
    body.hunch = 0.3;
    return body;
}

// Applies a strike to a base pose.
Pose strikePose(const Motion& motion, const Strike& strike, double stride) {
    Pose pose = basePose(motion, stride);
    // walkPose swings the right arm as 0.25 − 0.35·sin(phase), so taking away 0.25 leaves the
    // swing alone; 40% of it is kept on top of the strike, which is −0.14 at walk frame 1.
    const double walkSwing = motion.action == Action::Walk ? pose.right.pitch - 0.25 : 0.0;
    pose.right = strike.arm;
    pose.right.pitch += walkSwing * 0.4;
    // Only the right arm, twist and lean come from the strike; the left arm keeps the base pose's
    // walk swing.
    pose.twist = strike.twist;
    pose.lean = strike.lean;
    return pose;
}

Strike rowStrike(const Motion& motion, Strike (*table)(int)) {
    // Non-attack rows take step −1, the weapon carried at rest.
    return table(motion.action == Action::Attack ? motion.step : -1);
}

// ---- peon ----

Model peonFigure(const Pose& pose, const Look& look, double weaponPitch) {
    // A lighter, shorter and more hunched orc than the grunt.
    Body body = orcBody(lighten(tone::kOrcSkin, 0.08), tone::kLeather);
    body.hipHeight = 9.0;
    body.torsoLength = 8.0;
    body.chest = {4.2, 3.0, 3.8};
    body.shoulderHalfWidth = 4.4;
    body.hunch = 0.42;
    body.headRadius = 3.8;
    Model model;
    const Joints j = addHumanoid(model, body, pose);
    addOrcFace(model, j, body.skin, tone::kEyeDark, 0.9);
    // The loincloth sways only while walking: 0.3·sin is 0 at the passing frames and ±0.3 at the
    // stride frames.
    addLoincloth(model, j, 2.6, 5.5, teamCloth(look.team), pose.walking ? 0.3 * std::sin(pose.walkPhase) : 0.0);
    // A patched work tunic strap and the team-coloured head rag.
    model.limb(j.shoulder[1] + Vec3{0.0, 0.0, 0.6}, j.pelvis + j.torso * Vec3{2.8, 0.0, 2.0}, 0.8, 0.8, tone::kLeather, 0.25);
    addHeadband(model, j, teamCloth(look.team));
    model.ellipsoid(j.head + Vec3{0.0, -0.2, j.headRadius * 0.55}, {4.0, 4.0, 2.2}, teamCloth(look.team), {}, 0.04);
    // The tool takes the same twist as the arms, and edgeDirection gives the way its point leads.
    const Vec3 dir = rotationZ(pose.twist) * swingDirection(weaponPitch, 0.1);
    addPick(model, j.hand[0], dir, edgeDirection(weaponPitch, 0.1), 11.0, tone::kWood, tone::kIron);
    if (look.elite) {
        addEliteArmour(model, j, teamCloth(look.team), 0.9);
    }
    // Elite peons grow to 1.12 instead of 1.05; scaling comes after the armour, so the armour
    // grows with them.
    model.scaleAll(look.elite ? 1.12 : 1.05);
    return model;
}

Model peonAlive(int row, const Look& look) {
    const Motion motion = motionOfRow(row);
    const Strike strike = rowStrike(motion, chopStrike);
    // Peons walk with a stride of 0.5, shorter than the grunt's 0.6.
    return peonFigure(strikePose(motion, strike, 0.5), look, strike.weaponPitch);
}

// ---- grunt ----

Model gruntFigure(const Pose& pose, const Look& look, double weaponPitch) {
    // A broader chest and shoulders, and thicker arms and legs than the base orc.
    Body body = orcBody(tone::kOrcSkin, rgb(70, 62, 52));
    body.chest = {5.4, 3.5, 4.5};
    body.shoulderHalfWidth = 5.6;
    body.armRadius = 1.95;
    body.handRadius = 1.9;
    body.legRadius = 2.0;
    body.headRadius = 4.0;
    Model model;
    const Joints j = addHumanoid(model, body, pose);
    const Rgba cloth = teamCloth(look.team);
    addOrcFace(model, j, body.skin, tone::kEyeRed);
    addLoincloth(model, j, 3.2, 6.0, cloth, pose.walking ? 0.3 * std::sin(pose.walkPhase) : 0.0);
    // Crossed leather harness, one team-coloured shoulder guard, a topknot.
    model.limb(j.shoulder[0] + Vec3{0.0, 0.0, 0.5}, j.pelvis + j.torso * Vec3{-3.2, 0.0, 2.2}, 0.75, 0.75, tone::kLeather, 0.3);
    model.limb(j.shoulder[1] + Vec3{0.0, 0.0, 0.5}, j.pelvis + j.torso * Vec3{3.2, 0.0, 2.2}, 0.75, 0.75, tone::kLeather, 0.28);
    // The left shoulder gets the larger guard in team colour, the right a smaller iron one.
    model.ellipsoid(j.shoulder[1] + Vec3{0.0, 0.0, 1.0}, {2.9, 2.8, 2.0}, cloth, {}, 0.3);
    model.ellipsoid(j.shoulder[0] + Vec3{0.0, 0.0, 0.9}, {2.3, 2.3, 1.6}, tone::kIron, {}, 0.3);
    model.limb(j.head + Vec3{0.0, -1.0, 3.6}, j.head + Vec3{0.0, -3.5, 4.8}, 1.3, 0.5, rgb(30, 24, 20), 0.1);
    // Bracers cover each forearm from 45% to 85% of the way from elbow to hand.
    for (int side = 0; side < 2; ++side) {
        model.limb(lerp(j.elbow[side], j.hand[side], 0.45), lerp(j.elbow[side], j.hand[side], 0.85), 2.0, 1.9, cloth, 0.1);
    }
    const Vec3 dir = rotationZ(pose.twist) * swingDirection(weaponPitch, 0.1);
    // The grunt's axe is double-bitted.
    addAxe(model, j.hand[0], dir, edgeDirection(weaponPitch, 0.1), 12.0, 4.6, tone::kDarkWood, tone::kSteel, true);
    if (look.elite) {
        addEliteArmour(model, j, cloth);
    }
    model.scaleAll(look.elite ? 1.22 : 1.12);
    return model;
}

Model gruntAlive(int row, const Look& look) {
    const Motion motion = motionOfRow(row);
    const Strike strike = rowStrike(motion, chopStrike);
    return gruntFigure(strikePose(motion, strike, 0.6), look, strike.weaponPitch);
}

// ---- ogre: hulking, two-headed, with a spiked club ----

Model ogreFigure(const Pose& pose, const Look& look, double weaponPitch) {
    Body body = orcBody(tone::kOgreSkin, rgb(96, 70, 50));
    body.hipHeight = 10.0;
    body.hipHalfWidth = 3.2;
    body.legRadius = 2.6;
    body.torsoLength = 10.5;
    body.waist = {5.6, 4.8, 4.4};
    body.chest = {6.6, 4.6, 5.0};
    body.shoulderHalfWidth = 6.6;
    body.armLength = 11.0;
    body.armRadius = 2.4;
    body.handRadius = 2.5;
    body.hunch = 0.32;
    // The body's own head is not drawn; two heads are built below from the neck joint instead.
    body.drawHead = false;
    body.foot = {2.2, 3.0, 1.4};
    Model model;
    Joints j = addHumanoid(model, body, pose);
    const Rgba cloth = teamCloth(look.team);
    // Two heads on one pair of shoulders, each turned a little outwards.
    const double r = 3.6;
    for (double side : {-1.0, 1.0}) {
        // Each head works on a copy of the joints with only head and headRadius changed, so
        // addOrcFace puts its face there while the shared joints stay as they were.
        Joints head = j;
        head.headRadius = r;
        // Each head sits ±3.0 across from the neck, 0.8 along y, and 0.7·r = 2.52 up.
        head.head = j.neck + Vec3{side * 3.0, 0.8, r * 0.7};
        model.limb(j.neck + Vec3{side * 1.4, 0.0, -0.6}, head.head, r * 0.55, r * 0.5, body.skin, -0.4);
        model.ball(head.head, r, body.skin);
        // The +x head gets dark eyes and an iron cap; the other gets red-orange eyes and a cap in
        // team cloth.
        addOrcFace(model, head, body.skin, side > 0 ? tone::kEyeDark : rgb(200, 60, 30), 0.6);
        model.ellipsoid(head.head + Vec3{0.0, -0.3, r * 0.55}, {r * 0.9, r * 0.9, r * 0.5}, side > 0 ? tone::kIron : cloth, {}, 0.05);
    }
    addLoincloth(model, j, 4.4, 7.0, cloth, pose.walking ? 0.3 * std::sin(pose.walkPhase) : 0.0);
    // A leather belt around the waist, with a gold buckle 5.0 out along the torso's y axis.
    model.ellipsoid(j.pelvis + j.torso * Vec3{0.0, 0.0, 1.4}, {6.0, 5.2, 1.4}, tone::kLeather, j.torso, 0.25);
    model.ball(j.pelvis + j.torso * Vec3{0.0, 5.0, 1.4}, 1.1, tone::kGold, 0.35);
    for (int side = 0; side < 2; ++side) {
        model.limb(lerp(j.elbow[side], j.hand[side], 0.5), lerp(j.elbow[side], j.hand[side], 0.85), 2.5, 2.4, cloth, 0.1);
    }
    const Vec3 dir = rotationZ(pose.twist) * swingDirection(weaponPitch, 0.1);
    // The club is spiked, and its direction takes the same twist as the arms.
    addClub(model, j.hand[0], dir, 13.0, 2.8, tone::kWood, true);
    if (look.elite) {
        j.headRadius = 3.6;
        j.head = j.neck + Vec3{0.0, 0.4, 2.0};
        const Rgba plate = tone::kDarkSteel;
        // An elite ogre adds a dark steel breastplate a little larger than the chest, a team
        // tabard in front and spiked pauldrons.
        model.ellipsoid(j.chest + j.torso * Vec3{0.0, 0.6, 0.2}, {6.8, 4.9, 4.4}, plate, j.torso, 0.3);
        model.ellipsoid(j.chest + j.torso * Vec3{0.0, 5.2, -0.3}, {2.6, 0.6, 2.0}, cloth, j.torso, 0.4);
        addShoulderPads(model, j.shoulder[0], j.shoulder[1], 3.2, plate, true, tone::kBone);
        for (double side : {-1.0, 1.0}) {
            // The horn and glow positions repeat the head offsets from the loop above.
            const Vec3 head = j.neck + Vec3{side * 3.0, 0.8, r * 0.7};
            addHorns(model, head, r, tone::kBone, 0.9);
            model.glow(head + Vec3{0.0, r * 0.9, 0.0}, r * 0.9, rgb(255, 60, 30, 0.7));
        }
    }
    // Ogres are scaled by 1.4, or 1.5 as elites, the most of any figure in this file.
    model.scaleAll(look.elite ? 1.5 : 1.4);
    return model;
}

Model ogreAlive(int row, const Look& look) {
    const Motion motion = motionOfRow(row);
    const Strike strike = rowStrike(motion, chopStrike);
    return ogreFigure(strikePose(motion, strike, 0.45), look, strike.weaponPitch);
}

// ---- troll axethrower: tall and lanky, a mohawk, axes on the back ----

Model trollFigure(const Pose& pose, const Look& look, double weaponPitch, bool axeInHand) {
    // A tall, lanky build: higher hips (12) and longer arms (11), with thinner limbs than the base
    // orc.
    Body body = orcBody(tone::kTrollSkin, rgb(60, 70, 60));
    body.hipHeight = 12.0;
    body.legRadius = 1.5;
    body.torsoLength = 9.5;
    body.waist = {2.8, 2.2, 3.0};
    body.chest = {4.2, 2.8, 4.0};
    body.shoulderHalfWidth = 4.6;
    body.armLength = 11.0;
    body.armRadius = 1.35;
    body.handRadius = 1.5;
    body.headRadius = 3.5;
    body.hunch = 0.35;
    Model model;
    const Joints j = addHumanoid(model, body, pose);
    const Rgba cloth = teamCloth(look.team);
    const double r = j.headRadius;
    addEyes(model, j.head, r, rgb(250, 220, 60), 0.36, 0.1);
    // The nose juts 0.95·r further along y and drops 0.35·r.
    model.limb(j.head + Vec3{0.0, r * 0.6, 0.0}, j.head + Vec3{0.0, r * 1.55, -r * 0.35}, r * 0.32, r * 0.15, body.skin, 0.1);
    addTusks(model, j.head, r, tone::kTusk);
    addPointedEars(model, j.head, r, body.skin, 1.7);
    // Four mohawk tufts, each set 0.45·r further back along y; with r 3.5 their roots are at y
    // 2.1, 0.525, −1.05 and −2.625.
    for (int k = 0; k < 4; ++k) {
        const double y = r * (0.6 - 0.45 * k);
        model.limb(j.head + Vec3{0.0, y, r * 0.8}, j.head + Vec3{0.0, y - 0.6, r * 1.65}, 0.9, 0.25, rgb(226, 76, 40), 0.1);
    }
    addLoincloth(model, j, 2.4, 5.5, cloth, pose.walking ? 0.3 * std::sin(pose.walkPhase) : 0.0);
    model.limb(j.shoulder[0] + Vec3{0.0, 0.0, 0.5}, j.pelvis + j.torso * Vec3{-2.6, 0.0, 2.0}, 1.3, 1.3, cloth, 0.3);
    for (int side = 0; side < 2; ++side) {
        model.limb(lerp(j.elbow[side], j.hand[side], 0.4), lerp(j.elbow[side], j.hand[side], 0.85), 1.55, 1.45, cloth, 0.1);
    }
    addHeadband(model, j, cloth);
    // Spare axes in the back strap.
    for (double side : {-1.0, 1.0}) {
        // Two spare axes ride on the back, each leaning 0.35 out to its own side of vertical, with
        // the blade facing that side.
        const Vec3 back = j.chest + j.torso * Vec3{side * 1.6, -3.2, 1.0};
        addAxe(model, back, normalized(Vec3{side * 0.35, -0.1, 1.0}), Vec3{side, 0.0, 0.0}, 7.0, 2.6, tone::kWood, tone::kSteel);
    }
    // There is no axe in hand for the frames after the throw.
    if (axeInHand) {
        const Vec3 dir = rotationZ(pose.twist) * swingDirection(weaponPitch, 0.1);
        addAxe(model, j.hand[0], dir, edgeDirection(weaponPitch, 0.1), 8.0, 3.0, tone::kWood, tone::kSteel);
    }
    if (look.elite) {
        addEliteArmour(model, j, cloth, 0.9);
    }
    model.scaleAll(look.elite ? 1.2 : 1.1);
    return model;
}

Model trollAlive(int row, const Look& look) {
    const Motion motion = motionOfRow(row);
    const Strike strike = rowStrike(motion, throwStrike);
    // The axe leaves the hand from attack step 3, the recovery after the release.
    const bool axeInHand = motion.action != Action::Attack || motion.step < 3;
    return trollFigure(strikePose(motion, strike, 0.6), look, strike.weaponPitch, axeInHand);
}

// ---- goblin sapper: small, a lit bomb held overhead ----

Model sapperFigure(const Pose& pose, const Look& look, double lift, bool withBomb) {
    // The legs are dressed in team cloth, and a 3.9 head sits on a body shorter than the peon's.
    Body body = orcBody(tone::kGoblinSkin, teamCloth(look.team));
    body.hipHeight = 7.5;
    body.torsoLength = 7.0;
    body.waist = {2.8, 2.4, 2.6};
    body.chest = {3.6, 2.8, 3.2};
    body.shoulderHalfWidth = 3.8;
    body.armLength = 7.5;
    body.armRadius = 1.2;
    body.handRadius = 1.3;
    body.headRadius = 3.9;
    body.hunch = 0.25;
    Model model;
    const Joints j = addHumanoid(model, body, pose);
    const Rgba cloth = teamCloth(look.team);
    const double r = j.headRadius;
    addEyes(model, j.head, r, rgb(255, 236, 120), 0.4, 0.15);
    model.limb(j.head + Vec3{0.0, r * 0.7, -0.1 * r}, j.head + Vec3{0.0, r * 1.5, -r * 0.35}, r * 0.3, r * 0.14, body.skin, 0.1);
    addPointedEars(model, j.head, r, body.skin, 2.0);
    // Team-coloured cap with goggles and a powder satchel.
    model.ellipsoid(j.head + Vec3{0.0, -0.3, r * 0.45}, {r * 1.02, r * 1.02, r * 0.6}, cloth, {}, 0.05);
    model.limb(j.head + Vec3{-r * 0.5, r * 0.5, r * 0.55}, j.head + Vec3{r * 0.5, r * 0.5, r * 0.55}, 0.9, 0.9, rgb(120, 200, 230), 0.12);
    model.ellipsoid(j.chest + j.torso * Vec3{0.0, 0.2, -0.5}, {3.9, 3.1, 3.0}, cloth, j.torso, 0.6);
    model.limb(j.neck + Vec3{-2.2, 0.6, -0.4}, j.neck + Vec3{2.2, 0.6, -0.4}, 1.2, 1.2, teamTrim(look.team), 0.7);
    model.ellipsoid(j.pelvis + j.torso * Vec3{-2.8, 1.0, 0.8}, {1.6, 1.4, 1.6}, tone::kLeather, j.torso, 0.3);
    if (withBomb) {
        // The bomb sits midway between the hands, 2.6 plus lift above them; the fuse glow also
        // grows with lift.
        const Vec3 bomb = lerp(j.hand[0], j.hand[1], 0.5) + Vec3{0.0, 0.0, 2.6 + lift};
        model.ball(bomb, 3.5, rgb(46, 44, 50), 0.5);
        model.limb(bomb + Vec3{0.0, 0.0, 3.2}, bomb + Vec3{1.2, 0.4, 5.2}, 0.45, 0.3, tone::kLeather, 0.6);
        model.glow(bomb + Vec3{1.3, 0.4, 5.6}, 2.6 + lift * 0.8, rgb(255, 200, 80, 0.95));
    }
    // Every sapper gets the same scale; look.elite plays no part.
    model.scaleAll(0.95);
    return model;
}

Model sapperAlive(int row, const Look& look) {
    const Motion motion = motionOfRow(row);
    // A stride of 0.8, the longest among these kinds.
    Pose pose = basePose(motion, 0.8);
    double lift = 0.0;
    if (motion.action == Action::Walk) {
        pose.lean = 0.2;
    }
    if (motion.action == Action::Attack) {
        // Attack steps 0 to 3 lift the bomb by 1.0, 2.2, 3.4 and 4.6 and bob the body by 0, 0.6,
        // 1.2 and 1.8.
        lift = 1.0 + 1.2 * motion.step;
        pose.bob = 0.6 * motion.step;
    }
    // Both arms share one overhead pose, pitched higher as the bomb lifts; at step 3 the pitch is
    // 2.75 + 0.368 = 3.118.
    pose.right = {2.75 + 0.08 * lift, 0.42, 0.55};
    pose.left = pose.right;
    return sapperFigure(pose, look, lift, true);
}

// The sapper's end is its own blast: a flash, the fireball, smoke, and a scorch with scattered bits.
Model sapperDeath(int row, int rows, const Look& look) {
    const double t = deathProgress(row, rows);
    Model model;
    // The scorch grows from 6 by 4 to 16 by 10 and darkens from alpha 0.25 to 0.65.
    model.groundEllipse({0.0, 0.0, 0.0}, 6.0 + 10.0 * t, 4.0 + 6.0 * t, rgb(30, 22, 18, 0.25 + 0.4 * t));
    // The goblin shows only in the first rows: with five rows, rows 0 and 1 (t 0 and 0.25).
    if (t < 0.3) {
        Pose pose;
        pose.right = {2.9, 0.5, 0.3};
        pose.left = pose.right;
        model.append(sapperFigure(pose, look, 3.0, true));
    }
    // With five rows the size is 6, 9.5 and 13 at t 0, 0.25 and 0.5, then 6 at 0.75 and 2 at 1.
    const double size = t < 0.75 ? 6.0 + 14.0 * t : 16.0 * (1.0 - t) + 2.0;
    // The fireball and its glows are left out from t 0.9 on, which includes the last of five rows.
    if (t < 0.9) {
        const double heat = 1.0 - t;
        // The ball fades from pale yellow to smoke grey and rises from 8 to 14 as t grows.
        model.ball({0.0, 0.0, 8.0 + 6.0 * t}, size * 0.55, withAlpha(mix(rgb(255, 230, 120), rgb(70, 60, 58), t), 0.9));
        model.parts.back().outlined = false;
        model.glow({0.0, 0.0, 8.0 + 6.0 * t}, size * 1.2, rgb(255, 150, 40, heat));
        model.glow({0.0, 0.0, 8.0}, size * 0.7, rgb(255, 240, 170, heat));
    }
    // Five bits spread 1.26 radians apart starting at 0.4, flying out from a reach of 3 to 12.
    // Their height rises and falls with sin(3t)·(1 − t) but never goes below 0.6.
    for (int k = 0; k < 5; ++k) {
        const double angle = k * 1.26 + 0.4;
        const double reach = 3.0 + 9.0 * t;
        const Vec3 at{std::cos(angle) * reach, std::sin(angle) * reach, std::max(0.6, 6.0 * std::sin(3.0 * t) * (1.0 - t))};
        // The bits alternate between team cloth and the bomb's colour.
        model.ball(at, 0.9, k % 2 == 0 ? teamCloth(look.team) : rgb(46, 44, 50));
    }
    return model;
}

// ---- spearman: shield and javelins ----

Model spearmanFigure(const Pose& pose, const Look& look, double weaponPitch, bool spearInHand) {
    // A darker orc with higher hips (11) and less hunch than the grunt.
    Body body = orcBody(darken(tone::kOrcSkin, 0.12), rgb(64, 56, 50));
    body.chest = {4.9, 3.2, 4.3};
    body.hunch = 0.22;
    body.hipHeight = 11.0;
    Model model;
    const Joints j = addHumanoid(model, body, pose);
    const Rgba cloth = teamCloth(look.team);
    addOrcFace(model, j, body.skin, tone::kEyeDark, 0.8);
    // Leather cuirass, a team-coloured kilt, an open helmet with a nose guard.
    model.ellipsoid(j.chest + j.torso * Vec3{0.0, 0.2, -0.2}, {5.1, 3.5, 4.0}, tone::kLeather, j.torso, 0.05);
    model.ellipsoid(j.pelvis + Vec3{0.0, 0.0, -0.8}, {3.9, 3.2, 2.9}, cloth, j.torso, -0.1);
    const double r = j.headRadius;
    model.ellipsoid(j.head + Vec3{0.0, -0.3, r * 0.45}, {r * 1.06, r * 1.06, r * 0.72}, tone::kIron, {}, 0.05);
    // A team crest runs over the helmet from front to back.
    model.limb(j.head + Vec3{0.0, r * 0.5, r * 1.1}, j.head + Vec3{0.0, -r * 1.2, r * 1.2}, 1.5, 1.1, cloth, 0.1);
    model.limb(j.shoulder[1] + Vec3{0.0, 0.0, 0.5}, j.pelvis + j.torso * Vec3{3.0, 0.0, 2.0}, 1.0, 1.0, cloth, 0.4);
    // Javelins in a quiver on the back.
    for (int k = 0; k < 3; ++k) {
        // Three javelins fan out in the quiver; their bases are 1.0 apart across the back, and
        // their lean across runs from 0.25 to −0.15.
        const Vec3 base = j.chest + j.torso * Vec3{-1.0 + k * 1.0, -3.4, -3.0};
        addSpear(model, base, normalized(Vec3{0.25 - 0.2 * k, -0.3, 1.0}), 0.0, 11.0, tone::kWood, tone::kSteel);
    }
    model.ellipsoid(j.chest + j.torso * Vec3{0.0, -3.4, -1.5}, {2.2, 1.4, 3.4}, tone::kDarkLeather, j.torso, -0.2);
    if (spearInHand) {
        const Vec3 dir = rotationZ(pose.twist) * swingDirection(weaponPitch, 0.05);
        // The javelin in hand reaches 6 behind the grip and 10 in front of it.
        addSpear(model, j.hand[0], dir, 6.0, 10.0, tone::kWood, tone::kSteel);
    }
    // The shield faces mostly along +y, a little towards −x, and turns with the twist; it sits 60%
    // of the way down the left forearm, pushed 1.0 out along its facing.
    const Vec3 shieldFacing = rotationZ(pose.twist) * normalized(Vec3{-0.5, 1.0, 0.1});
    addShield(model, lerp(j.elbow[1], j.hand[1], 0.6) + shieldFacing * 1.0, shieldFacing, 5.6, cloth, tone::kWood, tone::kIron);
    model.scaleAll(1.1);
    return model;
}

Model spearmanAlive(int row, const Look& look) {
    const Motion motion = motionOfRow(row);
    Strike strike = rowStrike(motion, throwStrike);
    if (motion.action != Action::Attack) {
        // Outside attacks the javelin is carried raised, at weapon pitch 2.7, instead of using the
        // throw table's rest entry.
        strike.arm = {0.3, 0.3, 0.9};
        strike.weaponPitch = 2.7;
    }
    // Attack step 3 follows the release, so the hand is empty.
    const bool spearInHand = motion.action != Action::Attack || motion.step != 3;
    Pose pose = strikePose(motion, strike, 0.55);
    // The left arm always holds the shield up at pitch 0.85, whatever the row.
    pose.left = {0.85, 0.3, 0.9};
    return spearmanFigure(pose, look, strike.weaponPitch, spearInHand);
}

template <typename Figure>
KindArt standingKind(std::string id, int frame, bool elite, Figure figure, double deathScale, Remains remains) {
    // Fills in everything except alive: id, frame side, elite flag and a death function that runs
    // the figure through fallingDeath for each dying row. deathRows keeps its default of 5.
    KindArt art;
    art.id = std::move(id);
    art.frame = frame;
    art.hasElite = elite;
    // The outer lambda holds its own copies of figure, deathScale and remains, so the KindArt can
    // outlive this call; look is captured by reference only in the inner lambda handed to
    // fallingDeath.
    art.death = [figure, deathScale, remains](int row, int rows, const Look& look) {
        return fallingDeath([&](const Pose& pose) { return figure(pose, look); }, row, rows, deathScale, remains);
    };
    return art;
}

} // namespace

KindArt peonArt() {
    KindArt art = standingKind("peon", 72, true,
        [](const Pose& pose, const Look& look) { return peonFigure(pose, look, 0.6); }, 1.0, Remains::Blood);
    art.alive = peonAlive;
    return art;
}

KindArt gruntArt() {
    KindArt art = standingKind("grunt", 88, true,
        [](const Pose& pose, const Look& look) { return gruntFigure(pose, look, 0.7); }, 1.1, Remains::Blood);
    art.alive = gruntAlive;
    return art;
}

KindArt ogreArt() {
    KindArt art = standingKind("ogre", 112, true,
        [](const Pose& pose, const Look& look) { return ogreFigure(pose, look, 0.8); }, 1.5, Remains::Blood);
    art.alive = ogreAlive;
    return art;
}

KindArt trollAxethrowerArt() {
    KindArt art = standingKind("troll-axethrower", 88, true,
        [](const Pose& pose, const Look& look) { return trollFigure(pose, look, 1.2, false); }, 1.1, Remains::Blood);
    art.alive = trollAlive;
    return art;
}

KindArt goblinSapperArt() {
    // Built by hand because its death is the blast from sapperDeath, not a fall; it has no elite
    // look.
    KindArt art;
    art.id = "goblin-sapper";
    art.frame = 64;
    art.alive = sapperAlive;
    art.death = sapperDeath;
    return art;
}

KindArt spearmanArt() {
    KindArt art = standingKind("spearman", 80, false,
        [](const Pose& pose, const Look& look) { return spearmanFigure(pose, look, 2.0, false); }, 1.1, Remains::Blood);
    art.alive = spearmanAlive;
    return art;
}

} // namespace assetgen::units

// Riders: the raider on its wolf and the death knight on its horse.
#include "tools/assetgen/units/dress.h"
#include "tools/assetgen/units/gear.h"
#include "tools/assetgen/units/palette.h"
#include "tools/assetgen/units/quadruped.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::units {

namespace {

// Seats a legless rider on the saddle, with thighs astride the mount.
void seatRider(Model& mount, Model rider, const Body& body, const Joints& j, Vec3 saddle, double scale) {
    // The legs are added before scaling so they shrink with the rest of the rider; each knee juts
    // 3.2 sideways and 2.2 forward, and the foot hangs 4.2 below it.
    for (int side = 0; side < 2; ++side) {
        const double sign = side == 0 ? 1.0 : -1.0;
        const Vec3 knee = j.hip[side] + Vec3{sign * 3.2, 2.2, -2.6};
        const Vec3 foot = knee + Vec3{sign * 0.6, -0.6, -4.2};
        rider.limb(j.hip[side], knee, body.legRadius * 1.1, body.legRadius, body.legs, 0.2);
        rider.limb(knee, foot, body.legRadius, body.legRadius * 0.85, body.legs, 0.2);
        rider.ellipsoid(foot + Vec3{0.0, 1.0, 0.0}, body.foot, body.feet, {}, 0.2);
    }
    // The translation takes (hipHeight − 0.8)·scale off the saddle point; for the raider's
    // hipHeight of 10.5 and scale of 0.78 that is 7.566.
    rider.scaleAll(scale);
    rider.transform({}, saddle - Vec3{0.0, 0.0, (body.hipHeight - 0.8) * scale});
    mount.append(rider);
}

// The raider's mount. The warhorse below is taller (back 12.5 against 9.0), longer in the leg
// (11.5 against 8.5) and carries its neck steeper (1.05 against 0.55).
Beast wolf() {
    Beast b;
    b.backHeight = 9.0;
    b.halfLength = 6.5;
    b.body = {4.3, 8.8, 4.5};
    b.hipHalfWidth = 2.6;
    b.legLength = 8.5;
    b.legRadius = 1.4;
    b.hoofRadius = 1.3;
    b.neckLength = 3.6;
    b.neckPitch = 0.55;
    b.headRadius = 3.4;
    b.snout = {1.5, 3.0, 1.4};
    b.coat = rgb(110, 104, 100);
    b.legs = rgb(84, 78, 76);
    b.hooves = rgb(54, 48, 46);
    b.head = rgb(118, 112, 106);
    return b;
}

Beast warhorse() {
    Beast b;
    b.backHeight = 12.5;
    b.halfLength = 7.0;
    b.body = {4.4, 10.0, 5.0};
    b.hipHalfWidth = 2.6;
    b.legLength = 11.5;
    b.legRadius = 1.4;
    b.hoofRadius = 1.5;
    b.neckLength = 6.0;
    b.neckPitch = 1.05;
    b.headRadius = 2.8;
    b.snout = {1.6, 3.4, 1.7};
    b.coat = rgb(44, 40, 50);
    b.legs = rgb(36, 32, 40);
    b.hooves = rgb(20, 18, 22);
    b.head = rgb(50, 46, 56);
    return b;
}

// ---- raider ----

Model raiderFigure(const Gait& gait, const Look& look, const Strike& strike) {
    Model model;
    const Beast beast = wolf();
    // The wolf's joints place everything hung on it: head for ears and eyes, snoutTip for fangs,
    // and saddle with bodyFrame for the tail, blanket and rider.
    const BeastJoints w = addQuadruped(model, beast, gait);
    const Rgba cloth = teamCloth(look.team);
    // Wolf: ears, fangs, eyes, tail.
    for (double side : {-1.0, 1.0}) {
        const Vec3 root = w.head + Vec3{side * 1.6, -0.6, 2.2};
        model.polygon({root + Vec3{-side * 0.9, 0.4, 0.0}, root + Vec3{side * 0.4, -0.4, 2.6}, root + Vec3{side * 0.9, -0.6, 0.0}},
            beast.head, 0.2);
        model.ball(w.head + Vec3{side * 1.5, 2.5, 0.9}, 0.55, rgb(255, 210, 60), 0.3);
        // Turns off the outline of the eye ball just added, which is the last part in the list.
        model.parts.back().outlined = false;
        model.limb(w.snoutTip + Vec3{side * 0.7, -0.8, -0.8}, w.snoutTip + Vec3{side * 0.7, -0.8, -1.9}, 0.4, 0.1, tone::kTusk, 0.3);
    }
    const Vec3 tailRoot = w.saddle + w.bodyFrame * Vec3{0.0, -beast.body.y * 0.9, -1.0};
    // The tail wags only while moving, at the gait's own frequency, by up to 0.6 each way.
    const double wag = gait.moving ? 0.6 * std::sin(gait.phase) : 0.0;
    model.limb(tailRoot, tailRoot + Vec3{wag * 2.0, -4.5, 2.0}, 1.4, 0.6, beast.coat, -0.2);
    // Team saddle blanket and a small pennant on the rider's back.
    model.ellipsoid(w.saddle + Vec3{0.0, -0.5, -1.6}, {4.8, 4.0, 2.4}, cloth, w.bodyFrame, 0.1);

    Body body;
    body.skin = tone::kOrcSkin;
    body.arms = tone::kOrcSkin;
    body.torso = tone::kOrcSkin;
    body.legs = rgb(70, 62, 52);
    body.feet = tone::kDarkLeather;
    // The legs are left out here because seatRider draws them bent astride the wolf.
    body.drawLegs = false;
    body.hunch = 0.25;
    body.chest = {5.0, 3.3, 4.3};
    Pose pose;
    pose.right = strike.arm;
    pose.left = {1.0, 0.2, 0.6};
    pose.twist = strike.twist;
    // Half of the wolf's pitch is taken off the rider's lean, so the rider stays nearer upright;
    // an attack pitch of 0.18 adds −0.09 to the strike's own lean.
    pose.lean = strike.lean + gait.bodyPitch * -0.5;
    Model rider;
    const Joints j = addHumanoid(rider, body, pose);
    addOrcFace(rider, j, body.skin, tone::kEyeRed);
    rider.ellipsoid(j.head + Vec3{0.0, -0.4, j.headRadius * 0.5}, {4.2, 4.2, 2.4}, tone::kIron, {}, 0.05);
    rider.limb(j.shoulder[0] + Vec3{0.0, 0.0, 0.5}, j.pelvis + j.torso * Vec3{-3.0, 0.0, 2.0}, 0.75, 0.75, tone::kLeather, 0.3);
    rider.ellipsoid(j.shoulder[0] + Vec3{0.0, 0.0, 0.9}, {2.6, 2.6, 1.8}, cloth, {}, 0.3);
    rider.ellipsoid(j.shoulder[1] + Vec3{0.0, 0.0, 0.9}, {2.6, 2.6, 1.8}, cloth, {}, 0.3);
    const Vec3 pole = j.chest + j.torso * Vec3{-1.5, -3.0, 0.0};
    rider.limb(pole, pole + Vec3{0.0, -0.5, 13.0}, 0.4, 0.4, tone::kDarkWood, -0.1);
    const double flutter = gait.moving ? 0.8 * std::sin(gait.phase * 2.0) : 0.0;
    rider.polygon({pole + Vec3{0.0, -0.5, 12.8}, pole + Vec3{0.0, -6.5, 11.8 + flutter}, pole + Vec3{0.0, -5.5, 9.8 + flutter},
                      pole + Vec3{0.0, -0.5, 8.8}},
        cloth, -0.1);
    // The axe turns with the same twist as the arms, so it stays with the hand's swing.
    const Vec3 dir = rotationZ(pose.twist) * swingDirection(strike.weaponPitch, 0.2);
    addAxe(rider, j.hand[0], dir, edgeDirection(strike.weaponPitch, 0.2), 11.0, 4.0, tone::kDarkWood, tone::kSteel);
    // The rider is shrunk to 0.78 before seating, then mount and rider together grow by 1.3.
    seatRider(model, rider, body, j, w.saddle, 0.78);
    model.scaleAll(1.3);
    return model;
}

Model raiderAlive(int row, const Look& look) {
    const Motion motion = motionOfRow(row);
    Gait gait;
    // Idle and walk rows keep the axe carried at rest (step −1).
    Strike strike = chopStrike(-1);
    if (motion.action == Action::Walk) {
        gait.moving = true;
        // Walk steps 0 to 3 map to phases 0, pi/2, pi and 3pi/2.
        gait.phase = motion.step * std::numbers::pi / 2.0;
        gait.stride = 0.7;
        gait.bodyPitch = 0.08 * std::sin(gait.phase);
    } else if (motion.action == Action::Attack) {
        strike = chopStrike(motion.step);
        // Indexed by attack step, which motionOfRow keeps within 0 to 3. The wind-up pitches the
        // wolf by −0.12, and the largest pitch, 0.18, comes on step 2.
        const double lunge[4] = {-0.12, 0.05, 0.18, 0.06};
        gait.bodyPitch = lunge[motion.step];
        // Only the first attack frame crouches, and only step 2 drops the head to −0.3.
        gait.crouch = motion.step == 0 ? 1.6 : 0.0;
        gait.headPitch = motion.step == 2 ? -0.3 : 0.1;
    }
    return raiderFigure(gait, look, strike);
}

Model raiderDeath(int row, int rows, const Look& look) {
    // t runs from 0 to 1 across the dying rows; as it grows the head droops and the right arm's
    // pitch rises from 0.6 to 2.1.
    const double t = deathProgress(row, rows);
    Gait gait;
    gait.headPitch = -0.5 * t;
    Strike strike = chopStrike(-1);
    strike.arm = {0.6 + 1.5 * t, 0.9, 0.3};
    Model model = raiderFigure(gait, look, strike);
    // Starting at 0.1 means even the first dying row is already tipping, and every row with t of
    // 0.9 or more is fully over.
    fallSideways(model, std::min(1.0, 0.1 + t), 7.0);
    Model result;
    // The blood pool appears after t 0.4, and its radii grow from 6 by 4 to 15 by 10 as g goes
    // from 0 to 1. With five rows it first shows at t 0.5, where g is about 0.17. It is put in the
    // result before the figure.
    if (t > 0.4) {
        const double g = std::min(1.0, (t - 0.4) / 0.6);
        result.groundEllipse({4.0, 0.0, 0.0}, 6.0 + 9.0 * g, 4.0 + 6.0 * g, tone::kBlood);
    }
    result.append(model);
    return result;
}

// ---- death knight ----

Model deathKnightFigure(const Gait& gait, const Look& look, double castLift, double magic) {
    Model model;
    const Beast beast = warhorse();
    const BeastJoints h = addQuadruped(model, beast, gait);
    const Rgba cloth = teamCloth(look.team);
    // Barding: a team caparison, a skull chamfron and burning eyes.
    model.ellipsoid(h.saddle + Vec3{0.0, 0.0, -3.2}, {4.9, 8.0, 3.6}, cloth, h.bodyFrame, 0.05);
    model.ellipsoid(h.saddle + Vec3{0.0, 0.0, -5.6}, {5.0, 8.2, 1.2}, teamTrim(look.team), h.bodyFrame, 0.06);
    // The chamfron is placed and turned in headFrame, so it follows the horse's head pitch.
    model.ellipsoid(h.head + h.headFrame * Vec3{0.0, 2.0, 0.4}, {2.0, 3.6, 1.8}, tone::kBone, h.headFrame, 0.3);
    for (double side : {-1.0, 1.0}) {
        model.ball(h.head + Vec3{side * 1.9, 1.6, 0.9}, 0.6, rgb(140, 255, 140), 0.4);
        model.parts.back().outlined = false;
        model.polygon({h.head + Vec3{side * 1.2, -0.5, 2.0}, h.head + Vec3{side * 1.5, -1.2, 4.6}, h.head + Vec3{side * 1.8, 0.4, 2.2}},
            beast.head, 0.2);
    }
    const Vec3 tailRoot = h.saddle + h.bodyFrame * Vec3{0.0, -beast.body.y * 0.95, -1.5};
    model.limb(tailRoot, tailRoot + Vec3{0.0, -2.5, -7.0}, 1.5, 0.7, rgb(24, 22, 28), -0.3);

    Body body;
    body.skin = tone::kBone;
    body.arms = tone::kDarkSteel;
    body.torso = rgb(60, 62, 72);
    body.legs = tone::kDarkSteel;
    body.feet = rgb(40, 40, 48);
    body.drawLegs = false;
    body.hunch = 0.05;
    body.headRadius = 3.4;
    Pose pose;
    // castLift raises the right arm from pitch 0.7 to 2.6 at full lift and straightens its elbow
    // from 0.3 to 0.1.
    pose.right = {0.7 + castLift * 1.9, 0.35, 0.3 - castLift * 0.2};
    pose.left = {1.0, 0.15, 0.5};
    pose.lean = -0.05 + castLift * 0.1;
    Model rider;
    const Joints j = addHumanoid(rider, body, pose);
    const double r = j.headRadius;
    // Skull under a horned helm, spiked pauldrons, a team cape.
    addEyes(rider, j.head, r, rgb(150, 255, 150), 0.36, 0.0);
    rider.ellipsoid(j.head + Vec3{0.0, -0.4, r * 0.45}, {r * 1.1, r * 1.1, r * 0.8}, tone::kDarkSteel, {}, 0.05);
    addHorns(rider, j.head, r, tone::kBone, 1.0);
    addShoulderPads(rider, j.shoulder[0], j.shoulder[1], 2.5, tone::kDarkSteel, true, tone::kBone);
    const Vec3 neckBack = j.neck + Vec3{0.0, -2.0, -0.5};
    // The cape is a flat four-sided polygon hung behind the neck; it widens from 8.4 to 11 across
    // as it falls 10.
    rider.polygon({neckBack + Vec3{-4.2, 0.0, 0.0}, neckBack + Vec3{4.2, 0.0, 0.0}, neckBack + Vec3{5.5, -5.0, -10.0},
                      neckBack + Vec3{-5.5, -5.0, -10.0}},
        cloth, -0.6);
    // The left hand holds a staff topped with a bone ball.
    rider.limb(j.hand[1], j.hand[1] + Vec3{0.0, -1.0, 9.0}, 0.5, 0.5, tone::kDarkWood, 0.1);
    rider.ball(j.hand[1] + Vec3{0.0, -1.0, 9.8}, 1.3, tone::kBone, 0.1);
    // The spell glows appear only in attack rows, where magic is above zero; at full magic their
    // radii reach 8 and 3.5.
    if (magic > 0.0) {
        rider.glow(j.hand[0] + Vec3{0.0, 0.8, 0.8}, 3.0 + 5.0 * magic, rgb(190, 120, 255, 0.9));
        rider.glow(j.hand[0] + Vec3{0.0, 0.8, 0.8}, 1.5 + 2.0 * magic, rgb(240, 220, 255, 0.9));
    }
    // The glow at the face is drawn in every frame, alive and dying.
    rider.glow(j.head + Vec3{0.0, r * 0.9, 0.0}, r * 0.7, rgb(120, 255, 140, 0.5));
    seatRider(model, rider, body, j, h.saddle, 0.8);
    model.scaleAll(1.15);
    return model;
}

Model deathKnightAlive(int row, const Look& look) {
    const Motion motion = motionOfRow(row);
    Gait gait;
    double lift = 0.0, magic = 0.0;
    if (motion.action == Action::Walk) {
        gait.moving = true;
        gait.phase = motion.step * std::numbers::pi / 2.0;
        gait.stride = 0.5;
        gait.headPitch = 0.1 * std::sin(gait.phase);
    } else if (motion.action == Action::Attack) {
        // The lift peaks at step 1 and the glow at step 2, so the arm is already raised when the
        // spell is brightest.
        const double lifts[4] = {0.35, 0.75, 0.45, 0.15};
        const double glows[4] = {0.3, 0.7, 1.0, 0.35};
        lift = lifts[motion.step];
        magic = glows[motion.step];
        gait.headPitch = motion.step == 1 ? 0.35 : 0.0;
        gait.bodyPitch = motion.step == 1 ? 0.08 : 0.0;
    }
    return deathKnightFigure(gait, look, lift, magic);
}

Model deathKnightDeath(int row, int rows, const Look& look) {
    const double t = deathProgress(row, rows);
    Gait gait;
    gait.headPitch = -0.6 * t;
    Model model = deathKnightFigure(gait, look, 0.0, 0.0);
    fallSideways(model, std::min(1.0, 0.1 + t), 8.0);
    Model result;
    // A dark shadow appears from t 0.3, its radii growing from 8 by 5 to 16 by 10.
    if (t > 0.3) {
        const double g = std::min(1.0, (t - 0.3) / 0.7);
        result.groundEllipse({5.0, 0.0, 0.0}, 8.0 + 8.0 * g, 5.0 + 5.0 * g, rgb(40, 30, 50, 0.45));
    }
    result.append(model);
    // The purple glow's alpha fades as 0.6·(1 − t), and it is left out on the last row, where t is
    // 1.
    if (t < 1.0) {
        result.glow({0.0, 0.0, 10.0}, 10.0 + 8.0 * t, rgb(150, 100, 230, 0.6 * (1.0 - t)));
    }
    return result;
}

} // namespace

KindArt raiderArt() {
    // Frame side of 96 with five dying rows; neither rider has an elite look.
    return {"raider", 96, 5, false, raiderAlive, raiderDeath};
}

KindArt deathKnightArt() {
    return {"death-knight", 96, 5, false, deathKnightAlive, deathKnightDeath};
}

} // namespace assetgen::units

/*
 * Draws the footman hero. footmanBody sets colours and proportions, and addHumanoid builds that
 * body in a pose and returns its joints. dressFootman then hangs the cape, armour, team crest,
 * sword and shield from those joints. Alive rows take the pose from the row's motion and
 * chopStrike, while death rows move the pose with death progress and fall backwards. Both apply
 * kHeroScale last.
 */
#include "tools/assetgen/units/gear.h"
#include "tools/assetgen/units/kinds.h"
#include "tools/assetgen/units/moves.h"
#include "tools/assetgen/units/palette.h"

#include <algorithm>
#include <cmath>

namespace assetgen::units {

namespace {

// A touch larger than the rank and file, so the player finds the hero at a glance.
constexpr double kHeroScale = 1.12;

// The torso takes the team cloth, so the tunic shows the team colour.
Body footmanBody(const Look& look) {
    Body body;
    body.skin = tone::kHumanSkin;
    body.legs = rgb(88, 80, 78);
    body.feet = tone::kDarkLeather;
    body.torso = teamCloth(look.team);
    body.arms = tone::kSteel;
    body.hunch = 0.05;
    body.headRadius = 3.7;
    body.chest = {4.6, 3.1, 4.3};
    return body;
}

void dressFootman(Model& model, const Joints& j, const Look& look, double weaponPitch, double twist, double sway) {
    const Rgba cloth = teamCloth(look.team);
    // A short cape in the team colour, so the hero reads from behind as well as from the front.
    const Vec3 nape = j.neck + j.torso * Vec3{0.0, -2.6, -0.8};
    // The hem hangs 11 below and 3.2 behind the nape, shifted sideways by sway, so the cape swings
    // while walking.
    const Vec3 hem = nape + Vec3{sway, -3.2, -11.0};
    model.polygon({nape + Vec3{-3.8, 0.0, 0.0}, nape + Vec3{3.8, 0.0, 0.0}, hem + Vec3{4.6, 0.0, 0.0}, hem + Vec3{0.0, -0.4, -0.8},
                      hem + Vec3{-4.6, 0.0, 0.0}},
        darken(cloth, 0.12), -1.2);
    // Mail skirt, belt and the helmet with its crest in the team colour.
    model.ellipsoid(j.pelvis + Vec3{0.0, 0.0, -0.6}, {3.9, 3.0, 2.6}, tone::kSteel, j.torso, -0.2);
    model.ellipsoid(j.pelvis + j.torso * Vec3{0.0, 0.0, 2.2}, {3.7, 2.9, 0.9}, tone::kLeather, j.torso, 0.1);
    model.ball(j.pelvis + j.torso * Vec3{0.0, 2.8, 2.2}, 0.8, tone::kGold, 0.2);
    addShoulderPads(model, j.shoulder[0], j.shoulder[1], 2.1, tone::kSteel, false, tone::kSteel);
    addEyes(model, j.head, j.headRadius, tone::kEyeDark);
    model.ellipsoid(j.head + Vec3{0.0, -0.2, 0.9}, {4.0, 4.1, 3.3}, tone::kSteel, {}, 0.1);
    model.limb(j.head + Vec3{0.0, 3.9, 1.3}, j.head + Vec3{0.0, 4.1, -1.2}, 0.5, 0.4, tone::kSteel, 0.2);
    model.limb(j.head + Vec3{0.0, 1.8, 4.0}, j.head + Vec3{0.0, -3.4, 3.2}, 1.1, 0.9, cloth, 0.2);
    model.limb(j.head + Vec3{0.0, -3.4, 3.2}, j.head + Vec3{0.0, -5.0, 0.6}, 0.9, 0.6, cloth, 0.2);

    // The sword and shield turn together by the strike twist, matching the pose's torso twist.
    const Mat3 turn = rotationZ(twist);
    const Vec3 blade = turn * swingDirection(weaponPitch, 0.12);
    addSword(model, j.hand[0], blade, 13.0, rgb(222, 228, 236), tone::kLeather);
    const Vec3 shieldFacing = turn * normalized(Vec3{-0.45, 1.0, 0.15});
    // The shield is centred 60% of the way from the left elbow to the left hand, pushed 1.2 out
    // along its facing.
    addShield(model, lerp(j.elbow[1], j.hand[1], 0.6) + shieldFacing * 1.2, shieldFacing, 5.2, cloth, tone::kSteel,
        tone::kGold);
}

Model footmanAlive(int row, const Look& look) {
    const Motion motion = motionOfRow(row);
    Pose pose = basePose(motion, 0.6);
    // Rows that are not attacks pass step -1.
    const Strike strike = chopStrike(motion.action == Action::Attack ? motion.step : -1);
    pose.right = strike.arm;
    if (motion.action == Action::Walk) {
        // The walking sword arm swings against the left arm's walk pitch, offset by -0.35. This
        // must read pose.left before the next line replaces it with the fixed shield pose.
        pose.right.pitch += pose.left.pitch - 0.25 - 0.1;
    }
    pose.left = {0.85, 0.3, 1.0};
    pose.twist = strike.twist;
    pose.lean = strike.lean;
    Model model;
    const Joints j = addHumanoid(model, footmanBody(look), pose);
    dressFootman(model, j, look, strike.weaponPitch, strike.twist,
        motion.action == Action::Walk ? 0.9 * std::sin(pose.walkPhase) : 0.0);
    model.scaleAll(kHeroScale);
    return model;
}

Model footmanDeath(int row, int rows, const Look& look) {
    const double t = deathProgress(row, rows);
    Pose pose;
    pose.right = {0.9 + 0.4 * t, 0.6 + 0.5 * t, 0.3};
    pose.left = {0.9 + 0.3 * t, 0.6 + 0.5 * t, 0.6};
    pose.lean = -0.3 * t;
    Model model;
    // The blood pool is drawn only once progress has reached 1.
    if (t >= 1.0) {
        model.groundEllipse({0.0, -8.0, 0.0}, 11.0, 7.0, tone::kBlood);
    }
    const Joints j = addHumanoid(model, footmanBody(look), pose);
    // The sword pitch rises from 0.9 to 2.3 with progress, and twist and sway stay at zero.
    dressFootman(model, j, look, 0.9 + 1.4 * t, 0.0, 0.0);
    // The fall starts at 0.2 and is complete from t = 0.8 onward.
    fallBackwards(model, std::min(1.0, 0.2 + t), 6.0);
    model.scaleAll(kHeroScale);
    return model;
}

} // namespace

KindArt footmanArt() {
    // The footman is not among enemyKinds. unitSheets builds its sheets separately, under
    // team-coloured footman paths.
    return {"footman", 80, 3, false, footmanAlive, footmanDeath};
}

} // namespace assetgen::units

// Winged and burning things: dragon, daemon and fire elemental.
#include "tools/assetgen/common/random.h"
#include "tools/assetgen/units/dress.h"
#include "tools/assetgen/units/gear.h"
#include "tools/assetgen/units/palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::units {

namespace {

// A bat-like wing on one side (+1 right, −1 left); flap +1 raised, −1 lowered.
void addWing(Model& model, Vec3 root, double side, double span, double flap, Rgba bone, Rgba membrane) {
    // Flap is turned into an elevation angle of up to 0.85 rad. Flap 1 points the wing outward at
    // (±0.66, 0, 0.75).
    const double e = flap * 0.85;
    const Vec3 out{side * std::cos(e), 0.0, std::sin(e)};
    // u runs along the raised span and up along z. back moves toward −y, so a negative back places
    // a joint ahead of the root.
    auto at = [&](double u, double back, double up) { return root + out * u + Vec3{0.0, -back, up}; };
    const Vec3 elbow = at(span * 0.42, -1.8, 1.2);
    const Vec3 wrist = at(span * 0.72, -0.6, 1.6);
    const Vec3 tip = at(span * 1.0, 3.5, 0.0);
    const Vec3 finger1 = at(span * 0.78, span * 0.42, 0.0);
    const Vec3 finger2 = at(span * 0.5, span * 0.45, 0.0);
    const Vec3 tail = at(span * 0.12, span * 0.36, -0.5);
    // The membrane is traced along the leading edge to the tip and then back through the finger
    // tips. The midpoints between tips are pushed a further 1.0 and 1.5 toward −y, which gives the
    // trailing edge its scallops.
    model.polygon({root, elbow, wrist, tip, lerp(tip, finger1, 0.5) + Vec3{0.0, -1.0, 0.0}, finger1,
                      lerp(finger1, finger2, 0.5) + Vec3{0.0, -1.5, 0.0}, finger2, tail},
        membrane, -0.3);
    // The bones taper from root to tip, and the two fingers both spring from the wrist.
    model.limb(root, elbow, 1.3, 1.0, bone, -0.2);
    model.limb(elbow, wrist, 1.0, 0.8, bone, -0.2);
    model.limb(wrist, tip, 0.7, 0.3, bone, -0.2);
    model.limb(wrist, finger1, 0.5, 0.25, bone, -0.25);
    model.limb(wrist, finger2, 0.5, 0.25, bone, -0.25);
    model.ball(wrist, 0.9, bone, -0.1);
}

// ---- dragon ----

struct DragonPose {
    double flap = 0.3;
    double hover = 20.0;
    // thrust moves the neck joints forward and down and tilts the head. At 1 the neck end n2
    // reaches y 17.5, z h+7; at −0.9 it reaches y 11.8, z h+9.85.
    double thrust = 0.0;    // head forward (+) or drawn back (−)
    double mouth = 0.2;     // 0 shut, 1 wide
    // fire sets the size of two glows in front of the mouth; at 0 they are not drawn at all.
    double fire = 0.0;
    double tailWave = 0.0;
    // roll is a rotation about the y axis, applied to the whole model before scaling.
    double roll = 0.0;      // for the fall
};

Model dragonFigure(const DragonPose& p, const Look& look) {
    // Elites change the coat, horn and eye colours, the spikes and the scale, and they add armour,
    // a collar and eye glows.
    const Rgba coat = look.elite ? rgb(46, 40, 52) : rgb(104, 44, 34);
    const Rgba belly = rgb(214, 164, 88);
    const Rgba membrane = mix(teamCloth(look.team), rgb(40, 20, 20), 0.18);
    const Rgba horn = look.elite ? tone::kGold : tone::kBone;
    const double h = p.hover;
    Model model;
    model.ellipsoid({0.0, 0.0, h}, {5.4, 10.0, 5.2}, coat);
    model.ellipsoid({0.0, 0.8, h - 2.4}, {4.2, 8.2, 3.4}, belly, {}, 0.1);
    // Neck and head.
    const Vec3 n0{0.0, 8.0, h + 1.5};
    const Vec3 n1{0.0, 12.0 + p.thrust * 1.5, h + 5.0 - p.thrust * 0.5};
    const Vec3 n2{0.0, 14.5 + p.thrust * 3.0, h + 8.5 - p.thrust * 1.5};
    model.limb(n0, n1, 3.6, 2.8, coat, 0.1);
    model.limb(n1, n2, 2.8, 2.4, coat, 0.15);
    const Mat3 headTilt = rotationX(-0.25 * p.thrust);
    const Vec3 head = n2 + Vec3{0.0, 2.6, 0.6};
    model.ellipsoid(head, {2.8, 4.0, 2.3}, coat, headTilt, 0.2);
    // The jaw drops by 1.3 per unit of mouth and tilts down with it, so mouth 1 opens it fully.
    model.ellipsoid(head + Vec3{0.0, 2.2, -1.6 - p.mouth * 1.3}, {2.1, 3.2, 0.9}, coat, rotationX(-0.4 * p.mouth), 0.18);
    // The tongue only shows once the mouth is open past 0.3.
    if (p.mouth > 0.3) {
        model.ellipsoid(head + Vec3{0.0, 2.6, -1.2 - p.mouth * 0.5}, {1.6, 2.6, 0.6}, rgb(170, 40, 30), {}, 0.19);
    }
    for (double side : {-1.0, 1.0}) {
        model.limb(head + Vec3{side * 1.4, -1.6, 1.6}, head + Vec3{side * 2.4, -5.5, 3.8}, 0.8, 0.15, horn, 0.25);
        model.ball(head + Vec3{side * 1.7, 1.4, 0.9}, 0.6, look.elite ? rgb(255, 60, 30) : rgb(255, 220, 60), 0.3);
        // The eye's part, parts.back() right after the ball call, is drawn without an outline.
        model.parts.back().outlined = false;
    }
    // Tail, legs tucked under in flight.
    const Vec3 t0{0.0, -9.0, h - 0.5};
    const Vec3 t1{p.tailWave * 2.0, -15.0, h - 2.5};
    const Vec3 t2{-p.tailWave * 2.5, -20.5, h - 3.5};
    const Vec3 t3{p.tailWave * 1.5, -25.0, h - 3.0};
    model.limb(t0, t1, 3.6, 2.4, coat, -0.1);
    model.limb(t1, t2, 2.4, 1.4, coat, -0.1);
    model.limb(t2, t3, 1.4, 0.5, coat, -0.1);
    model.polygon({t3 + Vec3{0.0, 1.0, 0.0}, t3 + Vec3{-2.2, -1.2, 0.0}, t3 + Vec3{0.0, -3.4, 0.0}, t3 + Vec3{2.2, -1.2, 0.0}},
        membrane, -0.1);
    for (double side : {-1.0, 1.0}) {
        model.limb({side * 3.4, 5.0, h - 2.5}, {side * 3.6, 7.0, h - 8.0}, 1.5, 1.0, coat, 0.1);
        model.limb({side * 3.6, -5.0, h - 2.5}, {side * 4.0, -3.0, h - 9.0}, 1.9, 1.1, coat, 0.1);
    }
    // Spines along the back; elites wear armour plates and a spiked collar.
    for (int k = 0; k < 5; ++k) {
        // The spines step back 3.5 units each from y 6 to y −8. The height dip of |k−1.5|·0.3 puts
        // k=1 and k=2 highest (h+4.45) and k=4 lowest (h+3.85).
        const Vec3 base{0.0, 6.0 - k * 3.5, h + 4.6 - std::abs(k - 1.5) * 0.3};
        addSpike(model, base, normalized(Vec3{0.0, -0.5, 1.0}), look.elite ? 3.2 : 2.0, look.elite ? 1.0 : 0.7,
            look.elite ? tone::kBone : darken(coat, 0.3));
    }
    if (look.elite) {
        model.ellipsoid({0.0, 1.0, h + 2.6}, {5.0, 6.5, 2.6}, tone::kDarkSteel, {}, 0.05);
        model.ellipsoid({0.0, 1.0, h + 4.7}, {1.8, 4.5, 0.6}, teamCloth(look.team), {}, 0.08);
        for (double side : {-1.0, 1.0}) {
            addSpike(model, n1 + Vec3{side * 2.4, 0.0, 0.0}, normalized(Vec3{side, 0.0, 0.4}), 2.5, 0.8, tone::kGold);
            model.glow(head + Vec3{side * 1.7, 1.4, 0.9}, 1.8, rgb(255, 60, 30, 0.8));
        }
    }
    for (double side : {-1.0, 1.0}) {
        // Both wings are attached at y 3.5 with span 27, mirrored by side, and share the pose's
        // single flap value.
        addWing(model, {side * 4.0, 3.5, h + 3.0}, side, 27.0, p.flap, coat, membrane);
    }
    if (p.fire > 0.0) {
        const Vec3 mouth = head + Vec3{0.0, 5.0, -1.0};
        model.glow(mouth, 3.0 + 5.0 * p.fire, rgb(255, 140, 30, 0.9));
        // The second, brighter glow moves 4 units forward per unit of fire, so a full breath
        // reaches past the first glow.
        model.glow(mouth + Vec3{0.0, 4.0 * p.fire, -0.5}, 2.0 + 5.0 * p.fire, rgb(255, 230, 120, 0.9));
    }
    if (p.roll != 0.0) {
        model.transform(rotationY(p.roll));
    }
    // Scaling comes after the roll, so the roll turns about the unscaled origin.
    model.scaleAll(look.elite ? 1.22 : 1.12);
    return model;
}

Model dragonAlive(int row, const Look& look) {
    // motion.step indexes four-entry tables and must be 0 to 3. Any action other than Idle or Walk
    // takes the attack branch.
    const Motion motion = motionOfRow(row);
    DragonPose p;
    if (motion.action == Action::Idle) {
        p.flap = 0.35;
    } else if (motion.action == Action::Walk) {
        const double flaps[4] = {0.95, 0.25, -0.55, 0.2};
        p.flap = flaps[motion.step];
        // The hover rides a sine offset by 1 rad. Steps 0 to 3 give about 21.26, 20.81, 18.74 and
        // 19.19.
        p.hover = 20.0 + 1.5 * std::sin(motion.step * std::numbers::pi / 2.0 + 1.0);
        p.tailWave = std::sin(motion.step * std::numbers::pi / 2.0);
    } else {
        // The first attack frame is the one a one-frame attack shows: the breath.
        const double thrust[4] = {1.0, -0.9, -0.4, 0.5};
        const double mouth[4] = {1.0, 0.4, 0.6, 0.9};
        const double fire[4] = {1.0, 0.0, 0.3, 0.6};
        const double flaps[4] = {-0.3, 0.8, 0.6, 0.0};
        p.thrust = thrust[motion.step];
        p.mouth = mouth[motion.step];
        p.fire = fire[motion.step];
        p.flap = flaps[motion.step];
    }
    return dragonFigure(p, look);
}

// The dragon drops out of the sky and crashes in flames; its remains burn out quickly.
Model dragonDeath(int row, int rows, const Look& look) {
    const double t = deathProgress(row, rows);
    DragonPose p;
    // The height falls as 20(1 − 1.1t²) and stops at 4.5, which it reaches near t ≈ 0.84, so the
    // last frames lie on the ground.
    p.hover = std::max(4.5, 20.0 * (1.0 - t * t * 1.1));
    // The flap sweeps from 0.9 (raised) at t=0 down to −0.7 at t=1.
    p.flap = 0.9 - 1.6 * t;
    p.thrust = -0.8 * t;
    p.mouth = 0.8;
    p.roll = 0.5 * t;
    p.tailWave = 0.8 * t;
    Model result;
    // The scorch shadow is added before the figure and the glows after it, and it widens and
    // darkens as t rises.
    result.groundEllipse({0.0, 0.0, 0.0}, 10.0 + 14.0 * t, 6.0 + 8.0 * t, rgb(30, 20, 16, 0.2 + 0.4 * t));
    result.append(dragonFigure(p, look));
    result.glow({0.0, 0.0, p.hover}, 10.0 + 14.0 * t, rgb(255, 130, 40, 0.3 + 0.5 * t));
    result.glow({3.0, 4.0, p.hover + 4.0}, 5.0 + 6.0 * t, rgb(255, 220, 120, 0.3 + 0.4 * t));
    return result;
}

// ---- daemon ----

struct DaemonPose {
    Pose body;
    double flap = 0.3;
    double hover = 6.0;
    double weaponPitch = 2.2;
    // burn also shrinks the wing span by up to half and the sword by up to 60%, and it fades the
    // glows.
    double burn = 0.0;   // dying: 0 alive to 1 ash
    // kneel lowers the hip by up to 6 and deepens the hunch by up to 0.3.
    double kneel = 0.0;
};

Model daemonFigure(const DaemonPose& p) {
    const Rgba skin = mix(rgb(164, 36, 30), rgb(40, 30, 28), p.burn);
    Body body;
    body.skin = skin;
    body.arms = skin;
    body.torso = skin;
    body.legs = mix(rgb(66, 34, 28), rgb(30, 24, 22), p.burn);
    body.feet = rgb(24, 20, 20);
    body.hipHeight = 15.0 - p.kneel * 6.0;
    body.hipHalfWidth = 3.6;
    body.legRadius = 2.8;
    body.torsoLength = 14.0;
    body.waist = {5.0, 4.0, 4.5};
    body.chest = {8.0, 5.2, 6.4};
    body.shoulderHalfWidth = 8.5;
    body.armLength = 15.0;
    body.armRadius = 2.7;
    body.handRadius = 2.5;
    body.headRadius = 4.8;
    body.hunch = 0.2 + p.kneel * 0.3;
    body.foot = {2.2, 3.0, 1.6};
    Model model;
    // The returned joints anchor every later attachment: horns, eyes, pads, tail, wings and sword.
    const Joints j = addHumanoid(model, body, p.body);
    const double r = j.headRadius;
    addHorns(model, j.head, r, rgb(40, 30, 28), 1.7);
    addEyes(model, j.head, r, rgb(255, 230, 90), 0.36, 0.05);
    model.ellipsoid(j.head + Vec3{0.0, r * 0.55, -r * 0.5}, {r * 0.7, r * 0.55, r * 0.4}, skin, {}, 0.05);
    addTusks(model, j.head, r, tone::kTusk);
    addShoulderPads(model, j.shoulder[0], j.shoulder[1], 3.4, rgb(44, 36, 36), true, tone::kBone);
    model.ellipsoid(j.pelvis + j.torso * Vec3{0.0, 0.0, 1.0}, {5.4, 4.4, 2.4}, rgb(44, 36, 36), j.torso, 0.2);
    // The two limbs form a tail that runs from behind the pelvis down to 15 units back and 3 down.
    model.limb(j.pelvis + Vec3{0.0, -3.0, 0.0}, j.pelvis + Vec3{2.0, -10.0, -4.0}, 1.8, 0.9, skin, -0.4);
    model.limb(j.pelvis + Vec3{2.0, -10.0, -4.0}, j.pelvis + Vec3{-1.0, -15.0, -3.0}, 0.9, 0.3, skin, -0.4);
    const Rgba membrane = mix(rgb(74, 16, 22), rgb(30, 24, 22), p.burn);
    for (double side : {-1.0, 1.0}) {
        addWing(model, j.chest + j.torso * Vec3{side * 3.0, -4.0, 2.5}, side, 30.0 * (1.0 - 0.5 * p.burn), p.flap,
            rgb(50, 26, 24), membrane);
    }
    // A flaming blade.
    const Vec3 dir = rotationZ(p.body.twist) * swingDirection(p.weaponPitch, 0.15);
    addSword(model, j.hand[0], dir, 24.0 * (1.0 - 0.6 * p.burn), rgb(255, 180, 80), rgb(40, 30, 30));
    // The blade, hand and eye glows stop once burn reaches 0.9, and before that they dim by 1 −
    // burn.
    if (p.burn < 0.9) {
        const double fade = 1.0 - p.burn;
        for (int k = 1; k <= 4; ++k) {
            model.glow(j.hand[0] + dir * (5.0 * k), 4.0, rgb(255, 130, 30, 0.75 * fade));
        }
        model.glow(j.hand[1], 4.0, rgb(255, 150, 40, 0.7 * fade));
        for (double side : {-1.0, 1.0}) {
            model.glow(j.head + Vec3{side * r * 0.36, r * 0.9, 0.0}, r * 0.5, rgb(255, 200, 60, 0.8 * fade));
        }
    }
    // The hover lift is applied to the finished figure, then everything is scaled by 1.3.
    model.transform({}, {0.0, 0.0, p.hover});
    model.scaleAll(1.3);
    return model;
}

Model daemonAlive(int row, const Look&) {
    const Motion motion = motionOfRow(row);
    DaemonPose p;
    // The left arm is fixed for every action and is only raised further during attacks.
    p.body = basePose(motion, 0.35);
    p.body.left = {0.6, 0.5, 0.7};
    if (motion.action == Action::Walk) {
        const double flaps[4] = {0.9, 0.2, -0.5, 0.2};
        p.flap = flaps[motion.step];
        // This uses the same hover sine as the dragon's walk, around a base of 6.
        p.hover = 6.0 + 1.5 * std::sin(motion.step * std::numbers::pi / 2.0 + 1.0);
    }
    // chopStrike is given −1 outside attacks. Its arm, twist, lean and weapon pitch are used for
    // every row.
    const Strike strike = chopStrike(motion.action == Action::Attack ? motion.step : -1);
    p.body.right = strike.arm;
    p.body.twist = strike.twist;
    p.body.lean = strike.lean;
    p.weaponPitch = strike.weaponPitch;
    if (motion.action == Action::Attack) {
        // Wings are raised on the first attack frame and lowered (−0.3) on the others.
        p.flap = motion.step == 0 ? 0.9 : -0.3;
        p.body.left = {1.2, 0.6, 0.4};
    }
    return daemonFigure(p);
}

// The daemon sinks to its knees, burns and crumbles to a smouldering heap.
Model daemonDeath(int row, int rows, const Look&) {
    const double t = deathProgress(row, rows);
    DaemonPose p;
    p.hover = 6.0 * (1.0 - t);
    // Kneeling completes at t = 2/3, while hovering, burning and the fall of the wings continue to
    // t = 1.
    p.kneel = std::min(1.0, t * 1.5);
    p.burn = t;
    // The flap sweeps from 0.4 down to −0.6.
    p.flap = -0.6 * t + 0.4 * (1.0 - t);
    p.body.right = {0.4 + 1.0 * t, 0.8, 0.4};
    p.body.left = {0.4 + 1.2 * t, 0.8, 0.4};
    p.body.lean = 0.4 * t;
    p.weaponPitch = 0.6;
    Model figure = daemonFigure(p);
    if (t > 0.6) {
        // After t = 0.6 the height squashes linearly to 0.25 at t = 1 while width grows by up to
        // 30%. At t = 0.8, squash is 0.625 and x and y scale by 1.15.
        const double squash = 1.0 - (t - 0.6) / 0.4 * 0.75;
        figure.transform(Mat3{{1.0 + (1.0 - squash) * 0.4, 0.0, 0.0}, {0.0, 1.0 + (1.0 - squash) * 0.4, 0.0}, {0.0, 0.0, squash}});
    }
    Model result;
    result.groundEllipse({0.0, 0.0, 0.0}, 16.0 + 14.0 * t, 10.0 + 9.0 * t, rgb(24, 16, 14, 0.3 + 0.4 * t));
    result.append(figure);
    // Seeding from fixed text plus the row gives each frame its own spark layout, the same on
    // every run.
    Random random(seedFromText("daemon-death") + static_cast<std::uint64_t>(row));
    for (int k = 0; k < 9; ++k) {
        // Sparks sink by up to 70% as t rises. Their positions are scaled by 1.3 to match the
        // figure's scaleAll.
        const Vec3 at{random.range(-14.0, 14.0), random.range(-8.0, 8.0), random.range(2.0, 40.0) * (1.0 - 0.7 * t)};
        result.glow(at * 1.3, random.range(5.0, 10.0), rgb(255, 120 + random.below(80), 30, 0.5 + 0.3 * (1.0 - t)));
    }
    return result;
}

// ---- fire elemental ----

Model fireElementalFigure(int seedRow, const Strike& strike, double bob, const Look& look, double fade) {
    // seedRow fixes the random flame tongues, so each frame flickers differently but reproducibly.
    Random random(seedFromText("fire-elemental") + static_cast<std::uint64_t>(seedRow));
    Model model;
    const double h = 13.0 + bob;
    const Rgba rock = rgb(62, 42, 38);
    const Rgba flame = rgb(255, 128, 30, 0.92);
    const Rgba bright = rgb(255, 206, 80, 0.95);
    // fade shrinks most sizes and offsets. Some values stay fixed, such as the front streak radii
    // and the tongues' y spread and base height jitter.
    const double s = fade;
    // A tapering column of fire down to the ground, a rocky core, flame shoulders and a burning head.
    model.limb({0.0, 0.0, h - 2.0}, {0.0, -1.0, 1.5}, 5.2 * s, 1.6 * s, flame, -0.3);
    model.ellipsoid({0.0, 0.0, h}, Vec3{6.2, 4.8, 6.6} * s, rock);
    for (int k = 0; k < 5; ++k) {
        // The five streaks fan across the front of the core at angles from −0.9 to 0.9 rad, in
        // 0.45 steps.
        const double a = -0.9 + k * 0.45;
        model.limb({std::sin(a) * 5.0 * s, 4.3 * s, h + 3.0 - k % 2 * 3.0}, {std::sin(a + 0.3) * 4.0 * s, 4.8 * s, h - 2.0 - k % 3},
            0.45, 0.3, rgb(255, 150, 40), 0.2);
        model.parts.back().outlined = false;
    }
    // Team-coloured binding stones set in the core.
    for (double side : {-1.0, 0.0, 1.0}) {
        model.ball({side * 3.0 * s, 4.4 * s, h + 1.5 - std::abs(side)}, 1.3 * s, teamCloth(look.team), 0.3);
    }
    model.ellipsoid({0.0, 0.0, h + 2.6}, Vec3{6.7, 5.3, 1.5} * s, teamCloth(look.team), {}, 0.25);
    const Vec3 head{0.0, 1.0, h + 9.0 * s};
    model.ball(head, 4.0 * s, flame, 0.1);
    model.parts.back().outlined = false;
    model.ball(head + Vec3{0.0, 0.8, -0.5}, 2.8 * s, bright, 0.15);
    model.parts.back().outlined = false;
    for (double side : {-1.0, 1.0}) {
        model.ball(head + Vec3{side * 1.3, 3.2 * s, 0.3}, 0.8 * s, rgb(255, 255, 230), 0.3);
        model.parts.back().outlined = false;
    }
    for (int k = 0; k < 7; ++k) {
        const double a = random.range(-1.3, 1.3);
        const Vec3 base{std::sin(a) * 4.5 * s, std::cos(a) * 1.5, h + 5.0 * s + random.range(-1.0, 2.0)};
        const Vec3 tip = base + Vec3{random.range(-1.5, 1.5), random.range(-1.5, 1.0), random.range(5.0, 9.0) * s};
        model.polygon({base + Vec3{-1.6 * s, 0.0, 0.0}, tip, base + Vec3{1.6 * s, 0.0, 0.0}}, k % 2 == 0 ? flame : bright, -0.05);
        model.parts.back().outlined = false;
    }
    // Arms of flame with stone fists.
    const ArmPose arms[2] = {strike.arm, {0.5, 0.5, 0.6}};
    for (int side = 0; side < 2; ++side) {
        const double sign = side == 0 ? 1.0 : -1.0;
        const Vec3 shoulder{sign * 6.0 * s, 0.0, h + 4.0 * s};
        // The elbow and fist each sit 6·s along a twisted swing direction. The fist adds the elbow
        // bend to the pitch, and sign mirrors the sideways spread.
        const Vec3 elbow = shoulder + rotationZ(strike.twist) * swingDirection(arms[side].pitch, sign * arms[side].out) * 6.0 * s;
        const Vec3 fist = elbow + rotationZ(strike.twist) * swingDirection(arms[side].pitch + arms[side].elbow, sign * 0.1) * 6.0 * s;
        model.limb(shoulder, elbow, 2.6 * s, 2.1 * s, flame, 0.0);
        model.parts.back().outlined = false;
        model.limb(elbow, fist, 2.1 * s, 1.8 * s, bright, 0.0);
        model.parts.back().outlined = false;
        // Stone fists bound in the summoner's colour.
        model.ball(fist, 2.5 * s, mix(rock, teamCloth(look.team), 0.7), 0.05);
        model.glow(fist, 3.5 * s, rgb(255, 140, 30, 0.35));
    }
    model.glow({0.0, 0.0, h}, 13.0 * s, rgb(255, 110, 20, 0.3));
    model.glow(head, 5.0 * s, rgb(255, 220, 120, 0.4));
    // The 1.35 scale is applied last, so every size above is in unscaled units.
    model.scaleAll(1.35);
    return model;
}

Model fireElementalAlive(int row, const Look& look) {
    const Motion motion = motionOfRow(row);
    Strike strike = thrustStrike(motion.action == Action::Attack ? motion.step : -1);
    // Outside attacks the strike's arm is replaced with a fixed pose, but its twist is kept.
    if (motion.action != Action::Attack) {
        strike.arm = {0.5, 0.5, 0.6};
    }
    // The walk bob over steps 0 to 3 is 0, 1.2, 0 and −1.2.
    const double bob = motion.action == Action::Walk ? 1.2 * std::sin(motion.step * std::numbers::pi / 2.0) : 0.0;
    return fireElementalFigure(row, strike, bob, look, 1.0);
}

// The flames gutter out, leaving embers on a scorched patch.
Model fireElementalDeath(int row, int rows, const Look& look) {
    const double t = deathProgress(row, rows);
    Model result;
    result.groundEllipse({0.0, 0.0, 0.0}, 8.0 + 6.0 * t, 5.0 + 4.0 * t, rgb(30, 20, 16, 0.3 + 0.4 * t));
    // From t = 0.95 only the scorch and the embers remain.
    if (t < 0.95) {
        Strike strike = thrustStrike(-1);
        strike.arm = {0.3, 0.7, 0.2};
        // Seeding with 20 + row keeps the death flames from copying the alive frames of the same
        // row. The figure sinks 8 units and shrinks to 30% size by t = 1.
        Model figure = fireElementalFigure(20 + row, strike, -8.0 * t, look, 1.0 - 0.7 * t);
        result.append(figure);
    }
    Random random(seedFromText("embers") + static_cast<std::uint64_t>(row));
    for (int k = 0; k < 8; ++k) {
        // Embers spread wider (×0.5 up to ×1.5) and settle lower as t rises.
        const Vec3 at{random.range(-9.0, 9.0) * (0.5 + t), random.range(-5.0, 5.0), random.range(0.5, 3.0) + (1.0 - t) * random.range(0.0, 16.0)};
        result.ball(at, random.range(0.8, 1.6), k % 2 == 0 ? rgb(62, 42, 38) : rgb(255, 120, 30));
        result.glow(at, 2.5, rgb(255, 130, 30, 0.7 * (1.0 - 0.6 * t)));
    }
    return result;
}

} // namespace

KindArt dragonArt() {
    // Each builder pairs a kind's name with its alive and death model functions.
    return {"dragon", 144, 5, true, dragonAlive, dragonDeath};
}

KindArt daemonArt() {
    return {"daemon", 128, 5, false, daemonAlive, daemonDeath};
}

KindArt fireElementalArt() {
    return {"fire-elemental", 96, 5, false, fireElementalAlive, fireElementalDeath};
}

} // namespace assetgen::units

// The catapult: a wheeled frame with a throwing arm, a team banner and cloth.
#include "tools/assetgen/units/gear.h"
#include "tools/assetgen/units/kinds.h"
#include "tools/assetgen/units/moves.h"
#include "tools/assetgen/units/palette.h"

#include <cmath>
#include <numbers>

namespace assetgen::units {

namespace {

// Builds the wheel with its thin axis turned sideways by the quarter turn about y. The sign of
// hub.x pushes the inner disc, the spokes and the iron cap outward, away from the frame on either
// side.
void addWheel(Model& model, Vec3 hub, double radius, double turn) {
    const Mat3 upright = rotationY(std::numbers::pi / 2.0);
    model.ellipsoid(hub, {radius, radius, 0.9}, tone::kDarkWood, upright);
    model.ellipsoid(hub + Vec3{hub.x > 0 ? 0.5 : -0.5, 0.0, 0.0}, {radius * 0.72, radius * 0.72, 0.6}, tone::kWood, upright, 0.05);
    // Three rods through the hub, 60 degrees apart, give six spokes. Walking frames advance `turn`
    // so the wheel appears to roll.
    for (int k = 0; k < 3; ++k) {
        const double a = turn + k * std::numbers::pi / 3.0;
        const Vec3 spoke{0.0, std::cos(a) * radius * 0.9, std::sin(a) * radius * 0.9};
        const Vec3 offset{hub.x > 0 ? 0.8 : -0.8, 0.0, 0.0};
        model.limb(hub + offset - spoke, hub + offset + spoke, 0.45, 0.45, tone::kDarkWood, 0.1);
    }
    model.ball(hub + Vec3{hub.x > 0 ? 1.0 : -1.0, 0.0, 0.0}, 0.9, tone::kIron, 0.15);
}

// armAngle: 0 cocked back along the frame, pi/2 upright against the crossbar.
Model catapultFigure(double wheelTurn, double armAngle, bool loaded, double bob, const Look& look) {
    Model model;
    const Rgba cloth = teamCloth(look.team);
    // z is the height of the frame rails. bob lifts the frame, arm and cargo, but the wheel hubs
    // stay fixed at 3.6, so the body rocks over its wheels.
    const double z = 4.2 + bob;
    for (double side : {-1.0, 1.0}) {
        model.limb({side * 4.6, -9.5, z}, {side * 4.6, 9.5, z}, 1.1, 1.1, tone::kWood);
        addWheel(model, {side * 6.2, 6.0, 3.6}, 3.6, wheelTurn);
        // The rear wheels are offset by 0.5 rad so the front and back spokes don't line up.
        addWheel(model, {side * 6.2, -6.0, 3.6}, 3.6, wheelTurn + 0.5);
        // The uprights that carry the crossbar.
        model.limb({side * 4.6, 1.5, z}, {side * 3.4, 2.5, z + 9.5}, 0.9, 0.8, tone::kWood, 0.05);
        model.limb({side * 4.6, 6.0, z}, {side * 3.4, 2.5, z + 9.5}, 0.8, 0.7, tone::kWood, 0.05);
    }
    model.limb({-4.6, 8.5, z}, {4.6, 8.5, z}, 0.9, 0.9, tone::kWood);
    model.limb({-4.6, -8.5, z}, {4.6, -8.5, z}, 0.9, 0.9, tone::kWood);
    model.limb({-3.6, 2.5, z + 9.5}, {3.6, 2.5, z + 9.5}, 1.0, 1.0, tone::kDarkWood, 0.1);
    model.ellipsoid({0.0, 2.5, z + 9.5}, {2.2, 1.3, 1.3}, cloth, {}, 0.15);
    // Torsion bundle and the arm swinging up from the back.
    const Vec3 pivot{0.0, -2.5, z + 1.0};
    model.limb({-3.8, -2.5, z + 1.0}, {3.8, -2.5, z + 1.0}, 1.5, 1.5, rgb(170, 140, 96));
    // At armAngle 0, dir is (0,-1,0), lying back along the frame. At pi/2 it is (0,0,1), straight
    // up. The arm is 13 units long from the pivot.
    const Vec3 dir{0.0, -std::cos(armAngle), std::sin(armAngle)};
    const Vec3 end = pivot + dir * 13.0;
    model.limb(pivot, end, 1.1, 0.9, tone::kWood, 0.2);
    // This vector is perpendicular to dir, since their dot product is -cos*sin + sin*cos = 0. The
    // cup's basis is x, cross(cupNormal, x) and cupNormal, so the cup always faces away from the
    // arm.
    const Vec3 cupNormal = normalized(Vec3{0.0, std::sin(armAngle), std::cos(armAngle)});
    model.ellipsoid(end + cupNormal * 0.6, {2.2, 2.2, 1.0}, tone::kDarkWood, {{1.0, 0.0, 0.0}, normalized(cross(cupNormal, Vec3{1.0, 0.0, 0.0})), cupNormal}, 0.25);
    if (loaded) {
        // The stone is placed 2.2 out along the cup normal, its own radius, so it sits in the cup.
        model.ball(end + cupNormal * 2.2, 2.2, rgb(120, 114, 106), 0.3);
    }
    // A team tarp over the ammunition at the back and a banner on a pole.
    model.ellipsoid({0.0, -7.2, z + 1.6}, {4.2, 2.4, 1.8}, cloth, {}, 0.1);
    model.ball({-1.6, -7.0, z + 3.1}, 1.5, rgb(120, 114, 106), 0.05);
    const Vec3 pole{-4.6, -9.0, z};
    model.limb(pole, pole + Vec3{0.0, 0.0, 15.0}, 0.45, 0.45, tone::kDarkWood, -0.1);
    model.polygon({pole + Vec3{0.0, 0.0, 14.8}, pole + Vec3{0.0, -6.5, 13.8}, pole + Vec3{0.0, -5.5, 11.0}, pole + Vec3{0.0, -6.5, 8.5},
                      pole + Vec3{0.0, 0.0, 9.5}},
        cloth, -0.1);
    // Scaling happens last, so every coordinate above is in unscaled units.
    model.scaleAll(1.55);
    return model;
}

Model catapultAlive(int row, const Look& look) {
    const Motion motion = motionOfRow(row);
    if (motion.action == Action::Walk) {
        // While walking, the wheels turn pi/6 per step and odd steps lift the frame by 0.25. The
        // arm stays cocked and loaded.
        return catapultFigure(motion.step * std::numbers::pi / 6.0, 0.35, true, 0.25 * (motion.step % 2), look);
    }
    if (motion.action == Action::Attack) {
        // Indexed by motion.step, so attack steps must be 0 to 3. The stone shows only in steps 0
        // and 1. Step 2 swings the arm to 1.55, almost upright, and step 3 settles it back to 1.3.
        const double angles[4] = {0.15, 0.9, 1.55, 1.3};
        return catapultFigure(0.0, angles[motion.step], motion.step < 2, 0.0, look);
    }
    // Any other action gives the still, loaded pose.
    return catapultFigure(0.0, 0.35, true, 0.0, look);
}

} // namespace

KindArt catapultArt() {
    KindArt art;
    art.id = "catapult";
    art.frame = 96;
    // With zero death rows, addKindSheets writes no death sheet for the catapult, so death is
    // never set.
    art.deathRows = 0;
    art.alive = catapultAlive;
    return art;
}

} // namespace assetgen::units

/*
 * Poses a four-legged beast for one frame of its gait and adds its parts to the model: the four
 * legs, then the body ellipsoid, then neck, head and snout. Body height, bounce and leg swing all
 * come from the gait's phase. The body pitch turns the shoulder and hip points through the body
 * frame. The returned joints give the posed saddle, withers, head and snout tip, with the body and
 * head frames, so further parts can be placed against the pose.
 */
#include "tools/assetgen/units/quadruped.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::units {

BeastJoints addQuadruped(Model& model, const Beast& beast, const Gait& gait) {
    BeastJoints j;
    // |sin| peaks twice per phase cycle, so the body rises by up to 0.6 once for each diagonal
    // pair's step; a standing beast gets no bounce.
    const double bounce = gait.moving ? 0.6 * std::abs(std::sin(gait.phase)) : 0.0;
    const Vec3 centre{0.0, 0.0, beast.backHeight - gait.crouch + bounce};
    j.bodyFrame = rotationX(gait.bodyPitch);
    const Vec3 front = centre + j.bodyFrame * Vec3{0.0, beast.halfLength, 0.0};
    const Vec3 back = centre + j.bodyFrame * Vec3{0.0, -beast.halfLength, 0.0};

    // Legs in diagonal pairs: front right with back left.
    const double upper = beast.legLength * 0.5, lower = beast.legLength * 0.55;
    for (int leg = 0; leg < 4; ++leg) {
        const bool isFront = leg < 2;
        const double side = leg % 2 == 0 ? 1.0 : -1.0;
        // Leg 0 (front, +x) and leg 3 (back, −x) form the first pair; legs 1 and 2 run half a
        // cycle (π) behind them.
        const bool firstPair = (isFront && side > 0) || (!isFront && side < 0);
        const double phase = gait.phase + (firstPair ? 0.0 : std::numbers::pi);
        const double swing = gait.moving ? gait.stride * std::sin(phase) : 0.0;
        // Only the half cycle where cos(phase) is above zero lifts the foot; in the other half
        // lift is 0, so knee and hoof share the swing angle and the leg stays straight.
        const double lift = gait.moving ? std::max(0.0, std::cos(phase)) : 0.0;
        // Leg roots sit a hip half-width to each side, and 0.35 of the body's vertical radius
        // below the shoulder or hip point.
        const Vec3 root = (isFront ? front : back) + Vec3{side * beast.hipHalfWidth, 0.0, -beast.body.z * 0.35};
        const double bend = isFront ? -0.6 : 0.6;
        // swingDirection(0, 0) points straight down. The opposite bend signs fold front and back
        // knees opposite ways, and the lower segment turns against the upper one. At full lift a
        // front leg's upper part is at swing − 0.21 and its lower part at swing + 0.36.
        const Vec3 knee = root + swingDirection(swing + bend * 0.35 * lift, 0.0) * upper;
        Vec3 hoof = knee + swingDirection(swing - bend * 0.6 * lift, 0.0) * lower;
        // Keeps the hoof ball from sinking below the ground plane.
        hoof.z = std::max(hoof.z, beast.hoofRadius * 0.7);
        // A negative bias sorts the back legs earlier in drawModel, so they are painted behind
        // parts of similar depth.
        const double bias = isFront ? 0.0 : -0.2;
        model.limb(root, knee, beast.legRadius * 1.35, beast.legRadius, isFront ? beast.legs : beast.coat, bias);
        model.limb(knee, hoof, beast.legRadius, beast.legRadius * 0.85, beast.legs, bias);
        model.ball(hoof, beast.hoofRadius, beast.hooves, bias);
    }

    model.ellipsoid(centre, beast.body, beast.coat, j.bodyFrame);
    j.saddle = centre + j.bodyFrame * Vec3{0.0, 0.0, beast.body.z * 0.9};
    j.withers = front + j.bodyFrame * Vec3{0.0, 0.0, beast.body.z * 0.6};

    // The gait's pitches add to the beast's rest pitch. With the default 0.9 rad and length 4, the
    // head sits about 2.5 forward of and 3.1 above the neck base.
    const double neckAngle = beast.neckPitch + gait.headPitch + gait.bodyPitch;
    const Vec3 neckDir{0.0, std::cos(neckAngle), std::sin(neckAngle)};
    const Vec3 neckBase = front + j.bodyFrame * Vec3{0.0, beast.body.y * 0.1, beast.body.z * 0.2};
    j.head = neckBase + neckDir * beast.neckLength;
    // The head frame turns by only half the extra head pitch and ignores the body pitch.
    j.headFrame = rotationX(gait.headPitch * 0.5);
    model.limb(neckBase, j.head, beast.body.x * 0.75, beast.headRadius * 0.75, beast.coat, 0.1);
    model.ball(j.head, beast.headRadius, beast.head, 0.15);
    const Vec3 snoutCentre = j.head + j.headFrame * Vec3{0.0, beast.headRadius * 0.6 + beast.snout.y * 0.6, -beast.headRadius * 0.3};
    model.ellipsoid(snoutCentre, beast.snout, beast.head, j.headFrame, 0.2);
    j.snoutTip = snoutCentre + j.headFrame * Vec3{0.0, beast.snout.y, 0.0};
    return j;
}

} // namespace assetgen::units

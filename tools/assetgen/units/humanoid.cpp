/*
 * Builds a posed two-legged figure into a Model and returns its joint positions, so callers can
 * hang faces, clothes and weapons on them. addHumanoid works outward from the pelvis: first the
 * torso frame, then legs, torso shells, arms and head, each placed from joints computed just
 * before it. walkPose sets a phase that addHumanoid turns into leg swing, knee lift and pelvis
 * bob, and columnFacing maps a sheet column to a turn angle.
 */
#include "tools/assetgen/units/humanoid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::units {

Joints addHumanoid(Model& model, const Body& body, const Pose& pose) {
    Joints j;
    const double walkPhase = pose.walking ? pose.walkPhase : 0.0;
    // |cos| is 1 at walk phases 0 and pi, the passing frames of walkPose, and 0 at the stride
    // frames, so the pelvis rises by 0.5 as the legs pass.
    const double passing = pose.walking ? std::abs(std::cos(walkPhase)) : 0.0;
    j.pelvis = {0.0, 0.0, body.hipHeight + pose.bob + 0.5 * passing};
    j.torso = rotationZ(pose.twist) * rotationX(body.hunch + pose.lean);
    j.chest = j.pelvis + j.torso * Vec3{0.0, 0.0, body.torsoLength * 0.62};
    j.neck = j.pelvis + j.torso * Vec3{0.0, 0.0, body.torsoLength};
    j.headRadius = body.headRadius;
    // The head sits straight above the neck rather than along the torso axis, so hunch and lean
    // never tip it off vertical.
    j.head = j.neck + Vec3{0.0, 0.0, body.neckLength + body.headRadius * 0.85};

    // Legs.
    const double thigh = body.hipHeight * 0.52, shin = body.hipHeight * 0.5;
    for (int side = 0; side < 2; ++side) {
        const double sign = side == 0 ? 1.0 : -1.0;
        // The left leg runs half a cycle behind the right, so their swings are always opposite.
        const double phase = walkPhase + (side == 0 ? 0.0 : std::numbers::pi);
        const double swing = pose.walking ? pose.stride * std::sin(phase) : 0.0;
        const double lift = pose.walking ? std::max(0.0, std::cos(phase)) : 0.0;
        j.hip[side] = j.pelvis + Vec3{sign * body.hipHalfWidth, 0.0, -0.6};
        // Only a leg whose cosine is positive lifts: its thigh pitches by +0.55 of the lift and
        // its shin by −0.45, which bends the knee.
        j.knee[side] = j.hip[side] + swingDirection(swing + 0.55 * lift, sign * 0.05) * thigh;
        j.foot[side] = j.knee[side] + swingDirection(swing - 0.45 * lift, sign * 0.03) * shin;
        // Keeps the foot from dropping below 0.6 of the foot's height, which is 0.72 for the
        // default 1.2.
        j.foot[side].z = std::max(j.foot[side].z, body.foot.z * 0.6);
        // Leg joints are still filled in when legs are not drawn, so seatRider can build bent legs
        // from j.hip.
        if (!body.drawLegs) {
            continue;
        }
        model.limb(j.hip[side], j.knee[side], body.legRadius * 1.1, body.legRadius, body.legs);
        model.limb(j.knee[side], j.foot[side], body.legRadius, body.legRadius * 0.85, body.legs);
        model.ellipsoid(j.foot[side] + Vec3{0.0, body.foot.y * 0.45, -body.foot.z * 0.2}, body.foot, body.feet);
    }

    // Torso.
    model.ellipsoid(j.pelvis + j.torso * Vec3{0.0, 0.0, body.waist.z * 0.55}, body.waist, body.torso, j.torso);
    model.ellipsoid(j.chest, body.chest, body.torso, j.torso);

    // Arms.
    const Mat3 twist = rotationZ(pose.twist);
    const double upper = body.armLength * 0.5, lower = body.armLength * 0.5;
    for (int side = 0; side < 2; ++side) {
        const double sign = side == 0 ? 1.0 : -1.0;
        const ArmPose& arm = side == 0 ? pose.right : pose.left;
        j.shoulder[side] = j.pelvis + j.torso * Vec3{sign * body.shoulderHalfWidth, 0.0, body.torsoLength * 0.86};
        // Arm directions turn with the torso's twist but ignore its hunch and lean.
        const Vec3 upperDir = twist * swingDirection(arm.pitch, sign * arm.out);
        j.forearm[side] = twist * swingDirection(arm.pitch + arm.elbow, sign * arm.out * 0.5);
        j.elbow[side] = j.shoulder[side] + upperDir * upper;
        j.hand[side] = j.elbow[side] + j.forearm[side] * lower;
        model.limb(j.shoulder[side], j.elbow[side], body.armRadius * 1.1, body.armRadius, body.arms);
        model.limb(j.elbow[side], j.hand[side], body.armRadius, body.armRadius * 0.9, body.arms);
        model.ball(j.hand[side], body.handRadius, body.skin, 0.05);
    }

    // Without a drawn head, j.head still holds where the head would be, for callers that add their
    // own.
    if (body.drawHead) {
        model.limb(j.neck, j.head, body.headRadius * 0.45, body.headRadius * 0.4, body.skin, -0.5);
        model.ball(j.head, body.headRadius, body.skin);
    }
    return j;
}

Pose walkPose(int frame, double stride) {
    Pose pose;
    pose.walking = true;
    pose.stride = stride;
    // Frames 0 to 3 give phases 0, pi/2, pi and 3pi/2; at frame 1 the right arm's pitch drops to
    // −0.10 and the left rises to 0.60.
    pose.walkPhase = frame * std::numbers::pi / 2.0;
    const double swing = std::sin(pose.walkPhase);
    pose.right.pitch = 0.25 - 0.35 * swing;
    pose.left.pitch = 0.25 + 0.35 * swing;
    return pose;
}

double columnFacing(int column) {
    // Each column is an eighth turn: column 2 gives pi/2 and column 4 gives pi.
    return column * std::numbers::pi / 4.0;
}

} // namespace assetgen::units

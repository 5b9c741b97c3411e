#pragma once

#include "tools/assetgen/units/rig.h"

namespace assetgen::units {

// Proportions and colours of a two-legged figure, in battlefield pixels.
struct Body {
    double hipHeight = 10.5;
    double hipHalfWidth = 2.4;
    double legRadius = 1.8;
    double torsoLength = 9.0;
    Vec3 waist{3.4, 2.6, 3.0};
    Vec3 chest{4.8, 3.2, 4.2};
    double shoulderHalfWidth = 4.9;
    double armLength = 9.0;
    double armRadius = 1.6;
    double handRadius = 1.6;
    double headRadius = 4.0;
    double neckLength = 0.8;
    double hunch = 0.15;
    Vec3 foot{1.6, 2.4, 1.2};
    Rgba skin;
    Rgba legs;
    Rgba feet;
    Rgba torso;
    Rgba arms;
    bool drawHead = true;
    bool drawLegs = true;
};

struct ArmPose {
    double pitch = 0.25; // 0 hanging, pi/2 forward, pi up
    double out = 0.22;   // away from the body
    double elbow = 0.35; // extra pitch of the forearm
};

struct Pose {
    bool walking = false;
    double walkPhase = 0.0;
    double stride = 0.55;
    double bob = 0.0;
    double lean = 0.0;
    double twist = 0.0;
    ArmPose right;
    ArmPose left;
};

// Where the figure's joints ended up; index 0 is the right side, 1 the left.
struct Joints {
    Vec3 pelvis;
    Vec3 chest;
    Vec3 neck;
    Vec3 head;
    double headRadius = 0.0;
    Mat3 torso;
    Vec3 shoulder[2];
    Vec3 elbow[2];
    Vec3 hand[2];
    Vec3 forearm[2];
    Vec3 hip[2];
    Vec3 knee[2];
    Vec3 foot[2];
};

Joints addHumanoid(Model& model, const Body& body, const Pose& pose);

// The four frames of a walk cycle: passing with the right knee up, right foot forward, passing with the
// left knee up, left foot forward.
Pose walkPose(int frame, double stride = 0.55);
// The eight-way facing of column c of a sheet (north, north-east, east, south-east, south).
double columnFacing(int column);

} // namespace assetgen::units

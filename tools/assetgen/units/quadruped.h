#pragma once

#include "tools/assetgen/units/rig.h"

namespace assetgen::units {

// A four-legged animal: wolf, horse, boar, sheep. Sizes in battlefield pixels.
struct Beast {
    double backHeight = 9.0;   // height of the body's centre line
    double halfLength = 7.0;   // from the body's centre to the shoulders and hips
    Vec3 body{4.0, 8.5, 4.2};  // body ellipsoid
    double hipHalfWidth = 2.4;
    double legLength = 8.0;
    double legRadius = 1.3;
    double hoofRadius = 1.2;
    double neckLength = 4.0;
    double neckPitch = 0.9;    // from straight forward, upwards
    double headRadius = 3.0;
    Vec3 snout{1.6, 2.6, 1.5};
    Rgba coat;
    Rgba legs;
    Rgba hooves;
    Rgba head;
};

struct BeastJoints {
    Vec3 saddle;     // top of the back, at the centre
    Vec3 withers;    // top of the shoulders
    Vec3 head;
    Vec3 snoutTip;
    Mat3 bodyFrame;
    Mat3 headFrame;
};

struct Gait {
    bool moving = false;
    double phase = 0.0;
    double stride = 0.55;
    double bodyPitch = 0.0; // nose up positive
    double headPitch = 0.0; // extra head lift
    double crouch = 0.0;    // lowers the body
};

BeastJoints addQuadruped(Model& model, const Beast& beast, const Gait& gait);

} // namespace assetgen::units

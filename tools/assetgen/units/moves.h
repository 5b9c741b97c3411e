#pragma once

#include "tools/assetgen/units/humanoid.h"

namespace assetgen::units {

enum class Action { Idle, Walk, Attack };

// What a row of an alive sheet shows: row 0 idle, rows 1 to 4 the walk, rows 5 to 8 the attack.
struct Motion {
    Action action = Action::Idle;
    int step = 0;
};

Motion motionOfRow(int row);

// The standing or walking pose of a row; attacks start from the idle stance.
Pose basePose(Motion motion, double stride = 0.55);

// One arm's part in a strike, with the weapon's pitch (0 down, pi/2 forward, pi up) and the torso's turn.
struct Strike {
    ArmPose arm;
    double weaponPitch = 1.2;
    double twist = 0.0;
    double lean = 0.0;
};

// A one-handed overhead chop with the right hand: raised behind the head, down through the target, follow
// through. Step −1 is the weapon carried at rest.
Strike chopStrike(int step);
// An overhand throw: drawn back, over the shoulder, released forward, recovered.
Strike throwStrike(int step);
// A straight thrust with a long weapon held low.
Strike thrustStrike(int step);

// The progress of a dying sheet's row in 0..1 (the last row is 1).
double deathProgress(int row, int rows);

// Tips a standing model over backwards around its heels by fraction t of a quarter turn and lowers it onto
// the ground, so the last frames show it lying.
void fallBackwards(Model& model, double t, double bodyDepth);
// Tips the model onto its right side instead (for kinds whose back is awkward to show).
void fallSideways(Model& model, double t, double bodyDepth);

} // namespace assetgen::units

/*
 * Maps sheet rows to motions and supplies the shared strike tables and falls that the kinds pose
 * from. motionOfRow decides whether a row is idle, walking or attacking. basePose and the strike
 * functions turn that into arm and weapon angles. deathProgress and the two fall functions tilt a
 * finished model for the dying rows.
 */
#include "tools/assetgen/units/moves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assetgen::units {

Motion motionOfRow(int row) {
    // Negative rows count as idle, and rows past 8 repeat attack step 3; row 6, for example, is
    // attack step 1.
    if (row <= 0) {
        return {Action::Idle, 0};
    }
    if (row <= 4) {
        return {Action::Walk, row - 1};
    }
    return {Action::Attack, std::min(row - 5, 3)};
}

Pose basePose(Motion motion, double stride) {
    if (motion.action == Action::Walk) {
        return walkPose(motion.step, stride);
    }
    return Pose{};
}

Strike chopStrike(int step) {
    // Each entry holds the arm's pitch, out and elbow, then the weapon pitch, twist and lean;
    // entry 0 is the carry at rest and entries 1 to 4 are the attack steps.
    static const std::array<Strike, 5> kSteps{{
        {{0.45, 0.3, 0.9}, 2.1, 0.0, 0.0},
        {{2.75, 0.35, 0.55}, 3.45, -0.35, -0.12},
        {{2.05, 0.2, 0.2}, 2.5, -0.1, 0.05},
        {{1.15, 0.1, 0.05}, 1.35, 0.3, 0.22},
        {{0.6, 0.15, 0.2}, 0.75, 0.35, 0.14},
    }};
    // Step −1 reads entry 0 and steps 0 to 3 read entries 1 to 4; any other step is clamped to the
    // nearest end.
    return kSteps[static_cast<std::size_t>(std::clamp(step + 1, 0, 4))];
}

Strike throwStrike(int step) {
    static const std::array<Strike, 5> kSteps{{
        {{0.35, 0.35, 0.6}, 1.3, 0.0, 0.0},
        {{2.4, 0.55, 1.3}, 3.7, -0.45, -0.15},
        {{2.9, 0.35, 0.4}, 3.2, -0.1, -0.05},
        {{1.6, 0.15, 0.0}, 1.7, 0.35, 0.2},
        {{0.8, 0.2, 0.2}, 1.0, 0.3, 0.1},
    }};
    return kSteps[static_cast<std::size_t>(std::clamp(step + 1, 0, 4))];
}

Strike thrustStrike(int step) {
    static const std::array<Strike, 5> kSteps{{
        {{0.45, 0.25, 0.9}, 1.5, 0.0, 0.0},
        {{0.2, 0.35, 1.2}, 1.55, -0.3, -0.1},
        {{0.9, 0.2, 0.7}, 1.6, 0.0, 0.1},
        {{1.45, 0.05, 0.1}, 1.6, 0.35, 0.25},
        {{0.9, 0.15, 0.5}, 1.55, 0.2, 0.1},
    }};
    return kSteps[static_cast<std::size_t>(std::clamp(step + 1, 0, 4))];
}

double deathProgress(int row, int rows) {
    // With five rows t is 0, 0.25, 0.5, 0.75 and 1; a single row counts as fully dead.
    return rows <= 1 ? 1.0 : static_cast<double>(row) / (rows - 1);
}

void fallBackwards(Model& model, double t, double bodyDepth) {
    // Eases out, so the fall is fast at first and slow at the end; t 0.5 gives 0.75.
    const double eased = 1.0 - (1.0 - t) * (1.0 - t);
    const double angle = eased * std::numbers::pi / 2.0 * 0.92;
    // Toppled backwards and a little to the right, so the body lies across the view from every facing
    // rather than straight away from the viewer; turned about the heels, then lowered onto the ground.
    const Vec3 pivot{0.6, -1.2, 0.0};
    const Mat3 turn = rotationAbout({0.8, 0.6, 0.0}, angle);
    // Turning and then adding pivot − turn·pivot rotates the model about the pivot. The z term
    // adds eased·bodyDepth·0.4, which is 2.8 for a depth of 7 at t 1.
    model.transform(turn, pivot - turn * pivot + Vec3{0.0, 0.0, eased * bodyDepth * 0.4});
}

void fallSideways(Model& model, double t, double bodyDepth) {
    const double eased = 1.0 - (1.0 - t) * (1.0 - t);
    // The turn stops at 0.9 of a quarter turn, about the y axis through x 1.5.
    const double angle = eased * std::numbers::pi / 2.0 * 0.9;
    const Vec3 pivot{1.5, 0.0, 0.0};
    const Mat3 turn = rotationY(angle);
    model.transform(turn, pivot - turn * pivot + Vec3{0.0, 0.0, eased * bodyDepth * 0.4});
}

} // namespace assetgen::units

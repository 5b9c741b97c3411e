// Critters: sheep, boar and seal, alive and slain.
#include "tools/assetgen/units/gear.h"
#include "tools/assetgen/units/kinds.h"
#include "tools/assetgen/units/moves.h"
#include "tools/assetgen/units/palette.h"
#include "tools/assetgen/units/quadruped.h"

#include <numbers>

namespace assetgen::units {

namespace {

// The Beast numbers drive addQuadruped. Its returned joints place the fleece, ears and eyes added
// below.
Model sheep() {
    Beast b;
    b.backHeight = 6.5;
    b.halfLength = 3.8;
    b.body = {3.6, 5.6, 3.4};
    b.hipHalfWidth = 1.8;
    b.legLength = 5.0;
    b.legRadius = 0.7;
    b.hoofRadius = 0.7;
    b.neckLength = 2.0;
    b.neckPitch = 0.7;
    b.headRadius = 1.8;
    b.snout = {1.1, 1.5, 1.0};
    b.coat = rgb(236, 232, 220);
    b.legs = rgb(50, 46, 46);
    b.hooves = rgb(30, 28, 28);
    b.head = rgb(56, 50, 50);
    Model model;
    const BeastJoints j = addQuadruped(model, b, {});
    // Fleece in tufts over the body.
    for (int k = 0; k < 6; ++k) {
        const double x = (k % 2 == 0 ? -1.6 : 1.6);
        const double y = -3.6 + (k / 2) * 3.6;
        model.ball({x, y, b.backHeight + 1.4}, 2.4, b.coat, 0.05);
    }
    // A fleece topknot set a little behind and above the head centre.
    model.ball({0.0, j.head.y - 0.3, j.head.z + 1.3}, 1.4, b.coat, 0.2);
    for (double side : {-1.0, 1.0}) {
        model.ellipsoid(j.head + Vec3{side * 1.9, -0.2, 0.3}, {1.2, 0.6, 0.45}, b.head, {}, 0.15);
    }
    addEyes(model, j.head, 1.8, rgb(20, 20, 20));
    return model;
}

Model boar() {
    Beast b;
    b.backHeight = 6.0;
    b.halfLength = 4.2;
    b.body = {3.6, 6.6, 3.8};
    b.hipHalfWidth = 1.9;
    b.legLength = 4.8;
    b.legRadius = 0.9;
    b.hoofRadius = 0.8;
    b.neckLength = 1.2;
    b.neckPitch = 0.1;
    b.headRadius = 2.6;
    b.snout = {1.3, 2.2, 1.3};
    b.coat = rgb(112, 80, 58);
    b.legs = rgb(80, 58, 42);
    b.hooves = rgb(36, 30, 26);
    b.head = rgb(100, 72, 52);
    Model model;
    const BeastJoints j = addQuadruped(model, b, {});
    // Five spikes down the spine, at y = 4, 2, 0, -2 and -4, each 0.2 lower and leaning back.
    for (int k = 0; k < 5; ++k) {
        addSpike(model, {0.0, 4.0 - k * 2.0, b.backHeight + 3.2 - k * 0.2}, normalized(Vec3{0.0, -0.4, 1.0}), 2.0, 0.8, rgb(60, 42, 30));
    }
    model.ellipsoid(j.snoutTip, {1.0, 0.4, 0.8}, rgb(196, 140, 130), {}, 0.3);
    for (double side : {-1.0, 1.0}) {
        // Tusks rise from beside the snout tip, tapering from 0.4 to 0.12.
        model.limb(j.snoutTip + Vec3{side * 1.0, -0.8, -0.4}, j.snoutTip + Vec3{side * 1.4, -0.4, 1.2}, 0.4, 0.12, tone::kTusk, 0.35);
        model.polygon({j.head + Vec3{side * 1.0, -0.6, 2.0}, j.head + Vec3{side * 2.0, -1.4, 3.4}, j.head + Vec3{side * 2.2, 0.0, 1.6}}, b.head, 0.1);
    }
    addEyes(model, j.head, 2.6, rgb(20, 14, 10));
    // The tail root sits 2.4 behind the rump: y = -4.2 - 2.4 = -6.6.
    const Vec3 tail{0.0, -b.halfLength - 2.4, b.backHeight + 1.0};
    model.limb(tail, tail + Vec3{0.3, -1.2, -2.0}, 0.4, 0.25, b.coat, -0.3);
    return model;
}

// Built directly from primitives, not through Beast, because the body lies on the ground instead
// of standing on legs.
Model seal() {
    Model model;
    const Rgba coat = rgb(112, 124, 138);
    const Rgba belly = rgb(170, 176, 180);
    model.ellipsoid({0.0, -1.0, 3.0}, {3.8, 7.0, 3.0}, coat);
    model.ellipsoid({0.0, -0.5, 1.6}, {3.0, 6.2, 1.6}, belly, {}, -0.1);
    model.ellipsoid({0.0, 4.5, 5.2}, {2.8, 3.0, 2.8}, coat, rotationX(0.6), 0.1);
    const Vec3 head{0.0, 6.8, 7.6};
    model.ball(head, 2.5, coat, 0.2);
    model.ellipsoid(head + Vec3{0.0, 2.0, -0.5}, {1.3, 1.2, 0.9}, lighten(coat, 0.15), {}, 0.25);
    model.ball(head + Vec3{0.0, 3.1, -0.3}, 0.45, rgb(20, 20, 24), 0.3);
    addEyes(model, head, 2.5, rgb(14, 14, 18), 0.42, 0.25);
    for (double side : {-1.0, 1.0}) {
        // Mirrored by side: a front flipper near the chest and a tail fluke at the back.
        model.polygon({{side * 2.6, 3.0, 2.8}, {side * 6.0, 4.0, 0.4}, {side * 5.0, 1.6, 0.4}, {side * 2.8, 1.4, 2.0}}, darken(coat, 0.15), 0.1);
        model.polygon({{side * 0.6, -7.4, 1.6}, {side * 3.4, -10.6, 0.4}, {side * 1.4, -11.0, 0.4}}, darken(coat, 0.15), -0.1);
    }
    return model;
}

// One scale for every critter, applied after the build in both the alive and the death model.
constexpr double kCritterScale = 1.35;

// The row is ignored, so every alive row shows the same standing critter.
Model critterAlive(Model (*build)(), int) {
    Model model = build();
    model.scaleAll(kCritterScale);
    return model;
}

// A slain critter lies on its side in a little blood.
Model critterDeath(Model (*build)(), double depth) {
    // A fresh model is built each call before the body is tipped over. The blood ellipse is added
    // first and the body is appended after it.
    Model body = build();
    fallSideways(body, 1.0, depth);
    Model model;
    model.groundEllipse({3.0, 0.0, 0.0}, 7.5, 4.5, tone::kBlood);
    model.append(body);
    model.scaleAll(kCritterScale);
    return model;
}

// Every critter uses 64-pixel frames and one death row. The callbacks copy the builder pointer and
// depth and ignore Look, row and row count.
KindArt critter(std::string id, Model (*build)(), double depth) {
    KindArt art;
    art.id = std::move(id);
    art.frame = 64;
    art.deathRows = 1;
    art.alive = [build](int row, const Look&) { return critterAlive(build, row); };
    art.death = [build, depth](int, int, const Look&) { return critterDeath(build, depth); };
    return art;
}

} // namespace

KindArt sheepArt() {
    // depth is passed straight to fallSideways. The seal uses 4.0 instead.
    return critter("sheep", sheep, 5.0);
}

KindArt boarArt() {
    return critter("boar", boar, 5.0);
}

KindArt sealArt() {
    return critter("seal", seal, 4.0);
}

} // namespace assetgen::units

#pragma once

#include "tools/assetgen/common/color.h"

#include <cairo.h>

namespace assetgen::menuart {

enum class FootmanPose { Watching, SwordRaised };

// How the figure is lit: `light` multiplies every colour (low at dusk, full by day); `cape` and `tabard`
// are his colours.
struct FootmanLook {
    double light = 1.0;
    Rgba cape = rgb(40, 70, 150);
    Rgba tabard = rgb(48, 86, 170);
    double wind = 1.0; // how far the cape and plume stream back
};

// The hero standing three-quarters to the viewer, looking right, feet at the origin, about 240 units tall
// (more with the sword raised). Scale and place it with the current transform.
void drawFootman(cairo_t* cr, FootmanPose pose, const FootmanLook& look);

// His sword on its own, from the pommel at the origin along +y for `length` units.
void drawSword(cairo_t* cr, double length, double light);
// A kite shield centred at the origin, `height` units tall.
void drawShield(cairo_t* cr, double height, Rgba field, double light, bool broken);
// His helmet, dome centred at the origin, radius r.
void drawHelmet(cairo_t* cr, double r, double light, Rgba plume);

} // namespace assetgen::menuart

#pragma once

#include "tools/assetgen/units/rig.h"

#include <cairo.h>
#include <functional>
#include <string>

namespace assetgen::units {

// One unit sheet: five columns (north, north-east, east, south-east, south) of square frames, one row per
// animation frame. The model of a row is drawn once per column, turned to the column's facing, with its feet
// at three quarters of the frame height.
struct Sheet {
    std::string path;
    int frame = 64;
    int rows = 9;
    std::function<Model(int row)> model;
};

constexpr int kColumns = 5;

void drawSheet(cairo_t* cr, const Sheet& sheet);

} // namespace assetgen::units

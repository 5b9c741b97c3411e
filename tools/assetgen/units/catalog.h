#pragma once

#include "tools/assetgen/units/sheet.h"

#include <vector>

namespace assetgen::units {

// Every unit and critter sheet of the asset folder, largest first so the workers finish together.
std::vector<Sheet> unitSheets();

} // namespace assetgen::units

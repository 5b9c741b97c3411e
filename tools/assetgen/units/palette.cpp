/*
 * Maps a team number to one of eight fixed entries of name, cloth and trim colour. Each lookup
 * reduces the number modulo the table size, so any int selects an entry.
 */
#include "tools/assetgen/units/palette.h"

namespace assetgen::units {

namespace {

struct TeamColor {
    std::string_view name;
    Rgba cloth;
    Rgba trim;
};

const std::array<TeamColor, kTeamColorCount> kTeams{{
    {"blue", rgb(38, 78, 214), rgb(230, 200, 90)},
    {"cyan", rgb(22, 186, 206), rgb(20, 60, 80)},
    {"white", rgb(236, 236, 232), rgb(150, 40, 40)},
    {"orange", rgb(236, 106, 14), rgb(70, 40, 20)},
    {"yellow", rgb(250, 224, 40), rgb(90, 60, 20)},
    {"purple", rgb(136, 44, 186), rgb(230, 200, 90)},
    {"red", rgb(200, 28, 28), rgb(240, 210, 110)},
    {"black", rgb(34, 34, 40), rgb(170, 170, 180)},
}};

} // namespace

std::string_view teamColorName(int team) {
    // The cast comes before the modulo, so a negative team wraps through the unsigned range: -1
    // becomes 7 (black) and 9 becomes 1 (cyan).
    return kTeams[static_cast<std::size_t>(team) % kTeams.size()].name;
}

Rgba teamCloth(int team) {
    return kTeams[static_cast<std::size_t>(team) % kTeams.size()].cloth;
}

Rgba teamTrim(int team) {
    return kTeams[static_cast<std::size_t>(team) % kTeams.size()].trim;
}

} // namespace assetgen::units

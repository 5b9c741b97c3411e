#pragma once

#include "tools/assetgen/common/color.h"

#include <array>
#include <string_view>

namespace assetgen::units {

constexpr int kTeamColorCount = 8;

// The team colours in their fixed order (0 blue to 7 black), with the names used in file names.
std::string_view teamColorName(int team);

// The cloth colour of a team, and a trim colour that stays readable beside it.
Rgba teamCloth(int team);
Rgba teamTrim(int team);

// Colours shared by several kinds.
namespace tone {
inline const Rgba kOrcSkin = rgb(96, 142, 58);
inline const Rgba kGoblinSkin = rgb(132, 160, 70);
inline const Rgba kTrollSkin = rgb(84, 140, 138);
inline const Rgba kOgreSkin = rgb(150, 120, 86);
inline const Rgba kHumanSkin = rgb(226, 178, 140);
inline const Rgba kBone = rgb(226, 218, 196);
inline const Rgba kSteel = rgb(168, 176, 186);
inline const Rgba kDarkSteel = rgb(88, 92, 104);
inline const Rgba kIron = rgb(112, 108, 104);
inline const Rgba kGold = rgb(222, 176, 58);
inline const Rgba kLeather = rgb(112, 74, 44);
inline const Rgba kDarkLeather = rgb(70, 46, 30);
inline const Rgba kWood = rgb(138, 96, 56);
inline const Rgba kDarkWood = rgb(92, 62, 36);
inline const Rgba kFur = rgb(120, 100, 80);
inline const Rgba kTusk = rgb(238, 230, 204);
inline const Rgba kEyeRed = rgb(255, 60, 40);
inline const Rgba kEyeDark = rgb(30, 20, 16);
inline const Rgba kBlood = rgb(120, 16, 18, 0.85);
} // namespace tone

} // namespace assetgen::units

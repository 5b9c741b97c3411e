#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/languages.h"
#include "battle/view/hud.h"
#include "battle/view/sprite_pair.h"
#include "battle/view/tile_atlas.h"
#include "battle/view/tile_map.h"
#include "engine/font.h"
#include "engine/texture.h"

namespace brimvale {

inline constexpr std::size_t kBiomeNames = 4;
inline constexpr std::size_t kCritterKinds = 3;     // sheep, boar, seal
inline constexpr std::size_t kProjectileSheets = 5; // projectile kinds 1 to 5

// Sizes of the base images the battle relies on; their upscaled twins are twice as large.
inline constexpr int kTerrainWidth = 608;
inline constexpr int kTerrainHeight = 640;
inline constexpr int kCritterSheetWidth = 320;
inline constexpr int kCritterSheetHeight = 64;
inline constexpr int kHeroDeathWidth = 400;
inline constexpr int kHeroDeathHeight = 240;
inline constexpr int kDaemonDeathSide = 640;

// Every image and font of the battle, loaded once per run. The enemy sheets are not here: they come and go
// with the enemy sprite cache.
struct BattleAssets {
    std::array<SpritePair, kBiomeNames> terrain;  // by biome
    std::array<SpritePair, kCritterKinds> critters;
    std::array<SpritePair, kCritterKinds> critterDeaths;
    std::array<SpritePair, 8> hero;        // by team colour
    std::array<SpritePair, 8> heroDeaths;  // by team colour
    SpritePair daemonDeath;
    std::array<SpritePair, 2> buildings;   // summer, winter
    std::array<SpritePair, kProjectileSheets> projectiles;  // kind 1 at index 0
    SpritePair explosion;
    SpritePair haste;
    SpritePair aura;
    std::shared_ptr<engine::Texture> portrait;
    std::shared_ptr<engine::Texture> vignette;
    SpritePair gem;
    SpritePair eliteOrb;
    SpritePair meat;
    SpritePair elixir;
    HudFonts fonts;  // title and heading Russo One 24 and 18; body, small, large Nunito 15, 12, 24
};

// The Chinese, Japanese and Korean faces (regular, bold) that draw what the Latin and Cyrillic fonts lack,
// in the order the HUD and the menus register them.
struct EastAsianFace {
    const char* regular;
    const char* bold;
};
inline constexpr std::array<EastAsianFace, 3> kEastAsianFaces{{
    {"fonts/noto-cjk/NotoSansCJKsc-Regular.otf", "fonts/noto-cjk/NotoSansCJKsc-Bold.otf"},
    {"fonts/noto-cjk/NotoSansCJKjp-Regular.otf", "fonts/noto-cjk/NotoSansCJKjp-Bold.otf"},
    {"fonts/noto-cjk/NotoSansCJKkr-Regular.otf", "fonts/noto-cjk/NotoSansCJKkr-Bold.otf"},
}};
// The face of kEastAsianFaces tried first for a language: its own for Chinese, Japanese and Korean, so
// shared characters take that language's forms; the Chinese one otherwise.
std::size_t eastAsianFaceIndex(engine::Language language);

// Whether the HUD's fonts (Nunito and Russo One with their East Asian fallbacks) draw every character.
bool fontsDrawAll(const engine::Graphics& graphics, const HudFonts& fonts, std::string_view text);

// Empty when the atlas has a sheet and every cell of the map names one of its tiles; otherwise one sentence
// naming the sheet, the first bad cell and the tiles there are.
std::string terrainMapProblem(const TileAtlas& atlas, const TileMap& map, const std::string& sheet);

// "sheep", "boar", "seal".
const char* critterName(std::size_t kind);
// The sheet name of projectile kind 1 to 5: "axe", "catapult-fire", "death-magic", "dragon-fire", "spear".
const char* projectileSheetName(std::size_t kind);

}  // namespace brimvale

#include "battle/view/battle_assets.h"

#include "battle/sim/battle_queries.h"
#include "battle/sim/map_layouts.h"
#include "battle/view/battle_view.h"
#include "engine/graphics.h"
#include "engine/platform.h"

namespace brimvale {

const char* critterName(std::size_t kind) {
    static constexpr const char* kNames[kCritterKinds] = {"sheep", "boar", "seal"};
    return kind < kCritterKinds ? kNames[kind] : "sheep";
}

bool fontsDrawAll(const engine::Graphics& graphics, const HudFonts& fonts, std::string_view text) {
    return fonts.body != nullptr && fonts.title != nullptr && graphics.drawsAll(*fonts.body, text) &&
           graphics.drawsAll(*fonts.title, text);
}

std::size_t eastAsianFaceIndex(engine::Language language) {
    switch (language) {
    case engine::Language::Japanese: return 1;
    case engine::Language::Korean: return 2;
    default: return 0;
    }
}

const char* projectileSheetName(std::size_t kind) {
    static constexpr const char* kNames[kProjectileSheets] = {"axe", "catapult-fire", "death-magic", "dragon-fire",
                                                              "spear"};
    return kind >= 1 && kind <= kProjectileSheets ? kNames[kind - 1] : "axe";
}

namespace {

constexpr const char* kRussoOne = "fonts/russo-one/RussoOne-Regular.ttf";
// The Nunito face of the battle screen (the regular weight of the family).
constexpr const char* kNunito = "fonts/nunito/Nunito-Regular.ttf";

// Loads sprite pairs below one asset root and logs why an image that loaded cannot be used; a file that does
// not load is reported by the image loader itself.
class PairLoader {
public:
    PairLoader(engine::Graphics& graphics, const std::string& root, const BattleView::LogSink& log)
        : graphics_(graphics), root_(root), log_(log) {}

    bool operator()(const std::string& relative, SpritePair& pair) const {
        return report(loadSpritePair(graphics_, root_, relative, pair, problem_));
    }
    bool operator()(const std::string& relative, int width, int height, SpritePair& pair) const {
        return report(loadSpritePair(graphics_, root_, relative, width, height, pair, problem_));
    }

private:
    bool report(bool loaded) const {
        if (!loaded && !problem_.empty()) {
            log_(problem_);
        }
        return loaded;
    }

    engine::Graphics& graphics_;
    const std::string& root_;
    const BattleView::LogSink& log_;
    mutable std::string problem_;
};

// Each red sheet must load; one that loads but is refused is logged with what it should have been.
bool loadEnemySheetsInRed(BattleView& view, const BattleView::LogSink& log) {
    constexpr auto kRed = static_cast<std::uint32_t>(TeamColor::Red);
    const auto sheet = [&view, &log](EnemyId id, bool dying, bool elite) {
        if (view.enemySprite(id, kRed, dying, elite) != nullptr) {
            return true;
        }
        const EnemySheetTable table = enemySheetTable(id, dying, elite);
        const EnemySheetSlot& slot = view.enemySprites.slot(table, id, kRed);
        if (slot.refusedWidth > 0 || slot.refusedHeight > 0) {
            log(wrongImageSize(enemySheetPath(view.assetRoot, view.pixelArt, id, kRed, table), slot.refusedWidth,
                               slot.refusedHeight, enemySheetExpectation(dying)));
        }
        return false;
    };
    for (std::size_t code = 0; code < kEnemyCount; ++code) {
        const auto id = static_cast<EnemyId>(code);
        if (!sheet(id, false, false) || (id != EnemyId::Catapult && !sheet(id, true, false))) {
            return false;
        }
        if (hasEliteSheets(id) && (!sheet(id, false, true) || !sheet(id, true, true))) {
            return false;
        }
        // Only the check is needed now (the restart at the end of the load empties the cache anyway), and
        // all red sheets at once would be some 200 MB of upscaled textures.
        view.enemySprites.clear();
    }
    return true;
}

}  // namespace

std::string terrainMapProblem(const TileAtlas& atlas, const TileMap& map, const std::string& sheet) {
    if (!atlas.valid()) {
        return "No terrain sheet for the battlefield: '" + sheet + "'";
    }
    for (std::int32_t y = 0; y < map.height; ++y) {
        for (std::int32_t x = 0; x < map.width; ++x) {
            const std::int32_t tile = map.at(x, y);
            if (!atlas.validIndex(tile)) {
                return "Battlefield cell (" + std::to_string(x) + ", " + std::to_string(y) + ") asks for tile " +
                       std::to_string(tile) + " of the terrain sheet '" + sheet + "'; expected 0 to " +
                       std::to_string(TileAtlas::kTileCount - 1);
            }
        }
    }
    return {};
}

bool BattleView::loadBattleAssets(engine::Platform& platform, engine::Graphics& drawing) {
    const engine::Platform& log = platform;
    return loadBattleAssets(platform.assetPath(""), drawing, platform.audio(),
                            [&log](const std::string& text) { log.log(text); });
}

bool BattleView::loadBattleAssets(const std::string& root, engine::Graphics& drawing, engine::Audio& audio,
                                  const LogSink& log) {
    graphics = &drawing;
    assetRoot = root;
    engine::Graphics& g = drawing;
    const PairLoader pair(g, root, log);

    std::string message;
    if (!battle_->loadBalance(assetFile(root, "balance"), message)) {
        log("Unable to load battle balance: " + message);
        return false;
    }
    if (!heroNames.load(assetFile(root, "data/hero-names.tsv"), message)) {
        log("Unable to load hero names: " + message);
    }

    for (std::size_t b = 0; b < kBiomeNames; ++b) {
        const std::string path = std::string("terrain/") + biomeName(static_cast<int>(b)) + ".png";
        if (!pair(path, kTerrainWidth, kTerrainHeight, assets.terrain[b])) {
            return false;
        }
    }

    if (!loadEnemySheetsInRed(*this, log)) {
        return false;
    }

    for (std::size_t c = 0; c < kCritterKinds; ++c) {
        const std::string name = std::string("critters/") + critterName(c);
        if (!pair(name + ".png", kCritterSheetWidth, kCritterSheetHeight, assets.critters[c]) ||
            !pair(name + "-death.png", kCritterSheetWidth, kCritterSheetHeight,
                            assets.critterDeaths[c])) {
            return false;
        }
    }

    for (std::size_t c = 0; c < assets.hero.size(); ++c) {
        const std::string color(teamColorText(static_cast<TeamColor>(c)));
        if (!pair("units/footman-" + color + ".png", assets.hero[c]) ||
            !pair("units/footman-death-" + color + ".png", kHeroDeathWidth, kHeroDeathHeight,
                            assets.heroDeaths[c])) {
            return false;
        }
    }

    if (!pair("units/daemon-death.png", kDaemonDeathSide, kDaemonDeathSide, assets.daemonDeath)) {
        return false;
    }

    for (std::size_t kind = 1; kind <= kProjectileSheets; ++kind) {
        if (!pair(std::string("projectiles/") + projectileSheetName(kind) + ".png",
                            assets.projectiles[kind - 1])) {
            return false;
        }
    }

    if (!pair("buildings/summer.png", assets.buildings[0]) ||
        !pair("buildings/winter.png", assets.buildings[1]) ||
        !pair("effects/hero-haste.png", assets.haste) ||
        !pair("effects/necrolyte-aura.png", assets.aura) ||
        !pair("effects/explosion.png", assets.explosion)) {
        return false;
    }

    assets.portrait = g.loadImage(assetFile(root, "ui/footman-portrait.png"));
    assets.vignette = g.loadImage(assetFile(root, "ui/low-health-vignette-v2.png"));
    // A font that does not open leaves its handle empty; the check comes with the gems below.
    // The East Asian faces are cut from the catalogs at build time; without them those languages lose their
    // letters (reported as missing glyphs), not the game.
    for (const EastAsianFace& face : kEastAsianFaces) {
        g.addFallbackFace(assetFile(root, face.regular), assetFile(root, face.bold));
    }
    assets.fonts.title = g.loadFont(assetFile(root, kRussoOne), 24.0f, true);
    assets.fonts.body = g.loadFont(assetFile(root, kNunito), 15.0f);
    assets.fonts.small = g.loadFont(assetFile(root, kNunito), 12.0f);
    assets.fonts.heading = g.loadFont(assetFile(root, kRussoOne), 18.0f, true);
    assets.fonts.large = g.loadFont(assetFile(root, kNunito), 24.0f);

    if (assets.portrait == nullptr || assets.vignette == nullptr) {
        return false;
    }
    if (!assets.vignette->setPixelArt(false)) {
        log("Unable to set linear filtering on battle image '" + assetFile(root, "ui/low-health-vignette-v2.png") +
            "'");
        return false;
    }

    if (!pair("ui/experience-stone.png", assets.gem) ||
        !pair("ui/elite-experience-orb.png", assets.eliteOrb)) {
        return false;
    }
    const HudFonts& fonts = assets.fonts;
    if (!fonts.title || !fonts.body || !fonts.small || !fonts.heading || !fonts.large) {
        return false;
    }
    if (!pair("ui/meat.png", assets.meat) ||
        !pair("ui/health-elixir.png", assets.elixir)) {
        return false;
    }
    if (!sounds.load(audio, assetFile(root, "sounds"))) {
        return false;
    }
    if (!assets.portrait->setPixelArt(true)) {
        log("Unable to set nearest-neighbour filtering on battle image '" +
            assetFile(root, "ui/footman-portrait.png") + "'");
        return false;
    }

    rebuildTerrainAtlas();
    terrainMap.create(kTerrainMapSide, kTerrainMapSide, -1);
    restartBattle(std::nullopt, -1);

    const std::string problem = terrainMapProblem(
        terrainAtlas, terrainMap,
        assetFile(root, std::string(pixelArt ? "" : "upscaled/") + "terrain/" + biomeName(biome) + ".png"));
    if (!problem.empty()) {
        log(problem);
        return false;
    }
    return true;
}

}  // namespace brimvale

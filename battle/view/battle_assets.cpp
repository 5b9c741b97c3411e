#include "battle/view/battle_assets.h"

#include "battle/sim/battle_queries.h"
#include "battle/sim/map_layouts.h"
#include "battle/view/battle_view.h"
#include "engine/audio.h"
#include "engine/graphics.h"
#include "engine/platform.h"

#include <algorithm>
#include <optional>
#include <vector>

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

constexpr std::uint32_t kRed = static_cast<std::uint32_t>(TeamColor::Red);
constexpr const char* kPortrait = "ui/footman-portrait.png";
constexpr const char* kVignette = "ui/low-health-vignette-v2.png";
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

struct RequiredSheet {
    EnemyId id;
    EnemySheetTable table;
};

// The red sheets a battle cannot do without, in the load's order: alive and dying for each enemy (the catapult
// has no dying sheet), and the elite ones where an enemy has its own.
std::vector<RequiredSheet> requiredEnemySheets() {
    std::vector<RequiredSheet> sheets;
    for (std::size_t code = 0; code < kEnemyCount; ++code) {
        const auto id = static_cast<EnemyId>(code);
        sheets.push_back({id, EnemySheetTable::Alive});
        if (id != EnemyId::Catapult) {
            sheets.push_back({id, EnemySheetTable::Dying});
        }
        if (hasEliteSheets(id)) {
            sheets.push_back({id, EnemySheetTable::EliteAlive});
            sheets.push_back({id, EnemySheetTable::EliteDying});
        }
    }
    return sheets;
}

std::vector<std::string> requiredEnemySheetFiles(const BattleView& view) {
    std::vector<std::string> files;
    for (const RequiredSheet& sheet : requiredEnemySheets()) {
        files.push_back(enemySheetPath(view.assetRoot, view.pixelArt, sheet.id, kRed, sheet.table));
    }
    return files;
}

// Each red sheet must decode to a size the battle can cut into frames; one that decodes but is refused is
// logged with what it should have been. Only the check is made here: the enemy sprite cache loads the sheets a
// battle draws, and all red sheets at once would be some 200 MB of upscaled textures.
bool checkEnemySheetsInRed(const BattleView& view, engine::Graphics& graphics, const BattleView::LogSink& log) {
    for (const RequiredSheet& sheet : requiredEnemySheets()) {
        const std::string file = enemySheetPath(view.assetRoot, view.pixelArt, sheet.id, kRed, sheet.table);
        const std::optional<engine::PixelSize> size = graphics.imageSize(file);
        if (!size) {
            return false;
        }
        const bool dying = sheet.table == EnemySheetTable::Dying || sheet.table == EnemySheetTable::EliteDying;
        if (!acceptsEnemySheet(size->width, size->height, dying)) {
            log(wrongImageSize(file, size->width, size->height, enemySheetExpectation(dying)));
            return false;
        }
    }
    return true;
}

std::string terrainFile(std::size_t biome) {
    return std::string("terrain/") + biomeName(static_cast<int>(biome)) + ".png";
}

// The sprite pairs the load reads after the enemy sheets, in its order.
std::vector<std::string> laterBattleImages() {
    std::vector<std::string> pairs;
    for (std::size_t c = 0; c < kCritterKinds; ++c) {
        const std::string name = std::string("critters/") + critterName(c);
        pairs.push_back(name + ".png");
        pairs.push_back(name + "-death.png");
    }
    for (std::size_t c = 0; c < kTeamColorCount; ++c) {
        const std::string color(teamColorText(static_cast<TeamColor>(c)));
        pairs.push_back("units/footman-" + color + ".png");
        pairs.push_back("units/footman-death-" + color + ".png");
    }
    pairs.push_back("units/daemon-death.png");
    for (std::size_t kind = 1; kind <= kProjectileSheets; ++kind) {
        pairs.push_back(std::string("projectiles/") + projectileSheetName(kind) + ".png");
    }
    for (const char* file : {"buildings/summer.png", "buildings/winter.png", "effects/hero-haste.png",
                             "effects/necrolyte-aura.png", "effects/explosion.png", "ui/experience-stone.png",
                             "ui/elite-experience-orb.png", "ui/meat.png", "ui/health-elixir.png"}) {
        pairs.push_back(file);
    }
    return pairs;
}

std::vector<std::string> pairFiles(const std::string& root, const std::vector<std::string>& pairs) {
    std::vector<std::string> files;
    for (const std::string& pair : pairs) {
        files.push_back(assetFile(root, pair));
        files.push_back(assetFile(root, "upscaled/" + pair));
    }
    return files;
}

// Everything the load reads is decoded on the workers from the start, in the order the load asks for it, so
// the load itself mostly makes textures. What the load leaves untaken when it stops early is dropped with it.
class Prefetch {
public:
    Prefetch(const BattleView& view, engine::Graphics& graphics, engine::Audio& audio)
        : graphics_(graphics), audio_(audio) {
        std::vector<std::string> terrain;
        for (std::size_t b = 0; b < kBiomeNames; ++b) {
            terrain.push_back(terrainFile(b));
        }
        graphics.prefetchImages(pairFiles(view.assetRoot, terrain));
        const std::vector<std::string> later = pairFiles(view.assetRoot, laterBattleImages());
        for (const std::string& sheet : requiredEnemySheetFiles(view)) {
            // The daemon's death is a red sheet and a sprite pair at once: its pixels are kept for the pair.
            if (std::find(later.begin(), later.end(), sheet) != later.end()) {
                graphics.prefetchImages({sheet});
            } else {
                graphics.prefetchImageSizes({sheet});
            }
        }
        graphics.prefetchImages(later);
        graphics.prefetchImages({assetFile(view.assetRoot, kPortrait), assetFile(view.assetRoot, kVignette)});
        SoundBank::prefetch(audio, assetFile(view.assetRoot, "sounds"));
    }
    ~Prefetch() {
        graphics_.dropPrefetchedImages();
        audio_.dropPrefetchedSounds();
    }
    Prefetch(const Prefetch&) = delete;
    Prefetch& operator=(const Prefetch&) = delete;

private:
    engine::Graphics& graphics_;
    engine::Audio& audio_;
};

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
    const Prefetch prefetch(*this, g, audio);

    std::string message;
    if (!battle_->loadBalance(assetFile(root, "balance"), message)) {
        log("Unable to load battle balance: " + message);
        return false;
    }
    if (!heroNames.load(assetFile(root, "data/hero-names.tsv"), message)) {
        log("Unable to load hero names: " + message);
    }

    for (std::size_t b = 0; b < kBiomeNames; ++b) {
        if (!pair(terrainFile(b), kTerrainWidth, kTerrainHeight, assets.terrain[b])) {
            return false;
        }
    }

    if (!checkEnemySheetsInRed(*this, g, log)) {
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

    assets.portrait = g.loadImage(assetFile(root, kPortrait));
    assets.vignette = g.loadImage(assetFile(root, kVignette));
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
        log("Unable to set linear filtering on battle image '" + assetFile(root, kVignette) + "'");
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
        log("Unable to set nearest-neighbour filtering on battle image '" + assetFile(root, kPortrait) + "'");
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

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

const char* projectileSheetName(std::size_t kind) {
    static constexpr const char* kNames[kProjectileSheets] = {"axe", "catapult-fire", "death-magic", "dragon-fire",
                                                              "spear"};
    return kind >= 1 && kind <= kProjectileSheets ? kNames[kind - 1] : "axe";
}

namespace {

constexpr const char* kRussoOne = "fonts/russo-one/RussoOne-Regular.ttf";
// The Nunito face of the battle screen (the regular weight of the family).
constexpr const char* kNunito = "fonts/nunito/Nunito-Regular.ttf";

bool loadEnemySheetsInRed(BattleView& view) {
    constexpr auto kRed = static_cast<std::uint32_t>(TeamColor::Red);
    for (std::size_t code = 0; code < kEnemyCount; ++code) {
        const auto id = static_cast<EnemyId>(code);
        if (view.enemySprite(id, kRed, false, false) == nullptr) {
            return false;
        }
        if (id != EnemyId::Catapult && view.enemySprite(id, kRed, true, false) == nullptr) {
            return false;
        }
        if (hasEliteSheets(id) &&
            (view.enemySprite(id, kRed, false, true) == nullptr || view.enemySprite(id, kRed, true, true) == nullptr)) {
            return false;
        }
        // Only the check is needed now (the restart at the end of the load empties the cache anyway), and
        // all red sheets at once would be some 200 MB of upscaled textures.
        view.enemySprites.clear();
    }
    return true;
}

}  // namespace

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
        if (!loadSpritePair(g, root, path, kTerrainWidth, kTerrainHeight, assets.terrain[b])) {
            return false;
        }
    }

    if (!loadEnemySheetsInRed(*this)) {
        return false;
    }

    for (std::size_t c = 0; c < kCritterKinds; ++c) {
        const std::string name = std::string("critters/") + critterName(c);
        if (!loadSpritePair(g, root, name + ".png", kCritterSheetWidth, kCritterSheetHeight, assets.critters[c]) ||
            !loadSpritePair(g, root, name + "-death.png", kCritterSheetWidth, kCritterSheetHeight,
                            assets.critterDeaths[c])) {
            return false;
        }
    }

    for (std::size_t c = 0; c < assets.hero.size(); ++c) {
        const std::string color(teamColorText(static_cast<TeamColor>(c)));
        if (!loadSpritePair(g, root, "units/footman-" + color + ".png", assets.hero[c]) ||
            !loadSpritePair(g, root, "units/footman-death-" + color + ".png", kHeroDeathWidth, kHeroDeathHeight,
                            assets.heroDeaths[c])) {
            return false;
        }
    }

    if (!loadSpritePair(g, root, "units/daemon-death.png", kDaemonDeathSide, kDaemonDeathSide, assets.daemonDeath)) {
        return false;
    }

    for (std::size_t kind = 1; kind <= kProjectileSheets; ++kind) {
        if (!loadSpritePair(g, root, std::string("projectiles/") + projectileSheetName(kind) + ".png",
                            assets.projectiles[kind - 1])) {
            return false;
        }
    }

    if (!loadSpritePair(g, root, "buildings/summer.png", assets.buildings[0]) ||
        !loadSpritePair(g, root, "buildings/winter.png", assets.buildings[1]) ||
        !loadSpritePair(g, root, "effects/hero-haste.png", assets.haste) ||
        !loadSpritePair(g, root, "effects/necrolyte-aura.png", assets.aura) ||
        !loadSpritePair(g, root, "effects/explosion.png", assets.explosion)) {
        return false;
    }

    assets.portrait = g.loadImage(assetFile(root, "ui/footman-portrait.png"));
    assets.vignette = g.loadImage(assetFile(root, "ui/low-health-vignette-v2.png"));
    // A font that does not open leaves its handle empty; the check comes with the gems below.
    assets.fonts.title = g.loadFont(assetFile(root, kRussoOne), 24.0f);
    assets.fonts.body = g.loadFont(assetFile(root, kNunito), 15.0f);
    assets.fonts.small = g.loadFont(assetFile(root, kNunito), 12.0f);
    assets.fonts.heading = g.loadFont(assetFile(root, kRussoOne), 18.0f);
    assets.fonts.large = g.loadFont(assetFile(root, kNunito), 24.0f);

    if (assets.portrait == nullptr || assets.vignette == nullptr || !assets.vignette->setPixelArt(false)) {
        return false;
    }

    if (!loadSpritePair(g, root, "ui/experience-stone.png", assets.gem) ||
        !loadSpritePair(g, root, "ui/elite-experience-orb.png", assets.eliteOrb)) {
        return false;
    }
    const HudFonts& fonts = assets.fonts;
    if (!fonts.title || !fonts.body || !fonts.small || !fonts.heading || !fonts.large) {
        return false;
    }
    if (!loadSpritePair(g, root, "ui/meat.png", assets.meat) ||
        !loadSpritePair(g, root, "ui/health-elixir.png", assets.elixir)) {
        return false;
    }
    if (!sounds.load(audio, assetFile(root, "sounds"))) {
        return false;
    }
    if (!assets.portrait->setPixelArt(true)) {
        return false;
    }

    rebuildTerrainAtlas();
    terrainMap.create(kTerrainMapSide, kTerrainMapSide, -1);
    restartBattle(std::nullopt, -1);

    if (!terrainAtlas.valid()) {
        return false;
    }
    for (const std::int32_t tile : terrainMap.tiles) {
        if (!terrainAtlas.validIndex(tile)) {
            return false;
        }
    }
    return true;
}

}  // namespace brimvale

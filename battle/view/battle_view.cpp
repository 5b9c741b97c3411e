#include "battle/view/battle_view.h"

#include <utility>

#include "battle/sim/battle_queries.h"
#include "battle/sim/map_layouts.h"
#include "battle/view/camera.h"
#include "engine/localization.h"

namespace brimvale {

BattleView::BattleView() : BattleView(std::random_device{}()) {}

BattleView::BattleView(std::uint32_t generatorSeed)
    : generator(generatorSeed), battle_(std::make_unique<Battle>()) {
    // The scene's depth list never grows while it is filled: one entry per hero, slain daemon, enemy,
    // critter and building a battle can hold.
    sceneOrder.reserve(2 + kMaxEnemies + kMaxCritters + kMaxStructures);
}

BattleView::~BattleView() = default;

void BattleView::restartBattle(std::optional<std::uint32_t> seed, std::int32_t mapChoice) {
    const std::uint32_t battleSeed = seed ? *seed : static_cast<std::uint32_t>(generator());
    battle_->reset(battleSeed, mapChoice);
    sounds.reset(battleSeed);
    enemySprites.clear();
    frameCounter = 0;
    heroNames.pick(battleSeed);
    const std::int32_t map = mapIndex(*battle_);
    biome = brimvale::mapBiome(map);
    mapVariant = brimvale::mapVariant(map);
    // Arrival texts emptied, banner timers and the other HUD clocks back to their start.
    resetHud(hud);
    rebuildTerrainAtlas();
    if (terrainMap.width != kTerrainMapSide || terrainMap.height != kTerrainMapSide) {
        terrainMap.create(kTerrainMapSide, kTerrainMapSide, -1);
    }
    for (std::int32_t y = 0; y < kTerrainMapSide; ++y) {
        for (std::int32_t x = 0; x < kTerrainMapSide; ++x) {
            terrainMap.set(x, y, battle_->terrain.tileAt(x, y));
        }
    }
    restartFlag = true;
    ++restarts;
    updateBattleCamera(*this);
    motion.settle(*battle_);
}

HudStepStart BattleView::beforeStep(const Battle& stepped) {
    motion.remember(stepped);
    return hudStepStart(stepped);
}

void BattleView::afterStep(const Battle& stepped, const HudStepStart& start) {
    advanceHudBeforeSounds(hud, stepped, start);
    sounds.processStepSounds(stepped, hud);
    restartFlag = false;
    advanceHudAfterSounds(hud, stepped, start);
    camera = battleCamera(stepped.heroPosition);
    sounds.announceDragons(stepped, camera);
}

void BattleView::setLanguage(engine::Language spoken) {
    language = spoken;
    if (graphics != nullptr) {
        graphics->preferFallback(eastAsianFaceIndex(spoken));
    }
}

void BattleView::setPixelArtMode(bool on) {
    if (on != pixelArt) {
        enemySprites.clear();
    }
    pixelArt = on;
    rebuildTerrainAtlas();
}

void BattleView::setArrivalNotice(std::string title, std::string subtitle) {
    hud.arrivalTitle = std::move(title);
    hud.arrivalSubtitle = std::move(subtitle);
}

void BattleView::setSoundState(std::int32_t state) {
    // The battle was decided in the step just played: its last sounds are part of the ending, so they are
    // let finish; the aftermath itself starts none.
    if (state == static_cast<std::int32_t>(SoundState::Silent) && battle_->outcome != Outcome::Running &&
        sounds.state() == static_cast<std::int32_t>(SoundState::Active)) {
        sounds.release();
        return;
    }
    sounds.setState(state);
    if (state != static_cast<std::int32_t>(SoundState::Active)) {
        return;
    }
    // The restart's own events (the first wave's start) are heard, and its banner armed, as soon as the
    // battle is played.
    if (restartFlag) {
        sounds.processStepSounds(*battle_, hud);
        restartFlag = false;
    }
    sounds.announceDragons(*battle_, camera);
}

const engine::Texture* BattleView::enemySprite(EnemyId id, std::uint32_t color, bool dying, bool elite) {
    if (graphics == nullptr) {
        return nullptr;
    }
    return enemySprites.sprite(*graphics, assetRoot, pixelArt, frameCounter, id, color, dying, elite);
}

void BattleView::rebuildTerrainAtlas() {
    const auto slot = static_cast<std::size_t>(biome) < assets.terrain.size() ? static_cast<std::size_t>(biome) : 0;
    const SpritePair& pair = assets.terrain[slot];
    terrainAtlas.texture = pixelArt ? pair.base : pair.upscaled;
}

void announceArrival(BattleView& view, const engine::Localization& localization) {
    const std::string location =
        std::string("location.") + biomeName(view.biome) + "." + std::to_string(view.mapVariant);
    view.setArrivalNotice(localization.translate(engine::Localization::makeText(location)),
                          localization.translate(engine::Localization::makeText("location.arrival")));
}

}  // namespace brimvale

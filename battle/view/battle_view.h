#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "battle/rules/hero_names.h"
#include "battle/sim/battle.h"
#include "battle/sim/vec2.h"
#include "battle/view/battle_assets.h"
#include "battle/view/enemy_sprite_cache.h"
#include "battle/view/hud_state.h"
#include "battle/view/scene_motion.h"
#include "battle/view/scene_order.h"
#include "battle/view/sound_bank.h"
#include "battle/view/tile_atlas.h"
#include "battle/view/tile_map.h"
#include "engine/languages.h"

namespace engine {
class Audio;
class Graphics;
class Localization;
class Platform;
}

namespace brimvale {

inline constexpr std::int32_t kTerrainMapSide = 192;

// The one battle object of the run: the simulation and, beside it, everything the player sees and hears of
// it: images, fonts and sounds, the enemy sheet cache, the terrain atlas and map, the camera, the HUD's
// clocks and the presentation flags. A new battle resets it in place (restartBattle).
//
// The view resets the simulation when a battle starts; otherwise it only reads it. The battle runner steps it
// and hands the view each step (beforeStep, afterStep); drawing (battle_scene.h) only reads.
struct BattleView {
    using LogSink = std::function<void(const std::string&)>;

    // The battle seeds come from a generator seeded once from the system's random device.
    BattleView();
    // A fixed generator seed, for reproducible runs.
    explicit BattleView(std::uint32_t generatorSeed);
    ~BattleView();
    BattleView(const BattleView&) = delete;
    BattleView& operator=(const BattleView&) = delete;

    // Everything a battle needs from the asset folder, in a fixed order, then a first battle on a random
    // map. False at the first failure: a balance that does not load is logged ("Unable to load battle
    // balance: ..."), hero names that do not load are logged and the built-in pair stays; a file that does
    // not open is reported by its loader, and an image that opens but has the wrong size (or a battlefield
    // tile outside the terrain sheet) is logged here in one line naming the file, what was expected and
    // what was found.
    bool loadBattleAssets(engine::Platform& platform, engine::Graphics& graphics);
    bool loadBattleAssets(const std::string& assetRoot, engine::Graphics& graphics, engine::Audio& audio,
                          const LogSink& log);

    // A new battle on the one battle object: the simulation resets with the seed (or the generator's next
    // output) and the map choice (-1 lets the seed choose), then the presentation restarts.
    void restartBattle(std::optional<std::uint32_t> seed, std::int32_t mapChoice);
    // Right before the battle steps: where everything stands (so frames between steps can be drawn) and what
    // the HUD compares the step with.
    HudStepStart beforeStep(const Battle& stepped);
    // After each step: HUD clocks and notices, the step's sound cues, the camera, the dragons' roars.
    void afterStep(const Battle& stepped, const HudStepStart& start);

    // Which half of every sprite pair is drawn; a change empties the enemy sheet cache.
    void setPixelArtMode(bool on);
    // The language of the hero's name; every other text follows the catalogs.
    void setLanguage(engine::Language spoken);
    void setTouchLayout(bool on) { touchLayout = on; }
    void setArrivalNotice(std::string title, std::string subtitle);
    // 0 silent, 1 active, 2 paused. Becoming active right after a restart plays the restart's own cues.
    // Silencing an active bank once the battle is decided lets the effects already playing finish.
    void setSoundState(std::int32_t state);
    // The catalogs the HUD translates with; the HUD is not drawn without them.
    void setLocalization(const engine::Localization* catalogs) { localization = catalogs; }

    // The sheet of an enemy or corpse, falling back to red; null when even red is unusable.
    const engine::Texture* enemySprite(EnemyId id, std::uint32_t color, bool dying, bool elite);
    // The terrain sheet of the current biome in the current mode.
    void rebuildTerrainAtlas();

    Battle& battle() { return *battle_; }
    const Battle& battle() const { return *battle_; }

    engine::Graphics* graphics = nullptr;  // set by loadBattleAssets; nothing is drawn without it
    const engine::Localization* localization = nullptr;
    std::string assetRoot;
    std::mt19937 generator;
    std::int64_t frameCounter = 0;
    Vec2 camera;
    std::int32_t biome = 0;
    std::int32_t mapVariant = 0;
    HudState hud;
    bool restartFlag = false;
    std::uint64_t restarts = 0;  // battles started on this view, so a runner notices a new one
    engine::Language language = engine::Language::English;
    bool pixelArt = false;
    bool touchLayout = false;

    BattleAssets assets;
    EnemySpriteCache enemySprites;
    TileAtlas terrainAtlas;
    TileMap terrainMap;
    SoundBank sounds;
    HeroNames heroNames;
    SceneOrder sceneOrder;  // the depth list of the frame being drawn
    SceneMotion motion;     // where moving things are drawn between the last two steps

private:
    std::unique_ptr<Battle> battle_;
};

// The arrival banner of the current battle: its battlefield's localized name (key "location." + biome name
// + "." + variant) over the localized "location.arrival", as the game sets it after every restart.
void announceArrival(BattleView& view, const engine::Localization& localization);

}  // namespace brimvale

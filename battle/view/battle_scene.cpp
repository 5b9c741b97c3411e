/*
 * Draws one frame of the battle from the current Battle state, layer by layer and back to front.
 * drawBattleScene first asks view.motion to place the battle, then packs the view, the battle, the
 * motion, a canvas and the drawn clock into a Frame that every layer function reads. Terrain,
 * corpse glows, corpses, carcasses, gems, pickups and hero marks go down first. Then
 * collectFigures fills view.sceneOrder and drawFigures draws its entries in sorted order, so
 * nearer figures cover farther ones. The swing, projectiles, explosions and HUD come last, and the
 * enemy sprite cache is then given the frame counter for eviction.
 */
#include "battle/view/battle_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/sim/battle_queries.h"
#include "battle/sim/enemy_casting.h"
#include "battle/view/battle_view.h"
#include "battle/view/camera.h"
#include "battle/view/corpse_timing.h"
#include "battle/view/hud.h"
#include "battle/view/hud_layout.h"
#include "battle/view/projectile_sprite.h"
#include "battle/view/scene_effects.h"
#include "battle/view/sprite_drawing.h"
#include "battle/view/sprite_frame.h"
#include "engine/graphics.h"
#include "engine/localization.h"

namespace brimvale {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Logical screen size. The cull rectangles below are this rectangle widened by margins, e.g. 1040
// = 960 + 80.
constexpr float kScreenW = 960.0f;
constexpr float kScreenH = 540.0f;

// Inclusive on all four edges, so a point lying exactly on a bound counts as inside.
bool within(Vec2 p, float left, float top, float right, float bottom) {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

// Daemons are drawn and culled at 1.5 times their own scale: as figures, as corpses and in the
// cull margin of collectFigures.
float daemonFactor(EnemyId kind) { return kind == EnemyId::Daemon ? 1.5f : 1.0f; }

// rgb packs 0xRRGGBB; each shift is followed by a truncating cast that keeps one byte. For
// example, 0x40A0FF gives red 0x40, green 0xA0 and blue 0xFF.
engine::Color gemColor(std::uint32_t rgb, std::uint8_t alpha) {
    return engine::Color::rgba(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                               static_cast<std::uint8_t>(rgb), alpha);
}

// Everything one frame's layers share. What moves is drawn where the frame's motion places it, between the
// last two steps.
struct Frame {
    BattleView& view;
    const Battle& battle;
    // Gives positions placed between the last two steps; drawBattleScene calls place() before
    // building the Frame.
    const SceneMotion& motion;
    SceneCanvas canvas;
    float clock;  // the battle clock of the drawn moment, seconds
    // True only while the outcome is Running. When it is false, figures are drawn in frame 0
    // without hit flashes, and bars, arcs and glows are left out.
    bool running;

    // Chooses the base or the upscaled texture of the pair according to canvas.pixelArt. Layers
    // that draw the texture themselves check it for null first.
    const engine::Texture* pick(const SpritePair& pair) const { return pair.pick(canvas.pixelArt); }
};

void drawTerrain(const Frame& f) {
    const Vec2 camera = f.canvas.camera;
    // The source rectangle is half the camera position and half the screen, stretched over the
    // full screen, so the tile map appears at twice its size. With the camera at (400, 200), the
    // source is (200, 100, 480, 270).
    drawTileMap(f.canvas.graphics, f.view.terrainMap, f.view.terrainAtlas,
                engine::Rect{camera.x / 2.0f, camera.y / 2.0f, kScreenW / 2.0f, kScreenH / 2.0f},
                engine::Rect{0.0f, 0.0f, kScreenW, kScreenH});
}

void drawRaisingGlows(const Frame& f) {
    const Battle& battle = f.battle;
    const engine::Texture* aura = f.pick(f.view.assets.aura);
    for (std::size_t i = 0; i < battle.enemies.size(); ++i) {
        const Enemy& necrolyte = battle.enemies[i];
        // Only a living necrolyte still in its windup (0 < attackClock < windup) and on screen
        // lights corpses. The negated comparisons also skip a NaN clock.
        if (necrolyte.kind != EnemyId::Necrolyte || !isAlive(necrolyte) || !(necrolyte.attackClock > 0.0f) ||
            !(necrolyte.attackClock < enemyType(battle, necrolyte.kind).windup) ||
            !within(f.canvas.screen(f.motion.enemy(i)), 0.0f, 0.0f, kScreenW, kScreenH)) {
            continue;
        }
        // Sine of pi times progress, scaled by 0.8: it peaks at 0.8 when the progress is 0.5 and
        // is 0 at progress 0 and 1.
        const float intensity = 0.8f * std::sin(kPi * enemyAttackProgress(necrolyte));
        for (const Corpse& corpse : battle.corpses) {
            // A corpse needs both a loose on-screen test and canRaise to glow; one necrolyte can
            // light several corpses.
            if (within(f.canvas.screen(corpse.position), -80.0f, -40.0f, 1040.0f, 580.0f) &&
                canRaise(battle, necrolyte, corpse)) {
                drawAuraGlow(f.canvas, aura, corpse.position, 86.0f * corpse.scale, intensity, f.clock);
            }
        }
    }
}

void drawCorpses(const Frame& f) {
    for (const Corpse& corpse : f.battle.corpses) {
        if (!corpseDrawn(corpse.kind)) {
            continue;
        }
        const float scale = corpse.scale * daemonFactor(corpse.kind);
        // The cull margin grows with the drawn size: a daemon corpse of scale 1 gets 180 * 1.5 =
        // 270 px on every side.
        const float margin = 180.0f * scale;
        if (!within(f.canvas.screen(corpse.position), -margin, -margin, kScreenW + margin, kScreenH + margin)) {
            continue;
        }
        const CorpseTiming timing = corpseTiming(corpse.kind);
        const float alpha = corpseAlpha(timing, corpse.age);
        // Written as a negation so that NaN alpha is skipped as well as zero and negative alpha.
        if (!(alpha > 0.0f)) {
            continue;
        }
        const engine::Texture* sheet = f.view.enemySprite(corpse.kind, corpse.color, true, corpse.elite);
        if (sheet == nullptr) {
            continue;
        }
        // Sheets are five square frames wide. A 640 x 384 sheet gives side 128 and 3 rows; when
        // the width is under 5 the side is 0 and rows falls back to 1.
        const int side = sheet->pixelWidth() / 5;
        const std::int32_t rows = side > 0 ? sheet->pixelHeight() / side : 1;
        drawSprite(f.canvas, sheet, corpse.position, corpse.facing, corpseRow(timing, corpse.age, rows), false, scale,
                   alpha, 0.0f, false);
    }
}

void drawCarcasses(const Frame& f) {
    const BattleAssets& assets = f.view.assets;
    for (const CritterCarcass& carcass : f.battle.critterCarcasses) {
        if (!within(f.canvas.screen(carcass.position), -80.0f, -40.0f, 1040.0f, 640.0f)) {
            continue;
        }
        // Clamps the kind into 0..2 so that any value indexes the arrays of three critter sheets.
        const auto kind = static_cast<std::size_t>(std::clamp(carcass.kind, 0, static_cast<int>(kCritterKinds) - 1));
        const float p = std::clamp(carcass.age / 0.45f, 0.0f, 1.0f);
        // Smoothstep of p over the first 0.45 s. At age 0.225 s, p = 0.5 and w = 0.5, so both
        // sprites are drawn at half weight.
        const float w = (3.0f - 2.0f * p) * p * p;
        // Stays at 1 until age 8 s and reaches 0 at 10 s. At age 9 it is 0.5, and past 10 s it
        // goes negative.
        const float fade = std::min((10.0f - carcass.age) * 0.5f, 1.0f);
        // The living sprite fades out by (1 - w) while the death sprite below fades in by w,
        // crossfading the two.
        drawSprite(f.canvas, f.pick(assets.critters[kind]), carcass.position, carcass.facing, 0, false, 1.0f,
                   (1.0f - w) * fade, 0.16f * p, true);
        drawSprite(f.canvas, f.pick(assets.critterDeaths[kind]), carcass.position, carcass.facing, 0, false, 1.0f,
                   fade * w, 0.0f, true);
    }
}

void drawGems(const Frame& f) {
    static constexpr engine::Color kShadow = engine::Color::rgba(12, 25, 19, 100);
    engine::Graphics& graphics = f.canvas.graphics;
    const engine::Texture* stone = f.pick(f.view.assets.gem);
    const engine::Texture* orb = f.pick(f.view.assets.eliteOrb);
    for (std::size_t i = 0; i < f.battle.gems.size(); ++i) {
        const Gem& gem = f.battle.gems[i];
        const Vec2 at = f.motion.gem(i);
        const Vec2 s = f.canvas.screen(at);
        if (!within(s, -20.0f, -20.0f, 980.0f, 560.0f)) {
            continue;
        }
        // Elites use the larger untinted orb (22 px). Ordinary stones are 16 px and tinted with
        // gem.color, with a faint glow of the same colour at alpha 45.
        const bool elite = gem.elite != 0;
        const float size = elite ? 22.0f : 16.0f;
        // The shadow and the glow are drawn even when the sprite is missing.
        graphics.fillEllipse(engine::Vec2{s.x, s.y + 4.0f}, elite ? 12.0f : 10.0f, elite ? 5.0f : 4.0f, kShadow);
        if (!elite) {
            graphics.fillCircle(engine::Vec2{s.x, s.y - 2.0f}, 10.0f, gemColor(gem.color, 45));
        }
        const engine::Texture* sprite = elite ? orb : stone;
        if (sprite == nullptr) {
            continue;
        }
        // Bob of up to 2 px whose phase depends on the world x, so neighbouring gems do not move
        // in step.
        const float bob = 2.0f * std::sin(0.1f * at.x + 4.0f * f.clock);
        const engine::Rect destination{s.x - size / 2.0f, s.y - 4.0f - size / 2.0f + bob, size, size};
        if (elite) {
            graphics.drawTexture(*sprite, sprite->pixelRect(), destination);
        } else {
            graphics.drawTextureEx(*sprite, sprite->pixelRect(), destination, 0.0f, gemColor(gem.color, 255));
        }
    }
}

void drawPickups(const Frame& f) {
    static constexpr engine::Color kShadow = engine::Color::rgba(12, 25, 19, 100);
    static constexpr engine::Color kMeatGlow = engine::Color::rgba(128, 218, 95, 45);
    engine::Graphics& graphics = f.canvas.graphics;
    for (const Pickup& pickup : f.battle.pickups) {
        const Vec2 s = f.canvas.screen(pickup.position);
        if (!within(s, -48.0f, -48.0f, 1008.0f, 588.0f)) {
            continue;
        }
        const bool meat = pickup.kind == PickupKind::Meat;
        const float bob = 1.5f * std::sin(0.1f * pickup.position.x + 3.0f * f.clock);
        // Meat gets a wider shadow and a green glow; the elixir gets a shadow only.
        graphics.fillEllipse(engine::Vec2{s.x, s.y + 8.0f}, meat ? 23.0f : 14.0f, meat ? 9.0f : 6.0f, kShadow);
        if (meat) {
            graphics.fillCircle(engine::Vec2{s.x, s.y - 8.0f}, 26.0f, kMeatGlow);
        }
        const engine::Texture* sprite = f.pick(meat ? f.view.assets.meat : f.view.assets.elixir);
        if (sprite == nullptr) {
            continue;
        }
        const float size = meat ? 56.0f : 44.0f;
        // Raises the sprite by 0.72 of its size so its lower part sits on the shadow: 40 px of 56
        // for meat.
        graphics.drawTexture(*sprite, sprite->pixelRect(),
                             engine::Rect{s.x - size / 2.0f, s.y - 0.72f * size + bob, size, size});
    }
}

void drawHeroMarks(const Frame& f) {
    const Battle& battle = f.battle;
    const Vec2 hero = f.canvas.screen(f.motion.hero());
    const bool dashingNow = dashing(battle);
    // The haste mark shows while the haste timer runs or while the hero dashes.
    if (battle.hasteTimer > 0.0f || dashingNow) {
        if (const engine::Texture* haste = f.pick(f.view.assets.haste)) {
            const float q = 0.5f * std::sin(6.0f * f.clock) + 0.5f;
            // A dash gives a fixed 0.8. Otherwise the mark fades with the timer over its last
            // second: 0.5 s left gives 0.5.
            const float strength = dashingNow ? 0.8f : std::min(battle.hasteTimer, 1.0f);
            const float m = heroScale(battle) * (1.0f + 0.06f * q);
            // Alpha swings between 160 and 205 times strength; at strength 0.5 that is 80 to about
            // 102.
            f.canvas.graphics.drawTextureEx(*haste, haste->pixelRect(),
                                            engine::Rect{hero.x - 52.0f * m, hero.y - 29.7f * m, 104.0f * m, 54.0f * m},
                                            0.0f, engine::Color::rgba(255, 255, 255, floorByte((45.0f * q + 160.0f) * strength)));
        }
    }
    drawLevelRing(f.canvas, hero, f.view.hud.levelRingTimer);
    for (std::size_t i = 0; i < battle.enemies.size(); ++i) {
        const Enemy& enemy = battle.enemies[i];
        // Warnings are drawn only for dash states 1 and 2 of living enemies.
        if ((enemy.dashState == 1 || enemy.dashState == 2) && isAlive(enemy)) {
            drawDashWarning(f.canvas, enemy, enemyType(battle, enemy.kind), f.motion.enemy(i));
        }
    }
}

void collectFigures(const Frame& f, SceneOrder& order) {
    const Battle& battle = f.battle;
    // The order is rebuilt every frame, so the stored indices always refer to this frame's battle
    // vectors.
    order.clear();
    order.add(f.motion.hero().y, SceneEntryKind::Hero, 0);
    for (std::size_t i = 0; i < battle.enemies.size(); ++i) {
        const Enemy& enemy = battle.enemies[i];
        const float m = daemonFactor(enemy.kind) * enemy.scale;
        const Vec2 at = f.motion.enemy(i);
        // The cull rectangle grows with the drawn scale m and reaches further below the screen
        // (220 m) than above it (80 m).
        if (within(f.canvas.screen(at), -160.0f * m, -80.0f * m, kScreenW + 160.0f * m, kScreenH + 220.0f * m)) {
            order.add(enemySortKey(at.y, enemyType(battle, enemy.kind).flying), SceneEntryKind::Enemy,
                      static_cast<std::int32_t>(i));
        }
    }
    // The slain daemon is added only while the outcome clock is under 1; drawFigures relies on
    // this to dereference slainDaemon.
    if (battle.slainDaemon && battle.outcomeClock < 1.0) {
        order.add(battle.slainDaemon->position.y + kFlyingSortOffset, SceneEntryKind::SlainDaemon, 0);
    }
    for (std::size_t i = 0; i < battle.critters.size(); ++i) {
        const Vec2 at = f.motion.critter(i);
        if (within(f.canvas.screen(at), -80.0f, -40.0f, 1040.0f, 640.0f)) {
            order.add(at.y, SceneEntryKind::Critter, static_cast<std::int32_t>(i));
        }
    }
    const std::vector<Structure>& structures = battle.terrain.structures;
    for (std::size_t i = 0; i < structures.size(); ++i) {
        const Structure& b = structures[i];
        // Buildings sort by their bottom edge. Tile coordinates become pixels at 32 per tile, so a
        // building at y 3 with h 2 sorts at 160.
        const float bottom = static_cast<float>(b.y + b.h) * 32.0f;
        const Vec2 s = f.canvas.screen(Vec2{(static_cast<float>(b.x) + static_cast<float>(b.w) / 2.0f) * 32.0f, bottom});
        if (within(s, -180.0f, -40.0f, 1140.0f, 840.0f)) {
            order.add(bottom, SceneEntryKind::Building, static_cast<std::int32_t>(i));
        }
    }
    order.sort();
}

void drawHero(const Frame& f) {
    const Battle& battle = f.battle;
    // Clamped to 0..7 to index the eight hero and hero death pairs.
    const auto color = static_cast<std::size_t>(std::clamp(rankIndex(battle.heroLevel), 0, 7));
    const float scale = heroScale(battle);
    if (battle.outcome == Outcome::Defeat) {
        // Three death rows over 1.05 s. At 0.35 s this gives row 1, and from 0.7 s on it gives row
        // 2, where it stays because of the cap.
        const auto row = std::min(
            static_cast<std::int32_t>(std::floor(3.0f * std::clamp(outcomeClock(battle) / 1.05f, 0.0f, 1.0f))), 2);
        drawSprite(f.canvas, f.pick(f.view.assets.heroDeaths[color]), f.motion.hero(), battle.heroFacing, row,
                   false, scale, 1.0f, 0.0f, true);
        return;
    }
    // When the battle is not running, the hero stands in frame 0 with no invulnerability flash.
    drawSprite(f.canvas, f.pick(f.view.assets.hero[color]), f.motion.hero(), battle.heroFacing,
               f.running ? heroFrame(battle) : 0, f.running && battle.invulnerabilityTimer > 0.0f, scale, 1.0f, 0.0f,
               true);
}

// These kinds carry their bar at 80 times scale; the others carry it at 140.
bool shortHealthBar(EnemyId kind) {
    return kind == EnemyId::Peon || kind == EnemyId::Grunt || kind == EnemyId::Ogre || kind == EnemyId::TrollAxethrower;
}

void drawText(const Frame& f, const std::shared_ptr<engine::Font>& font, std::string_view text, float centreX,
              float top, engine::Color color) {
    // A missing font or empty text draws nothing.
    if (font == nullptr || text.empty()) {
        return;
    }
    // The text is rendered to a new texture on each call and centred on centreX.
    const std::shared_ptr<engine::Texture> texture = f.canvas.graphics.renderText(font, text, color);
    if (texture == nullptr) {
        return;
    }
    const float w = texture->logicalWidth();
    f.canvas.graphics.drawTexture(*texture, texture->pixelRect(),
                                  engine::Rect{centreX - w / 2.0f, top, w, texture->logicalHeight()});
}

void drawEnemy(const Frame& f, std::size_t index) {
    const Battle& battle = f.battle;
    const Enemy& enemy = battle.enemies[index];
    const Vec2 at = f.motion.enemy(index);
    const EnemyType& type = enemyType(battle, enemy.kind);
    engine::Graphics& graphics = f.canvas.graphics;
    const Vec2 s = f.canvas.screen(at);
    const engine::Texture* haste = f.pick(f.view.assets.haste);
    // Elite death knights get a purple haste glow whose pulse phase comes from the enemy id, so
    // two of them pulse apart.
    if (enemy.elite && enemy.kind == EnemyId::DeathKnight && haste != nullptr) {
        const float m = enemy.scale;
        const float pulse = 0.5f * std::sin(static_cast<float>(enemy.id) + 3.0f * f.clock) + 0.5f;
        graphics.drawTextureEx(*haste, haste->pixelRect(),
                               engine::Rect{s.x - 56.0f * m, s.y - 24.0f * m + 2.0f, 112.0f * m, 48.0f * m}, 0.0f,
                               engine::Color::rgba(177, 145, 255, floorByte(pulse * 35.0f + 145.0f)));
    }
    if (f.running && (enemy.chargeState == 1 || enemy.chargeState == 2) && haste != nullptr) {
        // State 1 (windup) draws a smaller yellow mark (70 px times scale); state 2 draws a larger
        // orange one (90 px).
        const bool windup = enemy.chargeState == 1;
        const float g = (windup ? 70.0f : 90.0f) * enemy.scale;
        graphics.drawTextureEx(*haste, haste->pixelRect(), engine::Rect{s.x - g / 2.0f, s.y - 0.21f * g + 2.0f, g, 0.42f * g},
                               0.0f,
                               windup ? engine::Color::rgba(255, 255, 105, 115) : engine::Color::rgba(255, 184, 105, 185));
    }
    if (f.running && (enemy.kind == EnemyId::Necrolyte || enemy.kind == EnemyId::Warlock) && enemy.attackClock > 0.0f) {
        // The intensity rises to 1 at mid-attack, so this is brighter than the 0.8 of the corpse
        // glows.
        drawAuraGlow(f.canvas, f.pick(f.view.assets.aura), at, 105.0f * enemy.scale,
                     std::sin(kPi * enemyAttackProgress(enemy)), f.clock);
    }
    const bool daemon = enemy.kind == EnemyId::Daemon;
    drawSprite(f.canvas, f.view.enemySprite(enemy.kind, enemy.color, false, enemy.elite), at, enemy.facing,
               f.running ? enemyFrame(enemy) : 0, f.running && enemy.hitFlash > 0.0f,
               enemy.scale * daemonFactor(enemy.kind), 1.0f, 0.0f, true);
    if (!f.running) {
        return;
    }
    // The daemon always shows its bar; other enemies show one only once hurt.
    if (daemon || enemy.health < enemy.maxHealth) {
        const float width = daemon ? 150.0f : 36.0f * enemy.scale;
        const float lift = daemon ? 210.0f : (shortHealthBar(enemy.kind) ? 80.0f : 140.0f) * enemy.scale;
        float fraction = 0.0f;
        // A non-daemon that counts hits fills the bar by hits: 2 hits left of 3 fills two thirds.
        // Otherwise health is used, and the bar stays empty when maxHealth is 0.
        if (!daemon && enemy.hitsMax >= 1) {
            fraction = static_cast<float>(enemy.hitsLeft) / static_cast<float>(enemy.hitsMax);
        } else if (enemy.maxHealth > 0.0f) {
            fraction = enemy.health / enemy.maxHealth;
        }
        graphics.fillRect(engine::Rect{s.x - width / 2.0f, s.y - lift, width, 4.0f}, engine::Color::rgba(27, 18, 18, 220));
        graphics.fillRect(engine::Rect{s.x - width / 2.0f, s.y - lift, width * std::clamp(fraction, 0.0f, 1.0f), 4.0f},
                          enemy.hitFlash > 0.0f ? engine::Color::rgba(238, 233, 211) : engine::Color::rgba(219, 90, 68));
        if (daemon) {
            // Uses the localized enemy name when a localization is set and the English name
            // otherwise.
            const std::string name = f.view.localization != nullptr
                                         ? f.view.localization->translate(engine::makeText(hud::enemyNameKey(type)))
                                         : type.name_en;
            drawText(f, f.view.assets.fonts.small, name, s.x, s.y - lift - 18.0f,
                     engine::Color::rgba(224, 189, 112));
        }
    }
    // Melee enemies show their attack arc while attackClock runs.
    if (type.behavior == EnemyBehavior::Melee && enemy.attackClock > 0.0f) {
        drawArc(f.canvas, at, facingVector(enemy.facing), enemyAttackProgress(enemy), type.attack_range,
                engine::Color::rgba(233, 112, 83, 160), false);
    }
}

void drawBuilding(const Frame& f, const Structure& building) {
    // Biome 1 takes the winter sheet; every other biome takes summer.
    const engine::Texture* sheet = f.pick(f.view.assets.buildings[f.view.biome == 1 ? 1 : 0]);
    if (sheet == nullptr) {
        return;
    }
    const Vec2 s = f.canvas.screen(Vec2{(static_cast<float>(building.x) + static_cast<float>(building.w) / 2.0f) * 32.0f,
                                        static_cast<float>(building.y + building.h) * 32.0f});
    const auto side = static_cast<float>(sheet->pixelHeight());
    // Cells are squares as tall as the sheet and building.kind picks the column. The 320 px square
    // is centred on the bottom centre and placed 280 px above it, so 40 px hang below that point.
    f.canvas.graphics.drawTexture(*sheet, engine::Rect{static_cast<float>(building.kind) * side, 0.0f, side, side},
                                  engine::Rect{s.x - 160.0f, s.y - 280.0f, 320.0f, 320.0f});
}

void drawFigures(const Frame& f) {
    const Battle& battle = f.battle;
    for (const SceneEntry& entry : f.view.sceneOrder.entries()) {
        switch (entry.kind) {
        case SceneEntryKind::Hero: drawHero(f); break;
        case SceneEntryKind::Enemy: drawEnemy(f, static_cast<std::size_t>(entry.index)); break;
        case SceneEntryKind::SlainDaemon: {
            // Safe to dereference here only because collectFigures adds this entry solely when
            // slainDaemon is set.
            const Enemy& daemon = *battle.slainDaemon;
            // Five rows over the first second of the outcome clock; the cap holds row 4 from then
            // on.
            const auto row = std::min(
                static_cast<std::int32_t>(std::floor(5.0f * std::clamp(outcomeClock(battle), 0.0f, 1.0f))), 4);
            drawSprite(f.canvas, f.pick(f.view.assets.daemonDeath), daemon.position, daemon.facing, row, false, 1.5f,
                       1.0f, 0.0f, true);
            break;
        }
        case SceneEntryKind::Critter: {
            const Critter& critter = battle.critters[static_cast<std::size_t>(entry.index)];
            const auto kind = static_cast<std::size_t>(std::clamp(critter.kind, 0, static_cast<int>(kCritterKinds) - 1));
            Vec2 position = f.motion.critter(static_cast<std::size_t>(entry.index));
            if (critter.moving) {
                // A moving critter hops up to 0.7 world units, following its walk phase.
                position.y -= 0.7f * std::fabs(std::sin(0.3f * critter.walkPhase));
            }
            drawSprite(f.canvas, f.pick(f.view.assets.critters[kind]), position, critter.facing, 0, false, 1.0f, 1.0f,
                       0.0f, true);
            break;
        }
        case SceneEntryKind::Building:
            drawBuilding(f, battle.terrain.structures[static_cast<std::size_t>(entry.index)]);
            break;
        }
    }
}

void drawProjectiles(const Frame& f) {
    static constexpr engine::Color kShadow = engine::Color::rgba(15, 20, 17, 80);
    engine::Graphics& graphics = f.canvas.graphics;
    for (std::size_t i = 0; i < f.battle.projectiles.size(); ++i) {
        const Projectile& missile = f.battle.projectiles[i];
        if (missile.kind == ProjectileKind::None) {
            continue;
        }
        Vec2 s = f.canvas.screen(f.motion.projectile(i));
        // Lifts the drawn projectile 28 px above its ground point; the shadow below adds the 28
        // back so it stays on the ground.
        s.y -= 28.0f;
        if (!within(s, -100.0f, -100.0f, 1060.0f, 640.0f)) {
            continue;
        }
        const auto kind = static_cast<std::size_t>(missile.kind);
        // Only kinds 1 to 5 have sheets, stored at index kind - 1.
        if (kind < 1 || kind > kProjectileSheets) {
            continue;
        }
        const engine::Texture* sheet = f.pick(f.view.assets.projectiles[kind - 1]);
        const float z = projectileSize(missile.kind, missile.radius, missile.scale);
        graphics.fillEllipse(engine::Vec2{s.x, s.y + 28.0f}, z / 4.0f, z / 10.0f, kShadow);
        // A deflected missile gets two pale blue rings, drawn even when its sheet is missing.
        if (missile.deflected) {
            graphics.fillCircle(toEngine(s), 0.55f * z, engine::Color::rgba(139, 210, 255, 12));
            graphics.fillCircle(toEngine(s), 0.38f * z, engine::Color::rgba(139, 210, 255, 24));
        }
        if (sheet == nullptr) {
            continue;
        }
        const auto side = static_cast<float>(sheet->pixelHeight());
        float rotation = projectileRotation(missile.velocity.x, missile.velocity.y);
        std::int32_t cell = projectileFrame(missile.kind, missile.age);
        bool mirrored = false;
        // The fireball sheet holds one column per direction, with mirroring for the other side, so
        // the sprite is picked by direction and drawn unrotated.
        if (missile.kind == ProjectileKind::Fireball) {
            const DirectionColumn column = fireballColumn(rotation);
            cell = column.column;
            mirrored = column.mirrored;
            rotation = 0.0f;
        }
        graphics.drawTextureEx(*sheet, engine::Rect{static_cast<float>(cell) * side, 0.0f, side, side},
                               engine::Rect{s.x - z / 2.0f, s.y - z / 2.0f, z, z}, rotation, engine::colors::kWhite,
                               mirrored);
    }
}

void drawExplosions(const Frame& f) {
    engine::Graphics& graphics = f.canvas.graphics;
    const engine::Texture* sheet = f.pick(f.view.assets.explosion);
    for (const Explosion& explosion : f.battle.explosions) {
        const Vec2 s = f.canvas.screen(explosion.position);
        const float r = explosion.radius;
        // The frame size is at least 96 px: a radius of 30 gives 2 * max(75, 48) = 150.
        const float z = 2.0f * std::max(2.5f * r, 48.0f);
        // Nothing of it can reach the screen: neither the glow (2r) nor the frame (z).
        const float reach = std::max(2.0f * r, z);
        if (!within(s, -reach, -reach, kScreenW + reach, kScreenH + reach)) {
            continue;
        }
        // A zero duration shows the explosion as finished (p = 1).
        const float p = explosion.duration > 0.0f ? std::clamp(explosion.age / explosion.duration, 0.0f, 1.0f) : 1.0f;
        // The glow fades from alpha 55 to 0 as p goes from 0 to 1.
        graphics.fillEllipse(toEngine(s), 2.0f * r, 1.2f * r,
                             engine::Color::rgba(255, 124, 43, floorByte(55.0f * (1.0f - p))));
        if (sheet == nullptr) {
            continue;
        }
        const auto side = static_cast<float>(sheet->pixelHeight());
        // Sixteen frames over the explosion's life, capped at 15 so that p = 1 stays on the last
        // frame.
        const auto cell = static_cast<float>(std::min(static_cast<std::int32_t>(std::floor(16.0f * p)), 15));
        graphics.drawTexture(*sheet, engine::Rect{cell * side, 0.0f, side, side},
                             engine::Rect{s.x - z / 2.0f, s.y - 2.0f * z / 3.0f, z, z});
    }
}

void drawHeroSwing(const Frame& f) {
    const Battle& battle = f.battle;
    if (!(battle.attackClock > 0.0f)) {
        return;
    }
    // A zero swing duration draws the arc as complete.
    const float progress =
        battle.swingDuration > 0.0f ? std::clamp(battle.attackClock / battle.swingDuration, 0.0f, 1.0f) : 1.0f;
    drawArc(f.canvas, f.motion.hero(), battle.attackDirection, progress, attackRange(battle),
            engine::Color::rgba(255, 226, 151, 220), true);
}

HudContext hudContext(const BattleView& view) {
    // Dereferences graphics and localization; both callers check them for null first.
    return HudContext{*view.graphics, *view.localization, view.assets.fonts, view.assets.portrait.get(),
                      view.assets.vignette.get(), view.battle(), view.hud, view.heroNames.current(engine::Localization::languageCode(view.language)),
                      view.biome, view.touchLayout};
}

}  // namespace

// The camera follows the hero's placed position, not the raw simulation position.
Vec2 drawnCamera(const BattleView& view) { return battleCamera(view.motion.hero()); }

void drawBattleScene(BattleView& view, bool withHud) {
    if (view.graphics == nullptr) {
        return;
    }
    // Counts drawn frames; evictIdle at the end receives the value after all of this frame's
    // sprite requests.
    ++view.frameCounter;
    const Battle& battle = view.battle();
    // Must come before the Frame is built, because the Frame takes the clock and the positions
    // from the placed motion.
    view.motion.place(battle);
    const Frame f{view,
                  battle,
                  view.motion,
                  SceneCanvas{*view.graphics, drawnCamera(view), view.pixelArt},
                  view.motion.clock(),
                  battle.outcome == Outcome::Running};

    drawTerrain(f);
    if (f.running) {
        drawRaisingGlows(f);
    }
    drawCorpses(f);
    drawCarcasses(f);
    drawGems(f);
    drawPickups(f);
    if (f.running) {
        drawHeroMarks(f);
    }
    collectFigures(f, view.sceneOrder);
    drawFigures(f);
    if (f.running) {
        drawHeroSwing(f);
        drawProjectiles(f);
        drawExplosions(f);
    }
    // The HUD needs a localization, so without one the scene is drawn bare even when withHud is
    // set.
    if (withHud && view.localization != nullptr) {
        drawHud(hudContext(view));
    }
    view.enemySprites.evictIdle(view.frameCounter);
}

void drawBattleTouchControls(BattleView& view, const engine::TouchControls& controls) {
    if (view.graphics == nullptr || view.localization == nullptr) {
        return;
    }
    drawTouchControls(hudContext(view), controls);
}

}  // namespace brimvale

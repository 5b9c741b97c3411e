// The HUD drawn on a software renderer at 1920 x 1080 (the 960 x 540 screen at twice its size), checked at
// pixels the layout fixes. With BRIMVALE_HUD_SNAPSHOTS naming a folder, every drawn screen is also saved
// there as a PNG to be looked at.
#include "battle/view/hud.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/sim/battle_queries.h"
#include "battle/view/hud_layout.h"

namespace brimvale {
namespace {

// The trailing slash lets file names be appended directly.
const std::string kAssets = BRIMVALE_BINARY_DIR "/assets/";

class HudDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        // GTEST_SKIP in SetUp skips the body, but TearDown still runs. That is why TearDown copes
        // with a renderer that was never made.
        if (!std::filesystem::exists(kAssets + "fonts/nunito/Nunito-Regular.ttf")) {
            GTEST_SKIP() << "the asset folder has no fonts";
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        // The 960 x 540 logical size on a 1920 x 1080 target makes each logical pixel a 2 x 2
        // block, which at() relies on.
        SDL_RenderSetLogicalSize(renderer, 960, 540);
        graphics = std::make_unique<engine::Graphics>(renderer);
        const std::string nunito = kAssets + "fonts/nunito/Nunito-Regular.ttf";
        const std::string russo = kAssets + "fonts/russo-one/RussoOne-Regular.ttf";
        fonts = HudFonts{graphics->loadFont(russo, 24), graphics->loadFont(nunito, 15),
                         graphics->loadFont(nunito, 12), graphics->loadFont(russo, 18),
                         graphics->loadFont(nunito, 24)};
        portrait = graphics->loadImage(kAssets + "ui/footman-portrait.png");
        vignette = graphics->loadImage(kAssets + "ui/low-health-vignette-v2.png");
        // The warning lambda captures nothing; it can reach warnings only because that member is
        // static. TearDown then expects it empty.
        localization = std::make_unique<engine::Localization>([] { return std::vector<std::string>{"en"}; },
                                                              [](const std::string& warning) { warnings += warning; });
        ASSERT_TRUE(localization->load(BRIMVALE_SOURCE_DIR "/assets/localization", engine::kPreferEnglish));
        // Seed 4242 on map 2, the same battle as the restart tests use.
        battle.reset(4242, 2);
        reportCameraView(battle);
        resetHud(hud);
        // Both banners are switched off, so they do not cover pixels the tests probe. A test that
        // wants one sets its timer again.
        hud.arrivalTimer = 0.0f;
        hud.waveBannerTimer = 0.0f;
    }

    void TearDown() override {
        // Resources go in dependency order: textures and fonts before the Graphics that made them,
        // Graphics before the renderer, the renderer before the surface it draws into, and SDL and
        // TTF shut down last.
        EXPECT_EQ(warnings, "") << "every text the HUD asks for is in the catalogs";
        warnings.clear();
        vignette.reset();
        portrait.reset();
        fonts = HudFonts{};
        graphics.reset();
        // After a skip in SetUp, no renderer was created. SDL_FreeSurface below accepts a null
        // surface.
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        SDL_FreeSurface(surface);
        localization.reset();
        TTF_Quit();
        SDL_Quit();
    }

    void russian() { ASSERT_TRUE(localization->setLanguage(engine::kPreferRussian)); }

    // Draws the HUD (and the touch controls in the touch layout) over a plain ground.
    void draw(const std::string& name, bool touch, bool isRussian = false) {
        SDL_SetRenderDrawColor(renderer, 60, 80, 50, 255);
        SDL_RenderClear(renderer);
        // The hero's name follows the language, so the Russian snapshots show Cyrillic in the hero
        // panel.
        const HudContext context{*graphics, *localization, fonts,   portrait.get(), vignette.get(), battle, hud,
                                 isRussian ? "Радомир Смелый" : "Aldric the Bold", 0, touch};
        drawHud(context);
        if (touch) {
            drawTouchControls(context, controls);
        }
        // The flush makes the software renderer's queued drawing reach the surface's pixels before
        // at() reads them.
        SDL_RenderFlush(renderer);
        if (const char* folder = std::getenv("BRIMVALE_HUD_SNAPSHOTS")) {
            IMG_SavePNG(surface, (std::string(folder) + "/" + name + ".png").c_str());
        }
    }

    // The colour at a logical point (the middle of its 2 x 2 output pixels).
    engine::Color at(float x, float y) const {
        // RGBA32 keeps the bytes in R, G, B, A order, four per pixel. For example, at(70, 48)
        // reads output row 96 at byte 140 x 4 = 560.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<int>(2 * y) * surface->pitch;
        const Uint8* p = row + static_cast<int>(2 * x) * 4;
        return engine::Color{p[0], p[1], p[2], p[3]};
    }

    // A busy late battle: wave 15 with its daemon, low health, a fresh promotion that unlocked the dash.
    void lateBattle() {
        // The clock stands 20 seconds past the end that waveEndTime gives for 13.
        battle.elapsed = waveEndTime(battle.balance, 13) + 20.0;
        battle.heroLevel = 10;
        battle.heroMaxHealth = 100.0f;
        battle.heroHealth = 29.0f;
        battle.heroExperience = 45;
        battle.heroDamage = 70.0f;
        battle.kills = 321;
        battle.hasteTimer = 3.2f;
        battle.dashCooldown = 1.4f;
        // The daemon brings the boss bar that the layout tests probe.
        spawnEnemy(battle, EnemyId::Daemon, battle.heroPosition + Vec2{200, 0}, 1.0f, 1.0f);
        spawnEnemy(battle, EnemyId::Grunt, battle.heroPosition + Vec2{-300, 100}, 1.0f, 1.0f);
        // previousLevel 9 against heroLevel 10, with the timer running, puts the level notice on
        // screen.
        hud.previousLevel = 9;
        hud.levelNoticeTimer = 4.0f;
        hud.levelNoticeAge = 1.0f;
        hud.presentationClock = 0.8f;
        hud.waveBannerTimer = 2.0f;
        hud.waveBannerWave = 14;
    }

    static inline std::string warnings;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::Graphics> graphics;
    HudFonts fonts;
    std::shared_ptr<engine::Texture> portrait;
    std::shared_ptr<engine::Texture> vignette;
    std::unique_ptr<engine::Localization> localization;
    Battle battle;
    HudState hud;
    engine::TouchControls controls;
};

// Only red, green and blue are compared, each within the tolerance; alpha is ignored.
bool near(engine::Color actual, engine::Color expected, int tolerance = 3) {
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b);
}

// Straight alpha blending with integer truncation. For example, {26, 16, 28, 230} over the ground
// {60, 80, 50} gives r = (26 x 230 + 60 x 25) / 255 = 29, g = 22 and b = 30.
engine::Color over(engine::Color top, engine::Color ground) {
    const auto mix = [&](int t, int g) { return static_cast<std::uint8_t>((t * top.a + g * (255 - top.a)) / 255); };
    return engine::Color{mix(top.r, ground.r), mix(top.g, ground.g), mix(top.b, ground.b), 255};
}

// The same colour that draw() clears to, so an untouched pixel matches it.
const engine::Color kGround{60, 80, 50, 255};

TEST_F(HudDrawTest, HealthFillTurnsRedBelowThirtyPercent) {
    battle.heroMaxHealth = 100.0f;
    battle.heroHealth = 50.0f;
    draw("health-half", false);
    // At half health, the fill ends between x = 70 and 200.
    EXPECT_TRUE(near(at(70, 48), hud::kHealthGreen));
    EXPECT_TRUE(near(at(200, 48), hud::kHealthTrack)) << "beyond the fill the track shows";
    battle.heroHealth = 29.0f;
    draw("health-low", false);
    // At 29 of 100, the fill turns red and stops short of x = 130.
    EXPECT_TRUE(near(at(70, 48), hud::kHealthRed));
    EXPECT_TRUE(near(at(130, 48), hud::kHealthTrack));
}

TEST_F(HudDrawTest, DesktopLayout) {
    lateBattle();
    draw("desktop-en", false);
    hud.vignetteIntensity = 1.0f;
    draw("desktop-en-vignette", false);
    hud.vignetteIntensity = 0.0f;
    // The last draw is without the vignette, so the pixel checks below see no reddened edges.
    draw("desktop-en", false);
    // The boss bar's top line at 470, the dash panel, the level notice's accent bar at 76.
    EXPECT_TRUE(near(at(400, 470), engine::Color{238, 105, 118, 255}));
    EXPECT_TRUE(near(at(240, 487), over(hud::panel(190), kGround)));
    EXPECT_TRUE(near(at(400, 452), kGround)) << "the boss bar starts lower than in the touch layout";
    EXPECT_TRUE(near(at(9, 80), hud::kTeal));
    EXPECT_TRUE(near(at(9, 190), kGround)) << "the notice ends at 76 + 84 + 18";
    // The experience bar fills 45 of 84.
    EXPECT_TRUE(near(at(20, 533), hud::kExperienceFill));
    EXPECT_TRUE(near(at(600, 533), hud::kTrack));
}

TEST_F(HudDrawTest, TouchLayoutMovesNoticesAndDropsTheDashPanel) {
    lateBattle();
    draw("touch-en", true);
    // In the touch layout, the boss bar's top line moves up to 446 from 470, and its panel covers
    // 452.
    EXPECT_TRUE(near(at(400, 446), engine::Color{238, 105, 118, 255}));
    EXPECT_TRUE(near(at(400, 452), over(engine::Color{26, 16, 28, 230}, kGround)));
    EXPECT_TRUE(near(at(9, 190), hud::kTeal)) << "the notice runs from 102 to 204";
    EXPECT_TRUE(near(at(9, 98), kGround)) << "nothing at the desktop notice's place";
    EXPECT_TRUE(near(at(15, 487), kGround)) << "no dash panel";
    EXPECT_TRUE(near(at(880, 30), hud::kGold)) << "the pause button's bar";
}

TEST_F(HudDrawTest, RussianTextsDraw) {
    lateBattle();
    russian();
    draw("desktop-ru", false, true);
    draw("touch-ru", true, true);
    // The Russian draw keeps the boss bar where the English touch layout has it.
    EXPECT_TRUE(near(at(400, 446), engine::Color{238, 105, 118, 255}));
}

TEST_F(HudDrawTest, ArrivalBannerInTheFirstWave) {
    hud.arrivalTitle = "Witchwood Hollow";
    hud.arrivalSubtitle = "Battlefield";
    hud.arrivalTimer = 2.0f;
    // The wave banner's timer runs as well, but the arrival banner hides it.
    hud.waveBannerTimer = 3.5f;
    draw("arrival-en", false);
    EXPECT_TRUE(near(at(480, 112), hud::kGold)) << "the arrival banner's line";
    EXPECT_TRUE(near(at(300, 160), over(hud::panel(215), kGround)));
    EXPECT_TRUE(near(at(320, 60), kGround)) << "no wave banner meanwhile";

    hud.arrivalTimer = 0.0f;
    // With the arrival over, the wave banner takes its place.
    hud.waveBannerTimer = 3.0f;
    draw("wave-banner-en", false);
    EXPECT_TRUE(near(at(320, 60), over(hud::panel(220), kGround)));
}

TEST_F(HudDrawTest, RankBadgesOfEveryRank) {
    // The eight hero panels side by side, for looking at.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 4 * 580, 2 * 140, 32, SDL_PIXELFORMAT_RGBA32);
    for (const int level : {1, 5, 10, 15, 20, 25, 30, 35}) {
        const int rank = rankIndex(level);
        battle.heroLevel = level;
        draw("rank-" + std::to_string(rank), false);
        EXPECT_TRUE(near(at(30, 19), hud::rankMetal(rank))) << level;
        EXPECT_TRUE(near(at(17, 40), hud::rankMetal(rank))) << level;
        SDL_Rect from{0, 0, 580, 140};
        // Each panel lands at column rank % 4 and row rank / 4. For example, rank 5 goes to (580,
        // 140).
        SDL_Rect to{(rank % 4) * 580, (rank / 4) * 140, 580, 140};
        SDL_BlitSurface(surface, &from, sheet, &to);
    }
    if (const char* folder = std::getenv("BRIMVALE_HUD_SNAPSHOTS")) {
        IMG_SavePNG(sheet, (std::string(folder) + "/ranks.png").c_str());
    }
    SDL_FreeSurface(sheet);
}

TEST_F(HudDrawTest, MinimapDrawsRunsOfOneColourAtOnce) {
    lateBattle();
    const std::uint64_t before = graphics->drawCalls();
    draw("draw-calls", false);
    // A square per sample alone would be 36 x 36 = 1296 submissions.
    EXPECT_LT(graphics->drawCalls() - before, 400u);
    // The minimap's top-left sample shows the colour of cell (0, 0).
    EXPECT_TRUE(near(at(877, 13), hud::minimapCellColor(battle.terrain.cellClassAt(0, 0), 0)));
    // The hero's place on the minimap is marked in gold.
    EXPECT_TRUE(near(at(hud::minimapX(battle.heroPosition.x), hud::minimapY(battle.heroPosition.y)), hud::kGold));
}

TEST_F(HudDrawTest, VignetteOnlyAtLowHealthWhileRunning) {
    hud.vignetteIntensity = 1.0f;
    hud.presentationClock = 0.8f;
    draw("vignette", false);
    const engine::Color corner = at(2, 300);
    // The left edge at half height is reddened: red exceeds green by more than 10.
    EXPECT_GT(corner.r, corner.g + 10) << "reddened edge";
    // Once the battle is decided, the vignette is not drawn even at full intensity.
    battle.outcome = Outcome::Defeat;
    draw("vignette-after", false);
    EXPECT_TRUE(near(at(2, 300), kGround));
}

}  // namespace
}  // namespace brimvale

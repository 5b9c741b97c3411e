// The HUD's texts that are drawn at their natural size (not shrunk to a width) fit the panel or button they
// stand in, in every language, with the longest figures a battle reaches: wave and location notices, the
// bottom bar, the hero panel's level and the touch controls.
#include "battle/view/battle_assets.h"
#include "battle/view/hud_text.h"
#include "engine/localization.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace brimvale {
namespace {

// The macro must expand to a string literal, because it is joined to "/assets/" by literal
// concatenation.
const std::string kAssets = BRIMVALE_BINARY_DIR "/assets/";

struct Room {
    // Names the room in failure messages only.
    const char* what;
    engine::LocalizedText text;
    int font;      // 0 small, 1 heading, 2 large
    float width;   // the most the text may take
};

// The parameter is a language code, and each test runs once for every code listed at the bottom.
class HudTextFit : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The dummy video driver lets SDL start video without a display, and the software renderer
        // draws into a 960×540 surface whose logical size is the same.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_RenderSetLogicalSize(renderer, 960, 540);
        graphics = std::make_unique<engine::Graphics>(renderer);
        // The East Asian fallback faces are added before any text is measured, and preferFallback
        // later picks the one for this test's language.
        for (const EastAsianFace& face : kEastAsianFaces)
            ASSERT_TRUE(graphics->addFallbackFace(kAssets + face.regular, kAssets + face.bold));
        const std::string nunito = kAssets + "fonts/nunito/Nunito-Regular.ttf";
        const std::string russo = kAssets + "fonts/russo-one/RussoOne-Regular.ttf";
        small = graphics->loadFont(nunito, 12);
        heading = graphics->loadFont(russo, 18, true);
        large = graphics->loadFont(nunito, 24);
        ASSERT_TRUE(small && heading && large);
        // An unknown code fails the setup instead of falling back to another language.
        const auto language = engine::languageOfCode(GetParam());
        ASSERT_TRUE(language);
        graphics->preferFallback(eastAsianFaceIndex(*language));
        localization = std::make_unique<engine::Localization>(
            [] { return std::vector<std::string>{}; }, [this](const std::string& warning) { warnings.push_back(warning); });
        ASSERT_TRUE(localization->load(kAssets + "localization", engine::preferenceFor(*language)));
        // A text counts as drawable only if both the small and the heading font cover every glyph
        // in it.
        localization->setGlyphCheck([this](std::string_view text) {
            return graphics->drawsAll(*small, text) && graphics->drawsAll(*heading, text);
        });
    }

    void TearDown() override {
        // The fonts and graphics are released before the renderer is destroyed, and both SDL
        // libraries are shut down last; the null check covers a setup that stopped before the
        // renderer existed.
        small.reset();
        heading.reset();
        large.reset();
        graphics.reset();
        localization.reset();
        if (renderer != nullptr)
            SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
        SDL_Quit();
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::Graphics> graphics;
    std::shared_ptr<engine::Font> small;
    std::shared_ptr<engine::Font> heading;
    std::shared_ptr<engine::Font> large;
    std::unique_ptr<engine::Localization> localization;
    std::vector<std::string> warnings;
};

// Builds a localized text from a key and its named arguments.
engine::LocalizedText text(const char* key, engine::TextArguments arguments = {}) {
    return engine::makeText(key, std::move(arguments));
}

TEST_P(HudTextFit, NaturalSizeTextsFitTheirPanels) {
    // Some limits sit a few pixels inside the span in the comment beside them, such as 90 for a
    // bottom-level span of 94, which leaves a small margin.
    std::vector<Room> rooms = {
        // Hero panel: the level right of the rank line, up to the panel's edge (240 to 288).
        {"hero panel level", text("hud.level_short", {{"level", std::int64_t{99}}}), 0, 48},
        // Wave panel: right of the clock's divider (416 to 634).
        {"wave panel", text("hud.wave_number", {{"number", std::int64_t{15}}}), 0, 218},
        // Bottom bar: level (22 to 116), experience (116 to 434), damage and kills (710 to 948).
        {"bottom level", text("hud.level_long", {{"level", std::int64_t{99}}}), 0, 90},
        {"bottom experience",
         text("hud.experience", {{"experience", std::int64_t{99999}}, {"needed", std::int64_t{99999}}}), 0, 314},
        {"bottom damage and kills",
         text("hud.damage_kills", {{"damage", std::string("999")}, {"kills", std::int64_t{99999}}}), 0, 238},
        // Wave banner (312 to 648) and arrival banner (280 to 680).
        {"wave banner number", text("notice.wave_number", {{"number", std::int64_t{15}}}), 0, 330},
        {"wave banner objective", text("objective.slay_demon"), 1, 330},
        {"arrival banner", text("location.arrival"), 0, 396},
        // Touch layout: wave panel (382 to 666), experience panel (294 to 666), stick label, dash and pause.
        {"touch wave", text("hud.wave_number", {{"number", std::int64_t{15}}}), 2, 280},
        {"touch move", text("controls.move"), 2, 236},
        {"touch dash", text("hud.dash"), 2, 146},
        {"touch dash ready", text("hud.dash_ready"), 2, 146},
        {"touch dash cooldown", text("hud.dash_cooldown", {{"seconds", std::int64_t{99}}}), 2, 146},
        {"touch dash locked", text("touch.dash_locked", {{"level", std::int64_t{99}}}), 2, 146},
        {"touch pause", text("controls.pause"), 2, 98},
    };
    // All fifteen wave names are measured in the heading font against the banner's 330 pixels,
    // each under the key "wave." followed by the name.
    for (const char* wave : {"first_fangs", "scent_of_blood", "troll_fury", "savage_raid", "roar_of_the_horde",
                             "iron_advance", "march_of_the_doomed", "wolf_riders", "rain_of_spears", "blood_ritual",
                             "black_legion", "inferno_unbound", "harbingers_of_ruin", "gathering_storm", "last_dawn"}) {
        rooms.push_back(Room{"wave banner name", text((std::string("wave.") + wave).c_str()), 1, 330});
    }
    hud::HudText painter(*graphics);
    // Indexed by Room::font, so 0, 1 and 2 pick the small, heading and large fonts.
    const std::shared_ptr<engine::Font>* fonts[] = {&small, &heading, &large};
    for (const Room& room : rooms) {
        const std::string shown = localization->translate(room.text);
        const hud::TextSize size = painter.measure(*fonts[room.font], shown, engine::Color{255, 255, 255, 255});
        // A width of 0 would mean the translation came out empty or drew nothing, so it is checked
        // as well as the limit.
        EXPECT_GT(size.width, 0.0f) << room.what;
        EXPECT_LE(size.width, room.width) << GetParam() << " " << room.what << ": \"" << shown << "\"";
    }
    // The touch experience line puts the figures ahead of the translated label, so the label is
    // joined to a fixed five-digit prefix and measured in the large font against 368 pixels.
    const std::string touchExperience =
        "99999 / 99999 " + localization->translate(text("touch.experience"));
    EXPECT_LE(painter.measure(large, touchExperience, engine::Color{255, 255, 255, 255}).width, 368.0f)
        << GetParam() << " touch experience: \"" << touchExperience << "\"";
    // The message is built only when the check fails, which is when at least one warning exists to
    // read.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

INSTANTIATE_TEST_SUITE_P(Languages, HudTextFit,
                         ::testing::Values("en", "ru", "de", "fr", "es", "pt-BR", "it", "pl", "tr", "uk", "zh-Hans",
                                           "ja", "ko"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may not contain '-', so "pt-BR" becomes "ptBR" and
                             // "zh-Hans" becomes "zhHans".
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace brimvale

// Characters a font lacks are drawn by the fallback faces behind it, set on one baseline; a character no face
// has is left out, never drawn as a box.
#include "engine/font_chain.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string kLatin = BRIMVALE_BINARY_DIR "/assets/fonts/nunito/Nunito-Regular.ttf";
const std::string kChinese = BRIMVALE_BINARY_DIR "/assets/fonts/noto-cjk/NotoSansCJKsc-Regular.otf";
const std::string kKorean = BRIMVALE_BINARY_DIR "/assets/fonts/noto-cjk/NotoSansCJKkr-Regular.otf";

class FontChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        latin = TTF_OpenFont(kLatin.c_str(), 16);
        chinese = TTF_OpenFont(kChinese.c_str(), 16);
        korean = TTF_OpenFont(kKorean.c_str(), 16);
        ASSERT_TRUE(latin && chinese && korean) << TTF_GetError();
    }
    void TearDown() override {
        for (TTF_Font* font : {latin, chinese, korean}) {
            if (font != nullptr)
                TTF_CloseFont(font);
        }
        TTF_Quit();
    }

    TTF_Font* latin = nullptr;
    TTF_Font* chinese = nullptr;
    TTF_Font* korean = nullptr;
};

TEST_F(FontChainTest, RunsGoToTheFirstFaceThatHasTheirCharacters) {
    const engine::FontChain chain{latin, {chinese, korean}};
    const std::vector<engine::FontRun> runs = engine::splitIntoRuns(chain, "Wave 3: 第 3 波 새벽");
    // The primary face draws whatever it has (the digits too); spaces stay in the run they follow.
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {0, "Wave 3: "}, {1, "第 "}, {0, "3 "}, {1, "波 "}, {2, "새벽"}};
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].face, expected[i].first) << i;
        EXPECT_EQ(runs[i].text, expected[i].second) << i;
    }
    EXPECT_TRUE(engine::chainDrawsAll(chain, "Wave 3: 第 3 波 새벽"));
    EXPECT_FALSE(engine::chainDrawsAll(engine::FontChain{latin, {}}, "第 3 波"));
    EXPECT_TRUE(engine::chainDrawsAll(engine::FontChain{latin, {}}, "Fala 3 · Żółć, ğış, ґєї"));
}

TEST_F(FontChainTest, MixedTextIsOneSurfaceAsWideAsItsRuns) {
    const engine::FontChain chain{latin, {chinese}};
    int latinWidth = 0;
    int chineseWidth = 0;
    int height = 0;
    ASSERT_EQ(TTF_SizeUTF8(latin, "Wave ", &latinWidth, &height), 0);
    ASSERT_EQ(TTF_SizeUTF8(chinese, "第波", &chineseWidth, &height), 0);
    int width = 0;
    ASSERT_TRUE(engine::sizeChainText(chain, "Wave 第波", width, height));
    EXPECT_EQ(width, latinWidth + chineseWidth);
    SDL_Surface* surface = engine::renderChainText(chain, "Wave 第波", SDL_Color{255, 255, 255, 255});
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, width);
    EXPECT_EQ(surface->h, height);
    SDL_FreeSurface(surface);
}

TEST_F(FontChainTest, ACharacterNoFaceHasIsLeftOut) {
    // U+2603 (a snowman) is in none of the faces: it is dropped, not drawn as the missing-glyph box.
    const engine::FontChain chain{latin, {chinese}};
    int with = 0;
    int without = 0;
    int height = 0;
    ASSERT_TRUE(engine::sizeChainText(chain, "Wave \u2603第", with, height));
    ASSERT_TRUE(engine::sizeChainText(chain, "Wave 第", without, height));
    EXPECT_EQ(with, without);
    EXPECT_FALSE(engine::chainDrawsAll(chain, "Wave \u2603"));
}

// The lowest row of a rendered text that holds any ink.
int lowestInkRow(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    int lowest = -1;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[4 * x + 3] > 128)
                lowest = y;
        }
    }
    SDL_FreeSurface(rgba);
    return lowest;
}

TEST_F(FontChainTest, EveryFaceSitsOnThePrimaryFacesBaseline) {
    // The menus draw word by word: an ideograph drawn alone must stand on the line a Latin letter drawn alone
    // stands on, though the Chinese face's ascent is taller than the Latin one's.
    TTF_Font* bigLatin = TTF_OpenFont(kLatin.c_str(), 48);
    TTF_Font* bigChinese = TTF_OpenFont(kChinese.c_str(), 48);
    ASSERT_TRUE(bigLatin && bigChinese);
    ASSERT_GT(TTF_FontAscent(bigChinese), TTF_FontAscent(bigLatin) + 4);
    const engine::FontChain chain{bigLatin, {bigChinese}};
    SDL_Surface* latin = engine::renderChainText(chain, "x", SDL_Color{255, 255, 255, 255});
    SDL_Surface* ideograph = engine::renderChainText(chain, "日", SDL_Color{255, 255, 255, 255});
    ASSERT_TRUE(latin && ideograph);
    // Ideographs reach a little below the baseline (a tenth of the em); a taller ascent would put them lower
    // by its difference, here about seven pixels more.
    EXPECT_NEAR(lowestInkRow(ideograph), lowestInkRow(latin) + 4, 2);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(engine::sizeChainText(chain, "日", width, height));
    EXPECT_EQ(height, ideograph->h);
    EXPECT_EQ(width, ideograph->w);
    SDL_FreeSurface(latin);
    SDL_FreeSurface(ideograph);
    TTF_CloseFont(bigLatin);
    TTF_CloseFont(bigChinese);
}

TEST_F(FontChainTest, TextThePrimaryFaceDrawsAloneRendersAsItAlwaysHas) {
    const engine::FontChain chain{latin, {chinese}};
    SDL_Surface* plain = TTF_RenderUTF8_Blended(latin, "Wave 3", SDL_Color{255, 255, 255, 255});
    SDL_Surface* chained = engine::renderChainText(chain, "Wave 3", SDL_Color{255, 255, 255, 255});
    ASSERT_TRUE(plain && chained);
    ASSERT_EQ(plain->w, chained->w);
    ASSERT_EQ(plain->h, chained->h);
    ASSERT_EQ(plain->pitch, chained->pitch);
    EXPECT_EQ(std::memcmp(plain->pixels, chained->pixels, static_cast<std::size_t>(plain->pitch * plain->h)), 0);
    SDL_FreeSurface(plain);
    SDL_FreeSurface(chained);
}

} // namespace

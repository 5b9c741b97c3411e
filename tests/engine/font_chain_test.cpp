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

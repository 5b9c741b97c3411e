/*
 * Tests for text rendering through Graphics with a system DejaVu font. Text is rasterised at the
 * letterbox magnification, rounded up to a quarter step, and keeps its logical size by dividing by
 * that scale. Each rendered texture is cached under a key made from the font's serial, text,
 * colour, outline and scale. Fonts are shared while held and closed once dropped, and that removes
 * their cache entries. The tests also check that open files and cache sizes stay flat over many
 * rounds, and that failures are logged.
 */
#include "engine/graphics.h"
#include "engine/text_cache.h"

#include "tests/engine/graphics_log_capture.h"
#include "tests/engine/graphics_render_surface.h"

#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <dirent.h>

#include <memory>
#include <string>

namespace {

// Counts entries of /proc/self/fd, which include "." and ".." and the directory's own descriptor;
// that offset is the same on every call, so only comparisons between calls mean anything. Without
// /proc the count is 0.
std::size_t openFileCount() {
    std::size_t count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr) {
            ++count;
        }
        closedir(dir);
    }
    return count;
}

using engine::Color;
using engine::Graphics;

const std::string kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr Color kWhite{255, 255, 255, 255};

// From the cases: 1000 / 960 = 1.04 rounds up to 1.25 and 1921 / 960 = 2.001 to 2.25; anything at
// or under 1 gives 1, 10000 / 960 = 10.4 is capped at 8, and a zero or negative logical width
// gives 1.
TEST(TextRenderScale, IsTheLetterboxMagnificationUpToAQuarterStep) {
    struct Case { float letterboxWidth, logicalWidth, scale; };
    const Case cases[] = {
        {960, 960, 1.0f},   {1000, 960, 1.25f}, {1440, 960, 1.5f},  {1920, 960, 2.0f}, {1921, 960, 2.25f},
        {640, 960, 1.0f},   {10000, 960, 8.0f}, {1000, 0, 1.0f},    {1000, -5, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(engine::textRenderScale(c.letterboxWidth, c.logicalWidth), c.scale)
            << c.letterboxWidth << " / " << c.logicalWidth;
    }
}

// Scale is printed in its shortest form (1.0 as "1", 1.25 as "1.25"), an empty text leaves an
// empty field, and a negative outline is kept as written.
TEST(TextCacheKey, IsWrittenAsSerialTextColourOutlineScale) {
    const uint64_t font = 140012345;
    EXPECT_EQ(engine::textCacheKey(font, "Wave 3", Color{255, 255, 255, 255}, 2, 1.5f),
              "140012345|Wave 3|255,255,255,255|2|1.5");
    EXPECT_EQ(engine::textCacheKey(font, "x", Color{1, 2, 3, 4}, 0, 1.0f), "140012345|x|1,2,3,4|0|1");
    EXPECT_EQ(engine::textCacheKey(font, "", Color{0, 0, 0, 0}, -1, 1.25f), "140012345||0,0,0,0|-1|1.25");
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(video.ok()) << SDL_GetError(); }

    SdlVideo video;
};

TEST_F(TextTest, TextIsRasterisedAtTheLetterboxScale) {
    struct Case { int outputWidth, outputHeight; float scale; };
    // For 1000 x 562 both ratios are about 1.04, which rounds up to 1.25; for 1920 x 1200 the
    // width ratio of 2 decides, because the height leaves bars.
    const Case cases[] = {{960, 540, 1.0f}, {1000, 562, 1.25f}, {1920, 1080, 2.0f}, {1920, 1200, 2.0f}};
    for (const Case& c : cases) {
        RenderSurface target(c.outputWidth, c.outputHeight);
        Graphics graphics(target.renderer());
        const auto font = graphics.loadFont(kFontPath, 20.0f);
        ASSERT_NE(font, nullptr);
        EXPECT_FLOAT_EQ(graphics.currentTextScale(), c.scale) << c.outputWidth << "x" << c.outputHeight;

        const auto text = graphics.renderText(font, "Wave 3", kWhite);
        ASSERT_NE(text, nullptr);
        EXPECT_FLOAT_EQ(text->scale(), c.scale);
        EXPECT_FLOAT_EQ(text->logicalWidth(), static_cast<float>(text->pixelWidth()) / c.scale);
        EXPECT_FLOAT_EQ(text->logicalHeight(), static_cast<float>(text->pixelHeight()) / c.scale);

        // The pixels match the font opened directly at the magnified size.
        TTF_Font* reference = TTF_OpenFontDPI(kFontPath.c_str(), 20, static_cast<unsigned>(72 * c.scale),
                                              static_cast<unsigned>(72 * c.scale));
        ASSERT_NE(reference, nullptr);
        int width = 0;
        int height = 0;
        TTF_SizeUTF8(reference, "Wave 3", &width, &height);
        EXPECT_EQ(text->pixelWidth(), width);
        EXPECT_EQ(text->pixelHeight(), height);
        TTF_CloseFont(reference);
    }
}

TEST_F(TextTest, NoLogicalPresentationRendersAtScaleOne) {
    // The false argument leaves the surface without a logical presentation, so even a 1920-wide
    // output renders at scale 1.
    RenderSurface target(1920, 1080, false);
    Graphics graphics(target.renderer());
    const auto font = graphics.loadFont(kFontPath, 20.0f);
    ASSERT_NE(font, nullptr);
    const auto text = graphics.renderText(font, "Hi", kWhite);
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->scale(), 1.0f);
}

TEST_F(TextTest, RenderingLeavesTheFontAsOpened) {
    RenderSurface target(1920, 1080);
    Graphics graphics(target.renderer());
    const auto font = graphics.loadFont(kFontPath, 20.0f);
    ASSERT_NE(font, nullptr);
    const int heightBefore = TTF_FontHeight(font->handle());
    // The outline is applied on the shared font handle while rendering, so the handle's height and
    // outline must be back to their opened values afterwards.
    ASSERT_NE(graphics.renderText(font, "Outlined", kWhite, 2), nullptr);
    EXPECT_EQ(TTF_FontHeight(font->handle()), heightBefore);
    EXPECT_EQ(TTF_GetFontOutline(font->handle()), 0);
}

TEST_F(TextTest, OutlineWidthIsScaledToPixels) {
    RenderSurface target(1920, 1080);
    Graphics graphics(target.renderer());
    const auto font = graphics.loadFont(kFontPath, 20.0f);
    ASSERT_NE(font, nullptr);
    const auto plain = graphics.renderText(font, "A", kWhite, 0);
    const auto outlined = graphics.renderText(font, "A", kWhite, 2);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(outlined, nullptr);
    // A 2-pixel logical outline at scale 2 adds 4 pixels on every side.
    EXPECT_EQ(outlined->pixelHeight(), plain->pixelHeight() + 8);
}

TEST_F(TextTest, DistinctTextsColoursAndOutlinesGetDistinctEntries) {
    RenderSurface target(960, 540);
    Graphics graphics(target.renderer());
    const auto font = graphics.loadFont(kFontPath, 16.0f);
    ASSERT_NE(font, nullptr);
    const auto first = graphics.renderText(font, "Level 4", kWhite);
    EXPECT_EQ(graphics.renderText(font, "Level 4", kWhite), first);
    // Rendering the same font, text and colour again returns the same texture and adds no entry;
    // colour, outline and text each change the key.
    EXPECT_EQ(graphics.textCacheSize(), 1u);
    const auto red = graphics.renderText(font, "Level 4", Color{255, 0, 0, 255});
    const auto outlined = graphics.renderText(font, "Level 4", kWhite, 1);
    const auto other = graphics.renderText(font, "Level 5", kWhite);
    EXPECT_NE(red, first);
    EXPECT_NE(outlined, first);
    EXPECT_NE(other, first);
    EXPECT_EQ(graphics.textCacheSize(), 4u);
    // A different point size is a different font with its own serial, so the same text makes a
    // fifth entry.
    const auto otherSize = graphics.loadFont(kFontPath, 17.0f);
    EXPECT_NE(graphics.renderText(otherSize, "Level 4", kWhite), first);
    EXPECT_EQ(graphics.textCacheSize(), 5u);
}

TEST_F(TextTest, AFaceAndSizeIsOpenOnceWhileHeld) {
    RenderSurface target(960, 540);
    Graphics graphics(target.renderer());
    const auto font = graphics.loadFont(kFontPath, 16.0f);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(graphics.loadFont(kFontPath, 16.0f), font);
    // The 16.5 font is a temporary that is released at the end of this statement.
    EXPECT_NE(graphics.loadFont(kFontPath, 16.5f), font);
    EXPECT_EQ(graphics.openFontCount(), 1u);  // the 16.5 one was dropped at once
    const auto first = graphics.renderText(font, "Level 4", kWhite);
    // Loading the held face and size again gives back the same font, so its cached text is found
    // again.
    EXPECT_EQ(graphics.renderText(graphics.loadFont(kFontPath, 16.0f), "Level 4", kWhite), first);
    EXPECT_EQ(graphics.textCacheSize(), 1u);
}

TEST_F(TextTest, ADroppedFontClosesAndItsTextsLeaveTheCache) {
    RenderSurface target(960, 540);
    Graphics graphics(target.renderer());
    auto font = graphics.loadFont(kFontPath, 16.0f);
    ASSERT_NE(font, nullptr);
    const uint64_t serial = font->serial();
    std::shared_ptr<engine::Texture> held = graphics.renderText(font, "Victory", kWhite);
    std::weak_ptr<engine::Font> watch = font;
    // This drops the only reference, which closes the font and evicts its texts; the texture held
    // here is unaffected.
    font.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_NE(held, nullptr);  // a caller's texture stays its own
    // The next font, even at the same place in memory, starts with a clean slate.
    auto next = graphics.loadFont(kFontPath, 16.0f);
    // Serials, not addresses, name fonts in the cache key, so a font that reuses the same memory
    // cannot pick up stale entries.
    EXPECT_NE(next->serial(), serial);
    EXPECT_EQ(graphics.textCacheSize(), 0u);
    EXPECT_NE(graphics.renderText(next, "Victory", kWhite), held);
}

TEST_F(TextTest, OpenFilesAndTheCacheStayFlatOverLoadRenderDropRounds) {
    RenderSurface target(960, 540);
    Graphics graphics(target.renderer());
    auto round = [&](int i) {
        // Sizes cycle through 14, 15 and 16 and texts through five strings; each round's font is
        // dropped when the lambda returns.
        auto font = graphics.loadFont(kFontPath, 14.0f + static_cast<float>(i % 3));
        ASSERT_NE(font, nullptr);
        ASSERT_NE(graphics.renderText(font, "Wave " + std::to_string(i % 5), kWhite), nullptr);
    };
    // Ten warm-up rounds let one-time allocations happen before the baseline is measured.
    for (int i = 0; i < 10; ++i) {
        round(i);
    }
    const std::size_t files = openFileCount();
    const std::size_t cached = graphics.textCacheSize();
    for (int i = 10; i < 1010; ++i) {
        round(i);
    }
    EXPECT_EQ(openFileCount(), files);
    EXPECT_LE(graphics.textCacheSize(), cached);
    // At most one font stays open because every round releases its font.
    EXPECT_LE(graphics.openFontCount(), 1u);
}

TEST_F(TextTest, RefusedTextIsReportedAndNotCached) {
    RenderSurface target(960, 540);
    Graphics graphics(target.renderer());
    const auto font = graphics.loadFont(kFontPath, 16.0f);
    ASSERT_NE(font, nullptr);
    LogCapture log;
    // An empty string is refused: nothing is returned, nothing is cached, and exactly one line is
    // logged.
    EXPECT_EQ(graphics.renderText(font, "", kWhite), nullptr);
    EXPECT_EQ(graphics.textCacheSize(), 0u);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].rfind("Unable to render text '': ", 0), 0u) << log.messages()[0];
}

TEST_F(TextTest, MissingFontIsReportedAndEmpty) {
    RenderSurface target(960, 540);
    Graphics graphics(target.renderer());
    LogCapture log;
    EXPECT_EQ(graphics.loadFont("/nonexistent/font.ttf", 16.0f), nullptr);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].rfind("Unable to load font '/nonexistent/font.ttf': ", 0), 0u) << log.messages()[0];
}

// The fractional size must reach the rasteriser: 35.5 pt text is wider than 30 pt and narrower
// than 41 pt, and size() reports 35.5 rather than a rounded value.
TEST_F(TextTest, FractionalPointSizesRasteriseBetweenWholeSizes) {
    RenderSurface target(960, 540);
    Graphics graphics(target.renderer());
    const auto small = graphics.loadFont(kFontPath, 30.0f);
    const auto middle = graphics.loadFont(kFontPath, 35.5f);
    const auto large = graphics.loadFont(kFontPath, 41.0f);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(middle, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_FLOAT_EQ(middle->size(), 35.5f);
    const auto a = graphics.renderText(small, "MMMMMMMM", kWhite);
    const auto b = graphics.renderText(middle, "MMMMMMMM", kWhite);
    const auto c = graphics.renderText(large, "MMMMMMMM", kWhite);
    ASSERT_NE(b, nullptr);
    EXPECT_GT(b->pixelWidth(), a->pixelWidth());
    EXPECT_LT(b->pixelWidth(), c->pixelWidth());
}

} // namespace

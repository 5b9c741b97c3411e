/*
 * Tests engine::Graphics by drawing into a software-rendered 960 x 540 RGBA surface and reading
 * its pixels back. GraphicsTest brings up SDL video, the target and a Graphics on its renderer,
 * and makeTexture builds small textures of known colours. Each drawing test then probes pixels
 * just inside and just outside the expected shape. engine::texturedQuad's corner mapping is
 * checked as plain numbers. GraphicsImageTest adds a temporary folder of written PNG files to test
 * the image cache, imageSize, failure logging and prefetching on a WorkerPool.
 */
#include "engine/graphics.h"
#include "engine/graphics_quad.h"
#include "engine/worker_pool.h"

#include "tests/engine/graphics_log_capture.h"
#include "tests/engine/graphics_render_surface.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Graphics;
using engine::Rect;
using engine::Texture;
using engine::Vec2;

// All colours are opaque so drawn pixels read back exactly; the target starts cleared to kBlack,
// so untouched pixels read as it.
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kYellow{255, 255, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(video.ok()) << SDL_GetError(); ASSERT_NE(target.renderer(), nullptr); }

    // A texture of the given pixel colours, row by row, with nearest filtering so sampled colours stay exact.
    std::shared_ptr<Texture> makeTexture(int width, int height, const std::vector<Color>& pixels) {
        // Rows are addressed through pitch, which may be larger than width * 4.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < height; ++y) {
            auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < width; ++x) {
                const Color c = pixels[static_cast<std::size_t>(y * width + x)];
                row[x * 4] = c.r;
                row[x * 4 + 1] = c.g;
                row[x * 4 + 2] = c.b;
                row[x * 4 + 3] = c.a;
            }
        }
        // The texture holds its own copy of the pixels, so the surface can be freed right away.
        SDL_Texture* handle = SDL_CreateTextureFromSurface(target.renderer(), surface);
        SDL_FreeSurface(surface);
        // Without a blend mode, texel alpha would overwrite the target instead of blending with
        // it.
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
        auto texture = std::make_shared<Texture>(handle, width, height);
        // Nearest filtering keeps each texel a flat block when stretched, so probes away from
        // texel edges see exact colours.
        texture->setPixelArt(true);
        return texture;
    }

    // Members are built in declaration order: SDL video and TTF come up before the render surface
    // and Graphics and are shut down after them.
    SdlVideo video;
    // Output size equals the logical size, so logical coordinates map one to one onto surface
    // pixels.
    RenderSurface target{960, 540};
    Graphics graphics{target.renderer()};
};

TEST_F(GraphicsTest, FillRectCoversExactlyItsArea) {
    // Rect {10, 20, 30, 40} covers x 10 to 39 and y 20 to 59; the probes sit on the last pixel
    // inside and the first pixel outside on three sides.
    graphics.fillRect(Rect{10, 20, 30, 40}, kRed);
    EXPECT_TRUE(colorNear(target.pixel(10, 20), kRed));
    EXPECT_TRUE(colorNear(target.pixel(39, 59), kRed));
    EXPECT_TRUE(colorNear(target.pixel(40, 30), kBlack));
    EXPECT_TRUE(colorNear(target.pixel(20, 60), kBlack));
    EXPECT_TRUE(colorNear(target.pixel(9, 30), kBlack));
}

TEST_F(GraphicsTest, ShapesBlendWithStraightAlpha) {
    graphics.fillRect(Rect{0, 0, 100, 100}, kWhite);
    graphics.fillRect(Rect{0, 0, 50, 50}, Color{0, 0, 0, 128});
    graphics.fillTriangle(Vec2{60, 10}, Vec2{90, 10}, Vec2{75, 40}, Color{255, 0, 0, 128});
    // Black at alpha 128 over white gives 255 * (1 - 128/255) = 127; red at 128 over white keeps
    // red at 255 and brings green and blue down to 127.
    EXPECT_TRUE(colorNear(target.pixel(25, 25), Color{127, 127, 127, 255}));
    EXPECT_TRUE(colorNear(target.pixel(75, 20), Color{255, 127, 127, 255}));
}

TEST_F(GraphicsTest, LineIsDrawnBetweenItsEnds) {
    ASSERT_TRUE(graphics.drawLine(Vec2{100, 50}, Vec2{200, 50}, kGreen));
    EXPECT_TRUE(colorNear(target.pixel(100, 50), kGreen));
    EXPECT_TRUE(colorNear(target.pixel(150, 50), kGreen));
    // Two rows off the line the pixel is already background.
    EXPECT_TRUE(colorNear(target.pixel(150, 52), kBlack));
    EXPECT_TRUE(colorNear(target.pixel(220, 50), kBlack));
}

TEST_F(GraphicsTest, TriangleFillsInsideOnly) {
    ASSERT_TRUE(graphics.fillTriangle(Vec2{100, 100}, Vec2{200, 100}, Vec2{100, 200}, kBlue));
    EXPECT_TRUE(colorNear(target.pixel(120, 120), kBlue));
    // The long edge runs along x + y = 300: (145, 145) sums to 290 and lies inside, while (180,
    // 180) sums to 360 and lies outside.
    EXPECT_TRUE(colorNear(target.pixel(145, 145), kBlue));
    EXPECT_TRUE(colorNear(target.pixel(180, 180), kBlack));
    EXPECT_TRUE(colorNear(target.pixel(90, 150), kBlack));
}

TEST_F(GraphicsTest, EllipseFollowsBothRadii) {
    graphics.fillEllipse(Vec2{300, 200}, 80, 30, kYellow);
    struct Probe { int x, y; bool inside; };
    // Centre (300, 200) with radii 80 and 30 spans x 220 to 380 and y 170 to 230; each axis probe
    // sits 4 pixels inside or outside an edge.
    const Probe probes[] = {
        {300, 200, true},  {376, 200, true},  {384, 200, false}, {224, 200, true}, {216, 200, false},
        {300, 227, true},  {300, 233, false}, {300, 173, true},  {300, 167, false},
        {370, 225, false},  // inside the bounding box, outside the ellipse
    };
    // For (370, 225): (70/80)² + (25/30)² ≈ 0.77 + 0.69, which is above 1.
    for (const Probe& probe : probes) {
        EXPECT_TRUE(colorNear(target.pixel(probe.x, probe.y), probe.inside ? kYellow : kBlack))
            << probe.x << "," << probe.y;
    }
}

TEST_F(GraphicsTest, CircleIsAnEllipseWithEqualRadii) {
    graphics.fillCircle(Vec2{500, 300}, 40, kRed);
    EXPECT_TRUE(colorNear(target.pixel(500, 337), kRed));
    EXPECT_TRUE(colorNear(target.pixel(537, 300), kRed));
    // (530, 330) lies 30 across and 30 down from the centre, a distance of about 42.4, beyond
    // radius 40 though inside the bounding square.
    EXPECT_TRUE(colorNear(target.pixel(530, 330), kBlack));
}

TEST_F(GraphicsTest, EllipseWithoutAreaDrawsNothing) {
    // A zero or negative radius on either axis must draw nothing; the probe grid covers the full
    // 20-pixel radius around the centre.
    const float radii[][2] = {{0, 20}, {20, 0}, {-5, 20}, {0, 0}};
    for (const auto& r : radii) {
        graphics.fillEllipse(Vec2{100, 100}, r[0], r[1], kWhite);
    }
    for (int y = 75; y <= 125; y += 5) {
        for (int x = 75; x <= 125; x += 5) {
            ASSERT_TRUE(colorNear(target.pixel(x, y), kBlack)) << x << "," << y;
        }
    }
}

TEST_F(GraphicsTest, ClearPaintsOpaqueBlack) {
    graphics.fillRect(Rect{0, 0, 960, 540}, kWhite);
    graphics.clear();
    EXPECT_TRUE(colorNear(target.pixel(480, 270), kBlack));
}

// A 2 x 2 texture, red green / blue yellow, drawn 40 x 40 with each flip.
TEST_F(GraphicsTest, TextureFlipsMirrorTheQuad) {
    const auto texture = makeTexture(2, 2, {kRed, kGreen, kBlue, kYellow});
    struct Case { bool horizontal, vertical; Color topLeft, topRight, bottomLeft; };
    // Each flip changes which texel lands in each 20 x 20 quadrant; probes sit 5 pixels into a
    // quadrant, clear of texel boundaries.
    const Case cases[] = {
        {false, false, kRed, kGreen, kBlue},
        {true, false, kGreen, kRed, kYellow},
        {false, true, kBlue, kYellow, kRed},
        {true, true, kYellow, kBlue, kGreen},
    };
    for (const Case& c : cases) {
        // Clearing between cases keeps one case's pixels from satisfying the next.
        graphics.clear();
        ASSERT_TRUE(graphics.drawTexture(*texture, texture->pixelRect(), Rect{100, 100, 40, 40}, c.horizontal,
                                         c.vertical));
        EXPECT_TRUE(colorNear(target.pixel(105, 105), c.topLeft)) << c.horizontal << c.vertical;
        EXPECT_TRUE(colorNear(target.pixel(135, 105), c.topRight)) << c.horizontal << c.vertical;
        EXPECT_TRUE(colorNear(target.pixel(105, 135), c.bottomLeft)) << c.horizontal << c.vertical;
    }
}

TEST_F(GraphicsTest, SourceRectangleSelectsTexels) {
    const auto texture = makeTexture(4, 1, {kRed, kRed, kBlue, kBlue});
    // Source x 2 to 4 holds only the blue texels, stretched over 20 pixels; x 22 lies past the
    // destination.
    ASSERT_TRUE(graphics.drawTexture(*texture, Rect{2, 0, 2, 1}, Rect{0, 0, 20, 20}));
    EXPECT_TRUE(colorNear(target.pixel(2, 10), kBlue));
    EXPECT_TRUE(colorNear(target.pixel(17, 10), kBlue));
    EXPECT_TRUE(colorNear(target.pixel(22, 10), kBlack));
}

TEST_F(GraphicsTest, RotationTurnsClockwiseAboutTheCentre) {
    const auto texture = makeTexture(2, 1, {kRed, kBlue});
    ASSERT_TRUE(graphics.drawTextureEx(*texture, texture->pixelRect(), Rect{180, 190, 40, 20}, 90.0f, kWhite));
    // The left half, turned clockwise, ends up on top; the 40 x 20 quad now stands 20 x 40 (y 180 to 220).
    EXPECT_TRUE(colorNear(target.pixel(200, 184), kRed));
    EXPECT_TRUE(colorNear(target.pixel(200, 216), kBlue));
    // (185, 200) lay inside the unrotated quad (x 180 to 220), but the turned quad spans only x
    // 190 to 210.
    EXPECT_TRUE(colorNear(target.pixel(185, 200), kBlack));
}

// Fractional source rectangles go through textured geometry. The software renderer samples such geometry
// only approximately, so the exact mapping is checked on the corners and the drawing itself on one texel.
TEST_F(GraphicsTest, FractionalSourceDrawsRotatedGeometry) {
    const auto texture = makeTexture(1, 1, {kRed});
    // A width of 0.999 is not a whole texel count, which sends the draw through textured geometry;
    // a 1 x 1 red texture makes every sampled point red.
    ASSERT_TRUE(graphics.drawTextureEx(*texture, Rect{0, 0, 0.999f, 0.999f}, Rect{180, 190, 40, 20}, 90.0f, kWhite));
    EXPECT_TRUE(colorNear(target.pixel(200, 184), kRed));
    EXPECT_TRUE(colorNear(target.pixel(200, 216), kRed));
    EXPECT_TRUE(colorNear(target.pixel(185, 200), kBlack));
    // (215, 200) mirrors (185, 200) on the right, also outside x 190 to 210.
    EXPECT_TRUE(colorNear(target.pixel(215, 200), kBlack));
}

TEST(TexturedQuad, MapsSourceFlipsAndRotates) {
    struct Expected { float x, y, u, v; };
    struct Case { const char* name; bool flipH, flipV; float angle; Expected corners[4]; };
    // Source (1, 2, 4, 8) of an 8 x 16 texture onto (10, 20, 40, 20); centre (30, 30).
    const Case cases[] = {
        {"plain", false, false, 0.0f,
         {{10, 20, 0.125f, 0.125f}, {50, 20, 0.625f, 0.125f}, {50, 40, 0.625f, 0.625f}, {10, 40, 0.125f, 0.625f}}},
        {"flip horizontal", true, false, 0.0f,
         {{50, 20, 0.125f, 0.125f}, {10, 20, 0.625f, 0.125f}, {10, 40, 0.625f, 0.625f}, {50, 40, 0.125f, 0.625f}}},
        {"flip vertical", false, true, 0.0f,
         {{10, 40, 0.125f, 0.125f}, {50, 40, 0.625f, 0.125f}, {50, 20, 0.625f, 0.625f}, {10, 20, 0.125f, 0.625f}}},
        {"quarter turn", false, false, 90.0f,
         {{40, 10, 0.125f, 0.125f}, {40, 50, 0.625f, 0.125f}, {20, 50, 0.625f, 0.625f}, {20, 10, 0.125f, 0.625f}}},
        {"half turn", false, false, 180.0f,
         {{50, 40, 0.125f, 0.125f}, {10, 40, 0.625f, 0.125f}, {10, 20, 0.625f, 0.625f}, {50, 20, 0.125f, 0.625f}}},
    };
    // u runs from 1/8 = 0.125 to 5/8 = 0.625 and v from 2/16 = 0.125 to 10/16 = 0.625. The corners
    // are the source's top-left, top-right, bottom-right and bottom-left, and each keeps its u, v
    // while flips and turns move it. In the quarter turn, (10, 20) sits 20 left of and 10 above
    // the centre (30, 30). Turning clockwise with y down moves it to 10 right and 20 above, at
    // (40, 10).
    for (const Case& c : cases) {
        const auto corners = engine::texturedQuad(8, 16, Rect{1, 2, 4, 8}, Rect{10, 20, 40, 20}, c.angle, c.flipH,
                                                  c.flipV);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[i].x, c.corners[i].x, 1e-4) << c.name << " corner " << i;
            EXPECT_NEAR(corners[i].y, c.corners[i].y, 1e-4) << c.name << " corner " << i;
            EXPECT_FLOAT_EQ(corners[i].u, c.corners[i].u) << c.name << " corner " << i;
            EXPECT_FLOAT_EQ(corners[i].v, c.corners[i].v) << c.name << " corner " << i;
        }
    }
}

TEST_F(GraphicsTest, TintModulatesAndIsResetAfterwards) {
    const auto texture = makeTexture(1, 1, {kWhite});
    // The whole-texel path and the fractional geometry path must each apply the tint and reset it.
    for (const bool fractional : {false, true}) {
        graphics.clear();
        const Rect source = fractional ? Rect{0, 0, 0.999f, 0.999f} : texture->pixelRect();
        ASSERT_TRUE(graphics.drawTextureEx(*texture, source, Rect{0, 0, 10, 10}, 0.0f, Color{255, 128, 0, 255}));
        // A tint alpha of 128 blends white at half strength over black: 255 * 128/255 = 128 per
        // channel.
        ASSERT_TRUE(graphics.drawTextureEx(*texture, source, Rect{20, 0, 10, 10}, 0.0f, Color{255, 255, 255, 128}));
        // This draw, with no tint after two tinted ones, must come out pure white, which shows
        // colour and alpha modulation were reset.
        ASSERT_TRUE(graphics.drawTexture(*texture, texture->pixelRect(), Rect{40, 0, 10, 10}));
        EXPECT_TRUE(colorNear(target.pixel(5, 5), Color{255, 128, 0, 255})) << fractional;
        EXPECT_TRUE(colorNear(target.pixel(25, 5), Color{128, 128, 128, 255})) << fractional;
        EXPECT_TRUE(colorNear(target.pixel(45, 5), kWhite)) << fractional;
    }
}

TEST_F(GraphicsTest, PixelArtSwitchesFiltering) {
    const auto texture = makeTexture(1, 1, {kWhite});
    // Starting from a mode neither setting produces makes each read show a real change.
    SDL_ScaleMode mode = SDL_ScaleModeBest;
    ASSERT_TRUE(texture->setPixelArt(true));
    SDL_GetTextureScaleMode(texture->handle(), &mode);
    EXPECT_EQ(mode, SDL_ScaleModeNearest);
    ASSERT_TRUE(texture->setPixelArt(false));
    SDL_GetTextureScaleMode(texture->handle(), &mode);
    EXPECT_EQ(mode, SDL_ScaleModeLinear);
}

class GraphicsImageTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // The performance counter gives each run its own folder, so runs share no files.
        folder = std::filesystem::temp_directory_path() /
                 ("brimvale-graphics-" + std::to_string(SDL_GetPerformanceCounter()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Writes a solid opaque PNG of the given size; it uses EXPECT because gtest's fatal assertions
    // only compile in functions returning void.
    std::string writeImage(const std::string& name, int width, int height) {
        const std::string path = (folder / name).string();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 200, 30, 255));
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
        return path;
    }

    std::filesystem::path folder;
};

TEST_F(GraphicsImageTest, ImageIsSharedWhileHeldAndReloadedAfterwards) {
    const std::string path = writeImage("gem.png", 8, 4);
    auto first = graphics.loadImage(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pixelWidth(), 8);
    EXPECT_EQ(first->pixelHeight(), 4);
    EXPECT_FLOAT_EQ(first->scale(), 1.0f);

    // The file is rewritten at a new size while the first texture is still held; the load returns
    // the cached texture, still 8 wide.
    writeImage("gem.png", 16, 2);
    auto second = graphics.loadImage(path);
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(second->pixelWidth(), 8);

    std::weak_ptr<Texture> watch = first;
    first.reset();
    second.reset();
    EXPECT_TRUE(watch.expired());  // the cache holds no strong reference
    // With every holder gone, the file is read again and its new 16 x 2 size shows.
    auto third = graphics.loadImage(path);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->pixelWidth(), 16);
    EXPECT_EQ(third->pixelHeight(), 2);
}

TEST_F(GraphicsImageTest, LoadedImageDrawsWithAlphaBlending) {
    const std::string path = (folder / "half.png").string();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 128));
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
    auto texture = graphics.loadImage(path);
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(graphics.drawTexture(*texture, texture->pixelRect(), Rect{0, 0, 10, 10}));
    // White at alpha 128 over black gives 128 per channel, so the PNG's alpha reached the blend.
    EXPECT_TRUE(colorNear(target.pixel(5, 5), Color{128, 128, 128, 255}));
}

TEST_F(GraphicsImageTest, MissingImageIsReportedAndEmpty) {
    LogCapture log;
    const std::string path = (folder / "missing.png").string();
    EXPECT_EQ(graphics.loadImage(path), nullptr);
    // Exactly one log line, starting with the quoted path; rfind at position 0 returning 0 tests
    // for a prefix.
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].rfind("Unable to load image '" + path + "': ", 0), 0u) << log.messages()[0];
}

TEST_F(GraphicsImageTest, ImageSizeReadsTheWholeFileAndReportsABrokenOne) {
    const std::string good = writeImage("sheet.png", 10, 6);
    const auto size = graphics.imageSize(good);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 10);
    EXPECT_EQ(size->height, 6);

    // Cut short inside its pixels: the header alone would still give the size.
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string broken = (folder / "broken.png").string();
    std::ofstream(broken, std::ios::binary) << bytes.substr(0, bytes.size() - 20);
    LogCapture log;
    EXPECT_FALSE(graphics.imageSize(broken).has_value());
    EXPECT_EQ(graphics.loadImage(broken), nullptr);
    // imageSize and loadImage each log one line for the cut file, hence two.
    ASSERT_EQ(log.messages().size(), 2u);
    for (const std::string& line : log.messages()) {
        EXPECT_EQ(line.rfind("Unable to load image '" + broken + "': ", 0), 0u) << line;
    }
}

TEST_F(GraphicsImageTest, PrefetchedImagesLoadAsTheyWouldWithout) {
    // Two worker threads decode prefetched files for the Graphics that is given the pool.
    engine::WorkerPool workers(2);
    Graphics prefetching(target.renderer(), &workers);
    const std::string gem = writeImage("gem.png", 8, 4);
    const std::string sheet = writeImage("sheet.png", 10, 5);
    const std::string missing = (folder / "missing.png").string();
    // A missing file is prefetched too; its failure must still show as exactly one log line when
    // loadImage asks for it.
    prefetching.prefetchImages({gem, missing});
    prefetching.prefetchImageSizes({sheet});
    const auto texture = prefetching.loadImage(gem);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelWidth(), 8);
    EXPECT_EQ(texture->pixelHeight(), 4);
    const auto size = prefetching.imageSize(sheet);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 10);
    {
        LogCapture log;
        EXPECT_EQ(prefetching.loadImage(missing), nullptr);
        ASSERT_EQ(log.messages().size(), 1u);
        EXPECT_EQ(log.messages()[0].rfind("Unable to load image '" + missing + "': ", 0), 0u) << log.messages()[0];
    }
    // The size of pixels decoded ahead is read without taking them from the texture that needs them.
    const std::string portrait = writeImage("portrait.png", 6, 2);
    prefetching.prefetchImages({portrait});
    ASSERT_TRUE(prefetching.imageSize(portrait).has_value());
    EXPECT_EQ(prefetching.imageSize(portrait)->width, 6);
    ASSERT_NE(prefetching.loadImage(portrait), nullptr);
    EXPECT_EQ(prefetching.unprefetchedImageCount(), 0u);
    // Only the size was decoded ahead: the texture needs the pixels again.
    const auto whole = prefetching.loadImage(sheet);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->pixelHeight(), 5);
    // The count rises by one, for the load that had to decode its pixels from the file.
    EXPECT_EQ(prefetching.unprefetchedImageCount(), 1u);
}

} // namespace

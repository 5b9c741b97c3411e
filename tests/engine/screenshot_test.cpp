/*
 * Tests for Graphics::saveScreenshot, each drawing into an offscreen RenderSurface and writing
 * into a fresh temporary folder that the fixture creates in SetUp and removes in TearDown. The
 * file's format is checked by its leading bytes, its content by loading it back with SDL_image,
 * and the renderer's logical size is checked again after the capture. A path that cannot be
 * written must log a message and return false.
 */
#include "engine/graphics.h"

#include "tests/engine/graphics_log_capture.h"
#include "tests/engine/graphics_render_surface.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::Color;
using engine::Graphics;
using engine::Rect;

// Shrinks the buffer to what was actually read, so a short or missing file gives fewer bytes
// instead of trailing zeros that could still match a prefix.
std::string leadingBytes(const std::string& path, std::size_t count) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(count, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(video.ok()) << SDL_GetError();
        // The performance counter makes the folder name differ between runs and tests, so
        // leftovers from one never satisfy another.
        folder = std::filesystem::temp_directory_path() /
                 ("brimvale-screenshot-" + std::to_string(SDL_GetPerformanceCounter()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    SdlVideo video;
    std::filesystem::path folder;
};

TEST_F(ScreenshotTest, FormatFollowsTheLowerCasePngSuffix) {
    RenderSurface target(960, 540);
    Graphics graphics(target.renderer());
    struct Case { const char* name; bool png; };
    // Only an exact lower-case ".png" ending gives a PNG (signature 0x89 'P' 'N' 'G'); an
    // upper-case suffix, no dot, or ".png" in the middle all give a BMP, whose header starts with
    // "BM".
    const Case cases[] = {
        {"shot.png", true}, {"shot.PNG", false}, {"shot.bmp", false}, {"shot", false}, {"shotpng", false},
        {"a.png.bmp", false},
    };
    for (const Case& c : cases) {
        const std::string path = (folder / c.name).string();
        ASSERT_TRUE(graphics.saveScreenshot(path)) << c.name;
        const std::string magic = leadingBytes(path, 4);
        if (c.png) {
            EXPECT_EQ(magic, "\x89PNG") << c.name;
        } else {
            EXPECT_EQ(magic.substr(0, 2), "BM") << c.name;
        }
    }
}

TEST_F(ScreenshotTest, CapturesTheWholeOutputWithBarsAndRestoresThePresentation) {
    // The logical size is 960 x 540, so the scale is min(1920 / 960, 1200 / 540) = 2: the picture
    // is 1920 x 1080 and (1200 - 1080) / 2 = 60 rows of bar sit above and below.
    RenderSurface target(1920, 1200);
    Graphics graphics(target.renderer());
    graphics.clear();
    graphics.fillRect(Rect{0, 0, 960, 540}, Color{255, 255, 255, 255});
    const std::string path = (folder / "letterbox.png").string();
    ASSERT_TRUE(graphics.saveScreenshot(path));

    int logicalWidth = 0;
    int logicalHeight = 0;
    // The capture must not leave the renderer in output-pixel mode; the logical size has to be 960
    // x 540 again afterwards.
    SDL_RenderGetLogicalSize(target.renderer(), &logicalWidth, &logicalHeight);
    EXPECT_EQ(logicalWidth, 960);
    EXPECT_EQ(logicalHeight, 540);

    SDL_Surface* image = IMG_Load(path.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(image);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 1920);
    EXPECT_EQ(rgba->h, 1200);
    // RGBA32 stores red, green, blue, alpha in that byte order, and each row is pitch bytes long.
    const auto at = [rgba](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color{p[0], p[1], p[2], p[3]};
    };
    // 1920 x 1080 of picture with 60-pixel bars above and below.
    EXPECT_TRUE(colorNear(at(960, 20), Color{0, 0, 0, 255}));
    EXPECT_TRUE(colorNear(at(960, 600), Color{255, 255, 255, 255}));
    // Output (5, 70) lies just inside the picture's top-left corner, which starts at row 60.
    EXPECT_TRUE(colorNear(at(5, 70), Color{255, 255, 255, 255}));
    EXPECT_TRUE(colorNear(at(960, 1180), Color{0, 0, 0, 255}));
    SDL_FreeSurface(rgba);

    // Drawing after the screenshot still lands in the letterboxed logical space.
    graphics.clear();
    graphics.fillRect(Rect{0, 0, 10, 10}, Color{255, 0, 0, 255});
    // The logical 10 x 10 square becomes output x 0..20 and y 60..80, so (5, 65) is red and (5,
    // 5), in the top bar, stays black.
    EXPECT_TRUE(colorNear(target.pixel(5, 65), Color{255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(target.pixel(5, 5), Color{0, 0, 0, 255}));
}

TEST_F(ScreenshotTest, UnwritablePathIsReported) {
    RenderSurface target(960, 540);
    Graphics graphics(target.renderer());
    LogCapture log;
    // The parent folder is never created, so the write fails.
    const std::string path = (folder / "missing-folder" / "shot.png").string();
    EXPECT_FALSE(graphics.saveScreenshot(path));
    ASSERT_FALSE(log.messages().empty());
    // rfind with position 0 checks that the message starts with the prefix; the failure reason
    // follows it.
    EXPECT_EQ(log.messages().back().rfind("Unable to save screenshot '" + path + "': ", 0), 0u)
        << log.messages().back();
}

} // namespace

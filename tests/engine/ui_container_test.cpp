// The litehtml container's images: a document's image that cannot be shown is reported as the game's other
// assets are, once per file.
#include "engine/ui/ui_runtime.h"
#include "engine/worker_pool.h"

#include "tests/engine/log_capture.h"
#include "tests/engine/ui_fixture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// For both a file that does not exist and one whose bytes are not an image, two layouts of the
// same image must produce a single log line that names the file and gives a reason.
TEST(UiContainerImages, AMissingOrUndecodableImageIsLoggedOnceByName) {
    UiRuntimeHarness ui(960, 540);
    ASSERT_TRUE(ui.ok);
    // The file exists, so this case fails at decoding rather than at opening.
    ui.folder.write("broken.png", "not a picture at all");
    for (const char* file : {"absent.png", "broken.png"}) {
        LogCapture log;
        const std::string html =
            std::string(R"(<html><body><div id="card"><img src=")") + file + R"("></div></body></html>)";
        ui.show(html);
        ui.runtime.render();
        // The trailing space changes the document text, forcing a second layout that asks for the
        // same image again.
        ui.show(html + " ");  // a second layout of the same image
        ui.runtime.render();
        // folder.path() ends with a separator, so the file name is appended directly.
        const std::string prefix = "Unable to load image '" + ui.folder.path() + file + "': ";
        ASSERT_EQ(log.lines.size(), 1u) << file << (log.lines.empty() ? "" : ": " + log.lines.back());
        EXPECT_EQ(log.lines[0].rfind(prefix, 0), 0u) << log.lines[0];
        EXPECT_GT(log.lines[0].size(), prefix.size()) << "no reason given: " << log.lines[0];
        const auto image = ui.runtime.context().firstImage("card");
        ASSERT_TRUE(image.has_value()) << file;
        // The element is still laid out, with a natural width of 0.
        EXPECT_EQ(image->naturalWidth, 0) << file;
    }
}

TEST(UiContainerImages, AGoodImageIsNotReported) {
    UiRuntimeHarness ui(960, 540);
    ASSERT_TRUE(ui.ok);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    // A 4 x 2 BMP that decodes normally must log nothing and report its real width.
    ASSERT_EQ(SDL_SaveBMP(surface, (ui.folder.path() + "fine.bmp").c_str()), 0);
    SDL_FreeSurface(surface);
    LogCapture log;
    ui.show(R"(<html><body><div id="card"><img src="fine.bmp"></div></body></html>)");
    ui.runtime.render();
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    const auto image = ui.runtime.context().firstImage("card");
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->naturalWidth, 4);
}

// The first frame decodes only the images it shows; the others are decoded on the workers from the next frame
// on, and one shown later is there, at its size, in the very layout that shows it.
TEST(UiContainerImages, OnlyShownImagesAreDecodedForTheFirstFrameAndTheRestAhead) {
    // With two workers, images not yet shown can be decoded off the rendering thread.
    engine::WorkerPool workers(2);
    UiRuntimeHarness ui(960, 540, &workers);
    ASSERT_TRUE(ui.ok);
    for (const auto& [file, width] : {std::pair{"shown.png", 4}, std::pair{"later.png", 6}}) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, 3, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(IMG_SavePNG(surface, (ui.folder.path() + file).c_str()), 0);
        SDL_FreeSurface(surface);
    }
    const std::string page = R"(<html><body><div id="first"><img src="shown.png"></div>
<div id="second" style="display: %"><img src="later.png"></div></body></html>)";
    const auto withSecond = [&page](const char* display) {
        std::string html = page;
        html.replace(html.find('%'), 1, display);
        return html;
    };
    // With the second block at display: none, only shown.png is decoded during show, and nothing
    // is queued yet.
    ui.show(withSecond("none"));
    EXPECT_EQ(ui.runtime.imageCacheSize(), 1u);
    EXPECT_EQ(ui.runtime.imagesDecodingAhead(), 0u);
    ui.runtime.render();
    // After the first frame, later.png is queued on the workers but is not yet in the cache.
    ui.runtime.update();
    EXPECT_EQ(ui.runtime.imageCacheSize(), 1u);
    EXPECT_EQ(ui.runtime.imagesDecodingAhead(), 1u);

    // Showing the block waits for the image already in flight, so this very layout sizes the img
    // at 6 pixels instead of 0.
    ui.show(withSecond("block"));
    EXPECT_EQ(ui.runtime.imageCacheSize(), 2u);
    EXPECT_EQ(ui.runtime.imagesDecodingAhead(), 0u);
    const auto later = ui.runtime.context().firstImage("second");
    ASSERT_TRUE(later.has_value());
    EXPECT_EQ(later->naturalWidth, 6);
    EXPECT_FLOAT_EQ(later->rect.w, 6.0f);
}

}  // namespace

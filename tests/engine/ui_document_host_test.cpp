/*
 * Tests UiDocumentHost, the document context reached through UiRuntimeHarness, on a 1920 x 1080
 * output that is twice the 960 x 540 CSS space. Before each test the fixture writes menu.css and a
 * 4 x 2 art.png into the harness folder, and setDocument resolves the document's relative links
 * against that folder. The tests cover element geometry in CSS pixels, visibility inherited from
 * ancestors, image lookup, lazy layout, restoring the clip, resources that stay flat over many
 * rebuilds, and reports of text that overflows its block.
 */
#include "engine/ui/ui_document_host.h"

#include "tests/engine/ui_fixture.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <dirent.h>

namespace {

using engine::Rect;

// Tests edit this markup with find and fixed lengths, "screen visible" being 14 characters and
// ">Play<" 6, so those substrings must stay exactly as written.
const char* const kScreens = R"(<html><head><link rel="stylesheet" href="menu.css"></head><body>
<div id="main" class="screen visible"><img id="art" src="art.png"><div id="play" class="button">Play</div>
<div id="plain"></div></div>
<div id="settings" class="screen"><div id="back" class="button">Back</div></div>
<div id="veiled"><div id="veiled-child">x</div></div>
</body></html>)";

// A .screen is hidden unless it also has .visible, which only #main does; #veiled hides its
// subtree with visibility rather than display.
const char* const kMenuCss = R"(body { margin: 0; font-family: Nunito; font-size: 20px; }
.screen { display: none; position: absolute; left: 0; top: 0; width: 960px; height: 540px; }
.screen.visible { display: block; }
#art { position: absolute; left: 0; top: 0; width: 960px; height: 540px; }
.button { position: absolute; left: 380px; top: 300px; width: 200px; height: 40px; padding: 5px;
          border: 2px solid #ffffff; border-radius: 8px; background-color: #204060; }
#veiled { visibility: hidden; }
)";

// A 4 x 2 opaque image written as a PNG, under a name of our choosing.
void writePng(const std::string& path, int width, int height) {
    // The fill gives every pixel an opaque colour, so a decoder sees real content.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
}

// Counts entries of /proc/self/fd; the fixed extra entries cancel out because only counts from
// separate calls are compared.
std::size_t openFiles() {
    std::size_t count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr) {
            ++count;
        }
        closedir(dir);
    }
    return count;
}

class UiDocumentHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ui.ok);
        ui.folder.write("menu.css", kMenuCss);
        writePng(ui.folder.path() + "art.png", 4, 2);
    }
    engine::UiDocumentHost& host() { return ui.runtime.context(); }

    // At 1920 x 1080 the CSS space is drawn at scale 2, which the clipping test relies on.
    UiRuntimeHarness ui{1920, 1080};
};

TEST_F(UiDocumentHostTest, GeometryIsInCssPixelsWithTheBorderBox) {
    host().setDocument(kScreens, ui.folder.path());
    const auto play = host().elementRect("play");
    ASSERT_TRUE(play.has_value());
    // 200 x 40 content, 5 padding and 2 border on each side.
    EXPECT_FLOAT_EQ(play->x, 380.0f);
    EXPECT_FLOAT_EQ(play->y, 300.0f);
    // The border box is 200 + 2 * 5 + 2 * 2 = 214 wide and 40 + 10 + 4 = 54 high, starting at the
    // CSS left and top.
    EXPECT_FLOAT_EQ(play->w, 214.0f);
    EXPECT_FLOAT_EQ(play->h, 54.0f);
    EXPECT_FALSE(host().elementRect("nobody").has_value());
}

TEST_F(UiDocumentHostTest, VisibilityFollowsDisplayAndVisibilityOfTheAncestors) {
    host().setDocument(kScreens, ui.folder.path());
    struct Case {
        const char* id;
        bool visible;
    };
    // An element counts as visible only if it and all of its ancestors are displayed and not
    // hidden; an unknown id is not visible.
    for (const Case c : {Case{"main", true}, Case{"play", true}, Case{"plain", true}, Case{"settings", false},
                         Case{"back", false}, Case{"veiled", false}, Case{"veiled-child", false},
                         Case{"nobody", false}}) {
        EXPECT_EQ(host().elementVisible(c.id), c.visible) << c.id;
    }
    // Swapping the visible screen in the markup swaps the answers.
    std::string swapped = kScreens;
    swapped.replace(swapped.find("screen visible"), 14, "screen");
    // This finds the quoted class just before #back and replaces its 8 characters ("screen" with
    // its quotes), so #settings becomes the visible screen.
    swapped.replace(swapped.find("\"screen\"><div id=\"back\""), 8, "\"screen visible\"");
    host().setDocument(swapped, ui.folder.path());
    EXPECT_FALSE(host().elementVisible("play"));
    EXPECT_TRUE(host().elementVisible("back"));
}

TEST_F(UiDocumentHostTest, FirstImageGivesSourceNaturalSizeAndBox) {
    host().setDocument(kScreens, ui.folder.path());
    // firstImage finds the first img in the element's subtree, or the element itself, and reports
    // the CSS box (960 x 540 from the stylesheet) next to the file's natural 4 x 2.
    const auto art = host().firstImage("main");
    ASSERT_TRUE(art.has_value());
    EXPECT_EQ(art->src, "art.png");
    EXPECT_EQ(art->naturalWidth, 4);
    EXPECT_EQ(art->naturalHeight, 2);
    EXPECT_FLOAT_EQ(art->rect.x, 0.0f);
    EXPECT_FLOAT_EQ(art->rect.w, 960.0f);
    EXPECT_FLOAT_EQ(art->rect.h, 540.0f);
    EXPECT_TRUE(art->visible);
    EXPECT_TRUE(host().firstImage("art").has_value());
    EXPECT_FALSE(host().firstImage("settings").has_value());
    EXPECT_FALSE(host().firstImage("nobody").has_value());
}

TEST_F(UiDocumentHostTest, AnImageOnAHiddenScreenIsFoundButNotVisible) {
    std::string hidden = kScreens;
    hidden.replace(hidden.find("screen visible"), 14, "screen");
    host().setDocument(hidden, ui.folder.path());
    // Lookup ignores display, so an image on a hidden screen is still found, only marked not
    // visible.
    const auto art = host().firstImage("main");
    ASSERT_TRUE(art.has_value());
    EXPECT_EQ(art->src, "art.png");
    EXPECT_FALSE(art->visible);
}

TEST_F(UiDocumentHostTest, AnImageWithoutExtensionIsDecodedByItsContent) {
    writePng(ui.folder.path() + "preview", 6, 3);
    // With no CSS size, the box takes the natural width, 6, which proves the extensionless file
    // was decoded from its content.
    host().setDocument(R"(<html><body><div id="card"><img src="preview"></div></body></html>)", ui.folder.path());
    const auto image = host().firstImage("card");
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->naturalWidth, 6);
    EXPECT_EQ(image->naturalHeight, 3);
    EXPECT_FLOAT_EQ(image->rect.w, 6.0f);
}

TEST_F(UiDocumentHostTest, LayoutRunsOnlyWhenTheDocumentChanged) {
    host().setDocument(kScreens, ui.folder.path());
    // setDocument only records the text; the layout happens in update.
    EXPECT_EQ(host().layoutCount(), 0u);  // lazily
    ui.runtime.update();
    EXPECT_EQ(host().layoutCount(), 1u);
    for (int frame = 0; frame < 5; ++frame) {
        ui.runtime.update();
        ui.runtime.render();
        host().elementRect("play");
    }
    // Identical text counts as unchanged and causes no new layout.
    host().setDocument(kScreens, ui.folder.path());  // the same text
    ui.runtime.update();
    EXPECT_EQ(host().layoutCount(), 1u);
    std::string changed = kScreens;
    changed.replace(changed.find(">Play<"), 6, ">Go<");
    host().setDocument(changed, ui.folder.path());
    // Two setDocument calls before one update give a single layout, and the count rises to 2 even
    // though the final text matches the one already laid out.
    host().setDocument(kScreens, ui.folder.path());  // two changes in one frame: one layout
    ui.runtime.update();
    ui.runtime.render();
    EXPECT_EQ(host().layoutCount(), 2u);
}

TEST_F(UiDocumentHostTest, ClippingIsRestoredAfterAClippedBox) {
    // A red box overflowing a clipping panel, then a green box after it that must be drawn whole.
    host().setDocument(R"(<html><body style="margin:0">
<div style="position:absolute; left:0; top:0; width:100px; height:100px; overflow:hidden">
<div style="width:300px; height:300px; background-color:#ff0000"></div></div>
<div style="position:absolute; left:200px; top:0; width:100px; height:300px; background-color:#00ff00"></div>
</body></html>)",
                       ui.folder.path());
    ui.runtime.update();
    ui.runtime.render();
    // At scale 2: the red box is cut at 200 output pixels, the green one reaches down to 600.
    EXPECT_EQ(ui.target.pixel(150, 150).r, 255);
    EXPECT_EQ(ui.target.pixel(250, 250).r, 0);
    EXPECT_EQ(ui.target.pixel(450, 550).g, 255);
    // Starting from a non-empty rectangle shows that the query really returned an empty one,
    // meaning no clip is left set.
    SDL_Rect clip{1, 1, 1, 1};
    SDL_RenderGetClipRect(ui.target.renderer(), &clip);
    EXPECT_TRUE(SDL_RectEmpty(&clip));
}

TEST_F(UiDocumentHostTest, OpenFilesAndCachesStayFlatOverManyRebuilds) {
    std::string html = kScreens;
    const std::size_t at = html.find(">Play<");
    auto frame = [&](int i) {
        // Both replacements are 6 characters long, so the offset found once stays valid and every
        // frame's text differs from the last.
        html.replace(at, 6, i % 2 == 0 ? ">Play<" : ">Star<");
        host().setDocument(html, ui.folder.path());
        ui.runtime.update();
        // Every update still lays out, so layoutCount reaches at least 1010.
        if (i % 20 == 0) {  // the software renderer is slow; every drawn frame still renders both texts
            ui.runtime.render();
        }
    };
    // The baseline is taken after ten warm-up frames, once one-time files, fonts and cache entries
    // exist.
    for (int i = 0; i < 10; ++i) {
        frame(i);
    }
    const std::size_t files = openFiles();
    const std::size_t fonts = ui.runtime.openFontCount();
    const std::size_t texts = ui.runtime.textCacheSize();
    const std::size_t images = ui.runtime.imageCacheSize();
    for (int i = 10; i < 1010; ++i) {
        frame(i);
    }
    EXPECT_GE(host().layoutCount(), 1010u);
    EXPECT_EQ(openFiles(), files);
    EXPECT_EQ(ui.runtime.openFontCount(), fonts);
    EXPECT_EQ(ui.runtime.textCacheSize(), texts);
    EXPECT_EQ(ui.runtime.imageCacheSize(), images);
}

} // namespace

// overflowingTexts reports text in the subtree whose box reaches past its containing block. Text
// that wraps or fits is not reported; text cut by overflow: hidden still is; and display: none
// text and unknown ids give nothing. Each report carries the 60-pixel container and a box whose
// right edge is beyond 60.
TEST_F(UiDocumentHostTest, TextsOutsideTheirBlockAreReportedOnlyWhereShown) {
    host().setDocument(R"(<html><body style="margin:0">
        <div id="screen" style="width:400px">
          <div id="wraps" style="width:60px">Several short words wrap</div>
          <div id="cut" style="width:60px; white-space:nowrap; overflow:hidden">Several words in one line</div>
          <div id="fits" style="width:300px; white-space:nowrap">Fits well</div>
          <div id="gone" style="display:none; width:10px; white-space:nowrap">Hidden words in one line</div>
        </div></body></html>)",
                       ui.folder.path());
    const auto overflows = host().overflowingTexts("screen");
    ASSERT_FALSE(overflows.empty());
    for (const auto& overflow : overflows) {
        EXPECT_EQ(overflow.container.w, 60.0f) << overflow.text;
        EXPECT_GT(overflow.box.x + overflow.box.w, 60.0f) << overflow.text;
    }
    EXPECT_TRUE(host().overflowingTexts("wraps").empty());
    EXPECT_FALSE(host().overflowingTexts("cut").empty());
    EXPECT_TRUE(host().overflowingTexts("fits").empty());
    EXPECT_TRUE(host().overflowingTexts("gone").empty());
    EXPECT_TRUE(host().overflowingTexts("missing").empty());
}

// A new document text that differs only in classes and texts is applied to the built document in place; what
// is laid out and drawn must be exactly what a document built from that text gives.
#include "engine/ui/ui_document_host.h"

#include "tests/engine/ui_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Base path for setDocument; the game document's own relative assets resolve here, while
// gameDocument points its style sheet at the source tree.
const std::string kAssets = BRIMVALE_BINARY_DIR "/assets/ui/";

// The game's menu document with its style sheet from the source tree and one screen shown.
std::string gameDocument() {
    std::ifstream file(BRIMVALE_SOURCE_DIR "/assets/ui/game.rml", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::string html = text.str();
    // Only an href of exactly game.css is rewritten, to an absolute source path; every other
    // relative reference still resolves against kAssets.
    html = std::regex_replace(html, std::regex("href=\"game\\.css\""),
                              "href=\"" BRIMVALE_SOURCE_DIR "/assets/ui/game.css\"");
    return html;
}

// Collects every id value preceded by a space, in document order, so expectSameAsBuilt compares
// each identified element.
std::vector<std::string> idsOf(const std::string& html) {
    std::vector<std::string> ids;
    const std::regex id(" id=\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator(); ++it) {
        ids.push_back((*it)[1]);
    }
    return ids;
}

// Adds or removes a class of the element with that id, or replaces its content with a text.
struct Edit {
    std::string id;
    std::string addClass;
    std::string removeClass;
    std::string text;  // new content when not empty; "<empty>" empties it
};

// Edits only the first element whose id matches; an unknown id records a non-fatal failure and
// returns the text unchanged so the later checks still run.
std::string applyEdit(std::string html, const Edit& edit) {
    const std::string marker = "id=\"" + edit.id + "\"";
    const std::size_t at = html.find(marker);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no element " << edit.id;
        return html;
    }
    const std::size_t tagEnd = html.find('>', at);
    // Both searches start at the id, so a class attribute found past tagEnd belongs to a later
    // element and counts as absent.
    const std::size_t classAt = html.find("class=\"", at);
    if (!edit.addClass.empty() || !edit.removeClass.empty()) {
        if (classAt == std::string::npos || classAt > tagEnd) {
            // As the kit does: the attribute is added after the others.
            html.insert(tagEnd, " class=\"" + edit.addClass + "\"");
            // The inserted attribute already holds addClass, so the recursion carries only the
            // text.
            return applyEdit(html, Edit{edit.id, "", "", edit.text});
        }
        // Seven is the length of class=", so valueStart is the first character of the value.
        const std::size_t valueStart = classAt + 7;
        const std::size_t valueEnd = html.find('"', valueStart);
        std::string value = html.substr(valueStart, valueEnd - valueStart);
        if (!edit.removeClass.empty()) {
            // Padding matches whole names at either end: "button keyboard-focus" minus
            // keyboard-focus becomes " button keyboard-focus ", then " button ", and the trim
            // leaves "button".
            value = std::regex_replace(" " + value + " ", std::regex(" " + edit.removeClass + " "), " ");
            value = value.substr(1, value.size() - 2);
        }
        if (!edit.addClass.empty()) {
            value += " " + edit.addClass;
        }
        html.replace(valueStart, valueEnd - valueStart, value);
    }
    if (!edit.text.empty()) {
        // The content runs from the end of the opening tag to the next '<', so only the first run
        // of text is replaced and child elements after it stay.
        const std::size_t contentStart = html.find('>', at) + 1;
        const std::size_t contentEnd = html.find('<', contentStart);
        // A sentinel is needed because an empty text already means no change.
        html.replace(contentStart, contentEnd - contentStart, edit.text == "<empty>" ? "" : edit.text);
    }
    return html;
}

class UiDocumentPatchTest : public ::testing::Test {
protected:
    // Fails early if either harness could not start or load its fonts, and makes sure the screen
    // the cases edit exists.
    void SetUp() override {
        ASSERT_TRUE(patched.ok);
        ASSERT_TRUE(built.ok);
        base = gameDocument();
        ASSERT_NE(base.find("main-menu"), std::string::npos);
    }

    // Both runtimes show `html`; `patched` arrives there from whatever it showed before.
    void show(const std::string& html) {
        patched.runtime.context().setDocument(html, kAssets);
        built.runtime.context().setDocument(html, kAssets);
        for (UiRuntimeHarness* ui : {&patched, &built}) {
            ui->runtime.update();
            // Each target is cleared to opaque black first, so nothing left from the previous case
            // reaches the compared pixels.
            SDL_SetRenderDrawColor(ui->target.renderer(), 0, 0, 0, 255);
            SDL_RenderClear(ui->target.renderer());
            ui->runtime.render();
        }
    }

    // Compares each identified element's presence, exact rectangle and visibility, then every
    // pixel with no tolerance; the ASSERT on presence returns before a missing rectangle is read.
    void expectSameAsBuilt(const std::string& html) {
        for (const std::string& id : idsOf(html)) {
            const auto a = patched.runtime.context().elementRect(id);
            const auto b = built.runtime.context().elementRect(id);
            ASSERT_EQ(a.has_value(), b.has_value()) << id;
            if (a) {
                EXPECT_EQ(a->x, b->x) << id;
                EXPECT_EQ(a->y, b->y) << id;
                EXPECT_EQ(a->w, b->w) << id;
                EXPECT_EQ(a->h, b->h) << id;
            }
            EXPECT_EQ(patched.runtime.context().elementVisible(id), built.runtime.context().elementVisible(id)) << id;
        }
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const engine::Color a = patched.target.pixel(x, y);
                const engine::Color b = built.target.pixel(x, y);
                differing += (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
    }

    // The same size as the logical screen, so both runtimes draw at scale 1.
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 540;
    UiRuntimeHarness patched{kWidth, kHeight};
    UiRuntimeHarness built{kWidth, kHeight};
    std::string base;
};

std::string showing(std::string html, const std::string& screen) {
    return applyEdit(std::move(html), Edit{screen, "visible", "", ""});
}

// The cases run in order on one text, so edits stack: play keeps keyboard-focus when open-settings
// gains it, and later cases start from the emptied label.
TEST_F(UiDocumentPatchTest, ClassAndTextChangesDrawWhatABuildDraws) {
    struct Case {
        const char* name;
        std::vector<Edit> edits;
    };
    const std::vector<Case> cases = {
        {"focus on play", {{"play", "keyboard-focus", "", ""}}},
        {"focus moves on", {{"open-settings", "keyboard-focus", "", ""}}},
        {"label retexted", {{"play", "", "", "Start"}}},
        {"label of several words", {{"exit", "", "", "Leave the field for good"}}},
        {"label emptied", {{"open-settings", "", "", "<empty>"}}},
        {"class and text of one element", {{"play", "keyboard-focus", "", "Begin"}}},
        {"screen switched", {{"main-menu", "", "visible", ""}, {"settings", "visible", "", ""}}},
        {"ancestor and descendant together", {{"ui-root", "touch-ui", "", ""}, {"settings", "menu-background", "", ""}}},
    };
    // Only patched gets this first document; its count is taken after the update, so the cases
    // must all be patched with no build.
    std::string html = showing(base, "main-menu");
    patched.runtime.context().setDocument(html, kAssets);
    patched.runtime.update();
    const std::size_t builds = patched.runtime.context().buildCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Edit& edit : c.edits) {
            html = applyEdit(html, edit);
        }
        show(html);
        EXPECT_EQ(patched.runtime.context().buildCount(), builds);
        expectSameAsBuilt(html);
    }
}

// Centre of rect moved dx to the right, truncated to whole pixels: x 100, w 50, dx 0 gives 125.
SDL_Event motionTo(const engine::Rect& rect, float dx) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<int>(rect.x + rect.w / 2 + dx);
    event.motion.y = static_cast<int>(rect.y + rect.h / 2);
    return event;
}

TEST_F(UiDocumentPatchTest, TheHoverFollowsThePointerAcrossARetextedLabel) {
    std::string html = showing(base, "main-menu");
    show(html);
    const auto play = patched.runtime.context().elementRect("play");
    const auto exit = patched.runtime.context().elementRect("exit");
    ASSERT_TRUE(play.has_value() && exit.has_value());
    // Over the word itself, then over the retexted button, then off to another one.
    for (UiRuntimeHarness* ui : {&patched, &built}) {
        ui->runtime.processEvent(motionTo(*play, 0.0f));
    }
    // The hover is already on play when its label changes, so it has to survive the patch; both
    // runtimes got the same motion to keep their hover state equal.
    html = applyEdit(html, Edit{"play", "", "", "Onward"});
    const std::size_t builds = patched.runtime.context().buildCount();
    show(html);
    EXPECT_EQ(patched.runtime.context().buildCount(), builds);
    expectSameAsBuilt(html);
    // The hover plate of a button (game.css) inside the border, beside the label.
    const int plateX = static_cast<int>(play->x) + 6;
    const int plateY = static_cast<int>(play->y + play->h / 2);
    // An exact match with the hovered plate colour shows the hover stayed on play through the
    // patch.
    EXPECT_TRUE(colorNear(patched.target.pixel(plateX, plateY), engine::Color{37, 53, 66, 255}, 0));
    for (UiRuntimeHarness* ui : {&patched, &built}) {
        ui->runtime.processEvent(motionTo(*exit, 0.0f));
    }
    // Drawn again with the unchanged text so the hover moving to exit shows in the pixels; the
    // point on play must then have the other colour.
    show(html);
    expectSameAsBuilt(html);
    EXPECT_TRUE(colorNear(patched.target.pixel(plateX, plateY), engine::Color{24, 40, 55, 255}, 0));
}

TEST_F(UiDocumentPatchTest, OtherChangesBuildTheDocumentAnew) {
    struct Case {
        const char* name;
        std::string from;
        std::string to;
    };
    // Each case edits the first match in the main-menu document and must cost exactly one build.
    const std::vector<Case> cases = {
        {"an image source", "src=\"maps/0.png\"", "src=\"maps/1.png\""},
        {"an id", "id=\"exit\"", "id=\"quit\""},
        {"an element more", "<div id=\"exit\"", "<div class=\"button\">New</div><div id=\"exit\""},
        {"a text beside elements", "<div class=\"title-block\">", "<div class=\"title-block\">Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = showing(base, "main-menu");
        std::string after = before;
        const std::size_t at = after.find(c.from);
        ASSERT_NE(at, std::string::npos);
        after.replace(at, c.from.size(), c.to);
        // The previous case left another text, so showing before may build; counting after this
        // update measures only the switch to after.
        patched.runtime.context().setDocument(before, kAssets);
        patched.runtime.update();
        const std::size_t builds = patched.runtime.context().buildCount();
        show(after);
        EXPECT_EQ(patched.runtime.context().buildCount(), builds + 1);
        expectSameAsBuilt(after);
    }
}

// Only a font face is loaded, with the document unchanged, yet the next update must build exactly
// once.
TEST_F(UiDocumentPatchTest, ANewFontFaceStillRebuildsTheSameText) {
    const std::string html = showing(base, "main-menu");
    show(html);
    const std::size_t builds = patched.runtime.context().buildCount();
    ASSERT_TRUE(patched.runtime.loadFontFace(uiFontPath("nunito/Nunito-Regular.ttf"), true));
    patched.runtime.update();
    EXPECT_EQ(patched.runtime.context().buildCount(), builds + 1);
}

} // namespace

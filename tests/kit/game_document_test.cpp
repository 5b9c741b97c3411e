/*
 * Checks the game's UI document against what the game expects of it, loaded into kit::FrontendUi.
 * It confirms that every screen, clickable element and text slot exists, that the document's own
 * texts match the English catalog, and that focus starts and moves in order. A parameterised suite
 * lays out every screen at several window sizes, in English and Russian, on desktop and touch, and
 * checks where the controls sit. The last tests drive pointer and touch input through a real
 * runtime. The GameDocument fixture gathers kit log lines and localization warnings, and most
 * tests expect both to stay empty.
 */
#include "kit/frontend_ui.h"

#include "engine/localization.h"
#include "kit/document_model.h"
#include "tests/kit/fake_port.h"
#include "tests/kit/runtime_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each of these screen ids must be found by hasScreen after the document loads.
const char* const kScreens[] = {"main-menu", "map-select", "loading-battle", "settings",  "pause",
                                "pause-confirm", "result-prompt", "victory",   "defeat",   "records"};
// Indexed by card % 4 when map names are checked, so the order must match how the document deals
// cards to biomes.
const char* const kBiomes[] = {"summer", "winter", "wasteland", "divedov"};

// Every element the game binds a click to, in the order it binds them.
std::vector<std::string> boundIds() {
    // These ids are also what checkControls tests for overlap, so adding a clickable element here
    // brings it into the layout checks.
    std::vector<std::string> ids = {
        "play", "map-random", "map-back", "loading-back", "loading-retry", "open-settings", "exit",
        "settings-back", "resume", "pause-settings", "restart", "main-menu-action", "result-ok",
        "pause-confirm-cancel", "pause-confirm-accept", "victory-restart", "victory-main-menu", "defeat-restart",
        "defeat-main-menu", "language-row", "master-row", "master-less", "master-more", "music-row", "music-less",
        "music-more", "sfx-row", "sfx-less", "sfx-more", "fullscreen-row", "vsync-row", "pixel-art-row"};
    // Twenty map cards, numbered 0 to 19.
    for (int card = 0; card < 20; ++card)
        ids.push_back("map-card-" + std::to_string(card));
    // One tab per entry of kBiomes.
    for (int biome = 0; biome < 4; ++biome)
        ids.push_back("map-biome-" + std::to_string(biome));
    ids.push_back("victory-watch-replay");
    ids.push_back("defeat-watch-replay");
    for (const char* id : {"map-daily", "map-records", "records-watch", "records-back"})
        ids.push_back(id);
    // One records entry for each of the twenty maps.
    for (int map = 0; map < 20; ++map)
        ids.push_back("records-map-" + std::to_string(map));
    return ids;
}

// Elements whose text the game writes.
const char* const kTextIds[] = {"language-value", "master-value", "music-value", "sfx-value", "fullscreen-value",
                                "vsync-value", "pixel-art-value", "pause-confirm-title", "result-prompt-title",
                                "victory-stats", "defeat-stats", "victory-record", "defeat-record",
                                "map-daily-info", "records-daily", "records-details", "map-best-0",
                                "map-best-19", "records-best-0", "records-best-19"};

const char* const kSettingsControls[] = {"language-row", "master-row", "master-less", "master-more", "music-row",
                                         "music-less", "music-more", "sfx-row", "sfx-less", "sfx-more",
                                         "fullscreen-row", "vsync-row", "pixel-art-row", "settings-back"};

// gameAssetPath resolves the ui directory, which the tests also expect to hold maps/<n>.png and
// game.css.
std::filesystem::path documentPath() {
    return gameAssetPath("ui/game.rml");
}

// Members are built in declaration order, so log and warnings already exist when the sinks of
// localization and ui are bound to them.
class GameDocument : public ::testing::Test {
protected:
    GameDocument() : ui([this](const std::string& line) { log.push_back(line); }) {
        // English is loaded first because the document's built-in texts are compared against the
        // English catalog.
        EXPECT_TRUE(localization.load(gameAssetPath("localization"), engine::kPreferEnglish));
    }

    std::vector<std::string> log;
    std::vector<std::string> warnings;
    // Every warning the catalog raises, such as a lookup of a missing key, lands in warnings,
    // which the tests require to stay empty.
    engine::Localization localization{{}, [this](const std::string& text) { warnings.push_back(text); }};
    FakePort port;
    kit::FrontendUi ui;
};

} // namespace

TEST_F(GameDocument, LoadsWithEveryScreenAndEveryElementTheGameUses) {
    // If loading fails, the first log line is shown as the reason.
    ASSERT_TRUE(ui.loadDocument(port, documentPath(), &localization)) << (log.empty() ? "" : log[0]);
    for (const char* screen : kScreens)
        EXPECT_TRUE(ui.hasScreen(screen)) << screen;
    for (const std::string& id : boundIds())
        EXPECT_TRUE(ui.bindClick(id, [] {})) << id;
    for (const char* id : kTextIds)
        EXPECT_TRUE(ui.setText(id, engine::literalText("x"))) << id;
    for (const char* id : {"ui-root", "settings", "map-random", "map-biome-0"})
        EXPECT_TRUE(ui.setClass(id, "probe", true)) << id;
    EXPECT_EQ(ui.firstIdWithClass("maps-panel"), "maps-panel");
    EXPECT_EQ(ui.firstIdWithClass("settings-panel"), "settings-panel");
    // gtest streams the message only on failure, so log.front() is read only when the log is
    // non-empty.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // The linked style sheet sits beside the document.
    EXPECT_NE(port.html.find("<link rel=\"stylesheet\" href=\"game.css\">"), std::string::npos);
}

// Each card's name key is built from its index; for example, card 6 gives kBiomes[6 % 4] =
// "wasteland" and 6 / 4 = 1, so the key is "location.wasteland.1", and card 19 gives
// "location.divedov.4".
TEST_F(GameDocument, NamesEveryMapCardAfterItsLocationAndShowsItsPreview) {
    ASSERT_TRUE(ui.loadDocument(port, documentPath(), &localization));
    const kit::DocumentModel& model = *ui.document();
    for (int card = 0; card < 20; ++card) {
        const std::string key =
            "location." + std::string(kBiomes[card % 4]) + "." + std::to_string(card / 4);
        const pugi::xml_node name = model.byId("map-name-" + std::to_string(card));
        EXPECT_STREQ(name.attribute("data-l10n").value(), key.c_str()) << card;
        // The name element must sit inside its own card, not just exist somewhere in the document.
        EXPECT_TRUE(kit::contains(model.byId("map-card-" + std::to_string(card)), name)) << card;
        // After loading, the shown name must equal the catalog's translation of that key.
        EXPECT_TRUE(ui.textEquals("map-name-" + std::to_string(card), localization.translate(engine::makeText(key))));
        const pugi::xml_node image = model.byId("map-card-" + std::to_string(card)).child("img");
        // The img src is relative to the document, and the next check confirms that the file
        // exists under ui/maps.
        EXPECT_EQ(std::string(image.attribute("src").value()), "maps/" + std::to_string(card) + ".png") << card;
        EXPECT_TRUE(std::filesystem::exists(gameAssetPath("ui/maps/" + std::to_string(card) + ".png"))) << card;
    }
}

// The document's own texts are what shows before the catalog is applied and what a reader of the file takes
// for the game's words: each must be the English catalog's text of its key, so no renamed map or retired
// sentence lingers there.
TEST_F(GameDocument, ItsTextsAreTheEnglishCatalogsTexts) {
    // The file is parsed directly with pugixml rather than through the kit, so the texts read are
    // those written in the file, not localized ones.
    pugi::xml_document raw;
    ASSERT_TRUE(raw.load_file(documentPath().c_str()));
    int checked = 0;
    for (const pugi::xpath_node& found : raw.select_nodes("//*[@data-l10n]")) {
        const pugi::xml_node node = found.node();
        const std::string key = node.attribute("data-l10n").value();
        // child_value returns the element's first text child, so this compares only the text
        // directly inside the tagged element.
        EXPECT_EQ(node.child_value(), localization.translate(engine::makeText(key))) << key;
        ++checked;
    }
    // A floor on the count stops an empty XPath match from passing with no checks done.
    EXPECT_GE(checked, 60);
    EXPECT_TRUE(warnings.empty()) << warnings.front();  // every key is in the catalog
}

TEST_F(GameDocument, FocusesTheFirstActionOfEachScreen) {
    ASSERT_TRUE(ui.loadDocument(port, documentPath(), &localization));
    struct Case {
        const char* screen;
        const char* focused;
    };
    // Showing a screen is expected to focus its first action on its own, with no focus call made.
    for (const Case c : {Case{"main-menu", "play"}, Case{"map-select", "map-random"},
                         Case{"settings", "language-row"}, Case{"pause", "resume"},
                         Case{"pause-confirm", "pause-confirm-cancel"}, Case{"result-prompt", "result-ok"},
                         Case{"victory", "victory-restart"}, Case{"defeat", "defeat-restart"},
                         Case{"records", "records-map-0"}}) {
        ASSERT_TRUE(ui.setVisibleScreen(c.screen));
        EXPECT_EQ(ui.focusedId(), c.focused) << c.screen;
    }
    // Map selection walks the random choice, the four biome tabs, the shown biome's five cards and back, then
    // the records and the daily battle.
    ASSERT_TRUE(ui.setVisibleScreen("map-select"));
    std::vector<std::string> walk;
    for (int step = 0; step < 13; ++step) {
        walk.push_back(ui.focusedId());
        ui.moveFocus(+1);
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"map-random", "map-biome-0", "map-biome-1", "map-biome-2",
                                              "map-biome-3", "map-card-0", "map-card-4", "map-card-8",
                                              "map-card-12", "map-card-16", "map-back", "map-records",
                                              "map-daily"}));
    // The move after map-daily wraps back to the first item. Only cards 0, 4, 8, 12 and 16 appear
    // because biome 0 is shown by default.
    EXPECT_EQ(ui.focusedId(), "map-random");
}

namespace {

struct Size {
    int width;
    int height;
};

// Allows half a pixel of slack on every edge; for example, an inner x of -0.4 against an outer x
// of 0 passes, and -0.6 fails.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
           inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

// Each box is shrunk by half a pixel, so touching edges are not an overlap; for example, a at x 0
// with width 100 and b at x 99.6 gives 99.6 < 99.5, which is false, so there is no overlap.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f && b.y < a.y + a.h - 0.5f;
}

// Formats a box for failure messages.
std::string describe(const engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " +
           std::to_string(r.h) + ")";
}

// Shows every screen in every variant the game can show it in and checks what the self-test checks, plus
// that no control leaves the screen or overlaps another.
class GameDocumentLayout : public GameDocument, public ::testing::WithParamInterface<Size> {
protected:
    // The screen's first image must have the expected src. When the art is shown, the <screen>-art
    // element must be visible and the image must fill the screen's box to within a pixel on every
    // side. When it is not shown, only its hiddenness is checked.
    void checkArtwork(const std::string& screen, const char* src, bool shown) {
        const auto image = ui.firstImage(screen);
        ASSERT_TRUE(image) << screen;
        EXPECT_EQ(image->src, src) << screen;
        const std::string artId = screen + "-art";
        if (!shown) {
            EXPECT_FALSE(ui.elementVisible(artId)) << screen;
            return;
        }
        EXPECT_TRUE(ui.elementVisible(artId)) << screen;
        EXPECT_GT(image->naturalWidth, 0) << screen;
        EXPECT_GT(image->naturalHeight, 0) << screen;
        const auto box = ui.elementRect(screen);
        ASSERT_TRUE(box) << screen;
        EXPECT_NEAR(image->rect.x, box->x, 1.0f) << screen;
        EXPECT_NEAR(image->rect.y, box->y, 1.0f) << screen;
        EXPECT_NEAR(image->rect.w, box->w, 1.0f) << screen;
        EXPECT_NEAR(image->rect.h, box->h, 1.0f) << screen;
    }

    // Every element of the shown screen lies on the logical screen, and no bound element overlaps another.
    void checkControls(const std::string& screen, const std::string& variant) {
        const engine::Rect logical{0, 0, engine::kLogicalWidth, engine::kLogicalHeight};
        const kit::DocumentModel& model = *ui.document();
        // Every element with an id anywhere under the screen is checked; hidden ones are skipped
        // because their boxes may lie anywhere.
        for (const pugi::xpath_node node : model.byId(screen).select_nodes(".//*[@id]")) {
            const std::string id(kit::idOf(node.node()));
            if (!ui.elementVisible(id))
                continue;
            const auto box = ui.elementRect(id);
            ASSERT_TRUE(box) << id;
            EXPECT_TRUE(inside(*box, logical)) << id << " " << describe(*box) << variant;
        }
        // Each newly measured bound control is compared with every one measured before it, so each
        // pair is tested once.
        std::vector<std::pair<std::string, engine::Rect>> shown;
        for (const std::string& id : boundIds()) {
            // Only bound ids that lie under this screen and are currently visible are measured.
            if (!kit::contains(model.byId(screen), model.byId(id)) || !ui.elementVisible(id))
                continue;
            const auto box = ui.elementRect(id);
            ASSERT_TRUE(box) << id;
            EXPECT_GT(box->w, 0.0f) << id << variant;
            EXPECT_GT(box->h, 0.0f) << id << variant;
            for (const auto& [other, otherBox] : shown)
                EXPECT_FALSE(overlap(*box, otherBox)) << id << " overlaps " << other << variant;
            shown.emplace_back(id, *box);
        }
        // Checks that the screen showed at least one bound control, so the overlap check was not
        // run on nothing.
        EXPECT_FALSE(shown.empty()) << screen << variant;
    }

    // Checks the vertical order inside the maps panel: the random choice, then the biome tabs,
    // then the cards, then the back button. Only the shown biome's cards may be visible, and each
    // must show its map preview with a real image size.
    void checkMapSelect(int biome, const std::string& variant) {
        const auto panel = ui.elementRect(ui.firstIdWithClass("maps-panel"));
        const auto random = ui.elementRect("map-random");
        const auto tab = ui.elementRect("map-biome-0");
        const auto back = ui.elementRect("map-back");
        ASSERT_TRUE(panel && random && tab && back);
        EXPECT_GE(tab->y, random->y + random->h) << variant;
        EXPECT_GE(random->y, panel->y) << variant;
        EXPECT_LE(back->y + back->h, panel->y + panel->h) << variant;
        for (int card = 0; card < 20; ++card) {
            const std::string id = "map-card-" + std::to_string(card);
            // An assert, so a wrong hidden state stops the check before its box is measured.
            ASSERT_EQ(ui.elementVisible(id), card % 4 == biome) << id << variant;
            if (card % 4 != biome)
                continue;
            const auto box = ui.elementRect(id);
            ASSERT_TRUE(box);
            EXPECT_GE(box->y, tab->y + tab->h) << id << variant;
            EXPECT_LE(box->y + box->h, back->y) << id << variant;
            const auto image = ui.firstImage(id);
            ASSERT_TRUE(image) << id;
            EXPECT_EQ(image->src, "maps/" + std::to_string(card) + ".png");
            EXPECT_GT(image->naturalWidth, 0) << id;
            EXPECT_GT(image->naturalHeight, 0) << id;
            EXPECT_GT(image->rect.w, 0.0f) << id;
            EXPECT_GT(image->rect.h, 0.0f) << id;
        }
    }

    // Every settings control must be visible, have a size, and lie vertically within the settings
    // panel.
    void checkSettings(const std::string& variant) {
        const auto panel = ui.elementRect(ui.firstIdWithClass("settings-panel"));
        ASSERT_TRUE(panel);
        for (const char* id : kSettingsControls) {
            const auto box = ui.elementRect(id);
            ASSERT_TRUE(box) << id;
            EXPECT_TRUE(ui.elementVisible(id)) << id << variant;
            EXPECT_GT(box->w, 0.0f) << id;
            EXPECT_GT(box->h, 0.0f) << id;
            EXPECT_GE(box->y, panel->y) << id << variant;
            EXPECT_LE(box->y + box->h, panel->y + panel->h) << id << variant;
        }
    }
};

// The kit's document is closed before the runtime it was loaded into goes.
struct CloseFirst {
    kit::FrontendUi& ui;
    ~CloseFirst() { ui.close(); }
};

// A left-button or motion event of the mouse at a logical point, as SDL delivers it.
void sendMouse(RuntimeHarness& harness, Uint32 type, std::pair<int, int> at) {
    // Zeroed first. Motion and button events use different fields of SDL_Event's union, so only
    // the matching one is filled.
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = at.first;
        event.motion.y = at.second;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = at.first;
        event.button.y = at.second;
    }
    harness.runtime.processEvent(event);
}

// The centre of an element's box, in logical pixels.
std::pair<int, int> centreOf(kit::FrontendUi& ui, const char* id) {
    const auto box = ui.elementRect(id);
    EXPECT_TRUE(box) << id;
    // Truncates to whole pixels; for example, x 100 with width 51 gives 125. A missing box records
    // a failure and yields (0, 0).
    return box ? std::pair{static_cast<int>(box->x + box->w / 2), static_cast<int>(box->y + box->h / 2)}
               : std::pair{0, 0};
}


} // namespace

TEST_P(GameDocumentLayout, SatisfiesTheSelfTestsChecksInBothLanguagesOnDesktopAndTouch) {
    // The window size comes from the suite parameter.
    RuntimeHarness harness(GetParam().width, GetParam().height);
    ASSERT_TRUE(harness.ok);
    const CloseFirst closeFirst{ui};
    ASSERT_TRUE(ui.loadDocument(harness.runtime.context(), documentPath(), &localization));
    for (const engine::LanguagePreference language : {engine::kPreferEnglish, engine::kPreferRussian}) {
        // relocalize rewrites the document's texts after each language switch, so the layout is
        // measured with the current language's words.
        ASSERT_TRUE(localization.setLanguage(language));
        ui.relocalize();
        for (const bool touch : {false, true}) {
            // The touch variant is switched on by a class on the root element.
            ASSERT_TRUE(ui.setClass("ui-root", "touch-ui", touch));
            const std::string variant = std::string(" in ") + (language == engine::kPreferEnglish ? "en" : "ru") +
                                        (touch ? " touch" : " desktop");
            ASSERT_TRUE(ui.setVisibleScreen("main-menu"));
            checkArtwork("main-menu", "titlepic.png", true);
            checkControls("main-menu", variant);
            ASSERT_TRUE(ui.setVisibleScreen("map-select"));
            checkArtwork("map-select", "titlepic.png", true);
            for (int biome = 0; biome < 4; ++biome) {
                // Mirrors choosing a biome: cards of other biomes are hidden and only the chosen
                // tab is marked selected.
                for (int card = 0; card < 20; ++card)
                    ASSERT_TRUE(ui.setClass("map-card-" + std::to_string(card), "hidden", card % 4 != biome));
                for (int tab = 0; tab < 4; ++tab)
                    ASSERT_TRUE(ui.setClass("map-biome-" + std::to_string(tab), "selected", tab == biome));
                checkMapSelect(biome, variant);
                checkControls("map-select", variant);
            }
            for (const bool fromMenu : {true, false}) {
                // With menu-background set, settings must show the title art; without it, the art
                // must be hidden.
                ASSERT_TRUE(ui.setClass("settings", "menu-background", fromMenu));
                ASSERT_TRUE(ui.setVisibleScreen("settings"));
                checkArtwork("settings", "titlepic.png", fromMenu);
                checkSettings(variant);
                checkControls("settings", variant);
            }
            // These screens have no artwork, so only their controls are checked.
            for (const char* screen : {"pause", "pause-confirm", "result-prompt", "loading-battle"}) {
                ASSERT_TRUE(ui.setVisibleScreen(screen));
                checkControls(screen, variant);
            }
            ASSERT_TRUE(ui.setVisibleScreen("victory"));
            checkArtwork("victory", "victory-art.png", true);
            checkControls("victory", variant);
            ASSERT_TRUE(ui.setVisibleScreen("defeat"));
            checkArtwork("defeat", "defeat-art.png", true);
            checkControls("defeat", variant);
        }
    }
    // Layout problems reported through the kit's log fail the test, even if every check above
    // passed.
    EXPECT_TRUE(log.empty()) << log.front();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, GameDocumentLayout,
                         ::testing::Values(Size{960, 540}, Size{1280, 720}, Size{1920, 1080}, Size{1920, 1200}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             // Names each instance after its size, for example "960x540".
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(GameDocument, PointingAtAButtonOfTheRealRuntimeFocusesItAndClickingActs) {
    RuntimeHarness harness(960, 540);
    ASSERT_TRUE(harness.ok);
    const CloseFirst closeFirst{ui};
    ASSERT_TRUE(ui.loadDocument(harness.runtime.context(), documentPath(), &localization));
    int exits = 0;
    ASSERT_TRUE(ui.bindClick("exit", [&] { ++exits; }));
    ASSERT_TRUE(ui.setVisibleScreen("main-menu"));
    const std::pair<int, int> exit = centreOf(ui, "exit");
    // One frame is run before any pointer event is sent to the runtime.
    harness.frame();
    sendMouse(harness, SDL_MOUSEMOTION, exit);
    // Moving the pointer onto a button focuses it without running it.
    EXPECT_EQ(ui.focusedId(), "exit");
    EXPECT_EQ(exits, 0);
    sendMouse(harness, SDL_MOUSEBUTTONDOWN, exit);
    sendMouse(harness, SDL_MOUSEBUTTONUP, exit);
    // A press followed by a release at the same point runs the handler once.
    EXPECT_EQ(exits, 1);
}

// As a player meets it: the pointer rests on one item while the keys move the focus to another; a nudge inside
// the item leaves the keys' focus alone, and a click held over several frames, or a tap whose finger-down moved
// the focus, runs the item under it once.
TEST_F(GameDocument, AHeldClickOrATapRunsTheItemWhateverTheFocusDidMeanwhile) {
    RuntimeHarness harness(1920, 1080);
    ASSERT_TRUE(harness.ok);
    const CloseFirst closeFirst{ui};
    ASSERT_TRUE(ui.loadDocument(harness.runtime.context(), documentPath(), &localization));
    int settingsOpened = 0;
    int exits = 0;
    ASSERT_TRUE(ui.bindClick("open-settings", [&] { ++settingsOpened; }));
    ASSERT_TRUE(ui.bindClick("exit", [&] { ++exits; }));
    ASSERT_TRUE(ui.setVisibleScreen("main-menu"));
    harness.frame();
    const auto mouse = [&](Uint32 type, std::pair<int, int> at) { sendMouse(harness, type, at); };

    const auto settings = centreOf(ui, "open-settings");
    mouse(SDL_MOUSEMOTION, settings);
    ASSERT_EQ(ui.focusedId(), "open-settings");
    // Moving up from open-settings reaches play, so play comes before it in the main menu's focus
    // order.
    ui.moveFocus(-1);  // Up
    harness.frame();
    // The pointer moves one pixel but stays inside open-settings, and the focus must stay where
    // the keys put it.
    mouse(SDL_MOUSEMOTION, {settings.first + 1, settings.second});
    harness.frame();
    EXPECT_EQ(ui.focusedId(), "play") << "a nudge inside the same item";
    mouse(SDL_MOUSEBUTTONDOWN, {settings.first + 1, settings.second});
    // The button is held across fifteen frames before it is released.
    for (int frame = 0; frame < 15; ++frame) {
        harness.frame();
    }
    mouse(SDL_MOUSEBUTTONUP, {settings.first + 1, settings.second});
    // Releasing runs the item under the pointer, even though the focus is on play.
    EXPECT_EQ(settingsOpened, 1);

    const auto exit = centreOf(ui, "exit");
    // A menu touch with an arbitrary finger id, placed at the centre of exit.
    engine::TouchPoint finger;
    finger.id = 7;
    finger.x = static_cast<float>(exit.first);
    finger.y = static_cast<float>(exit.second);
    finger.active = true;
    finger.menuTouch = true;
    // The finger going down moves the focus to exit.
    harness.runtime.processTouch(finger, engine::TouchPhase::Down);
    EXPECT_EQ(ui.focusedId(), "exit");
    for (int frame = 0; frame < 15; ++frame) {
        harness.frame();
    }
    harness.runtime.processTouch(finger, engine::TouchPhase::Up);
    // Lifting the finger runs exit once and leaves the settings count as it was.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(settingsOpened, 1);
}

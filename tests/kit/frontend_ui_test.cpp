/*
 * Tests kit::FrontendUi over a FakePort. It covers loading a document of screens, focusable items
 * and translated texts, and refusing documents that break its conventions. It also covers keyboard
 * and mouse focus, click bindings, class and text changes, and switching language. Whatever the UI
 * publishes reaches the port as a whole HTML text, counted by documentsSet, so results are read
 * from port.html. The fixture writes English and Russian catalogs beside the document and loads
 * them. LoadedFrontendUi also loads the document and clears the log, so each test counts only its
 * own log lines.
 */
#include "kit/frontend_ui.h"

#include "engine/localization.h"
#include "kit/document_model.h"
#include "tests/kit/fake_port.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::literalText;
using engine::makeText;

// Two screens: a menu of three buttons and a settings screen with a hidden item, a row holding a value text
// and a plain note.
const char* const kTwoScreens =
    "<div id=\"ui-root\">"
    "<div id=\"main-menu\" class=\"screen\"><h1 data-l10n=\"menu.title\">Title</h1>"
    "<div id=\"play\" class=\"focusable\" data-l10n=\"menu.play\">Play</div>"
    "<div id=\"open-settings\" class=\"focusable\">Settings</div>"
    "<div id=\"exit\" class=\"focusable\">Exit</div></div>"
    "<div id=\"settings\" class=\"screen\">"
    "<div id=\"first\" class=\"focusable\">1</div>"
    "<div id=\"second\" class=\"focusable hidden\">2</div>"
    "<div id=\"third\" class=\"focusable\">3</div>"
    "<div id=\"row\" class=\"focusable\"><span id=\"value\">0</span></div>"
    "<p id=\"note\">note</p><div id=\"box\"><span id=\"inside\">x</span></div></div>"
    "</div>";

// `strings` is pasted in as the body of the JSON strings object, so it must be key-value pairs
// already quoted.
void writeCatalog(const std::filesystem::path& file, const std::string& locale, const std::string& strings) {
    std::ofstream(file, std::ios::binary) << "{\"schemaVersion\": 1, \"locale\": \"" << locale
                                          << "\", \"fallbackLocale\": \"en\", \"strings\": {" << strings << "}}";
}

class FrontendUiTest : public ::testing::Test {
protected:
    explicit FrontendUiTest(const std::string& body = kTwoScreens)
        : file(body), ui([this](const std::string& line) { log.push_back(line); }) {
        const std::filesystem::path folder = file.path().parent_path();
        writeCatalog(folder / "en.json", "en",
                     "\"menu.title\": \"Brimvale\", \"menu.play\": \"Play\", \"value.percent\": \"{value}%\", "
                     "\"test.less\": \"a < b & c\"");
        writeCatalog(folder / "ru.json", "ru",
                     "\"menu.title\": \"Бримвейл\", \"menu.play\": \"Играть\", \"value.percent\": \"{value} %\", "
                     "\"test.less\": \"а < б & в\"");
        // Loading in English first lets the relocalization test show a visible switch to Russian.
        EXPECT_TRUE(localization.load(folder, engine::kPreferEnglish));
    }

    // The localization is passed so that elements carrying data-l10n receive their translated
    // texts at load.
    bool load() { return ui.loadDocument(port, file.path(), &localization); }

    DocumentFile file;
    std::vector<std::string> log;
    engine::Localization localization{{}, [](const std::string&) {}};
    FakePort port;
    kit::FrontendUi ui;
};

class LoadedFrontendUi : public FrontendUiTest {
protected:
    LoadedFrontendUi() {
        EXPECT_TRUE(load());
        log.clear();
    }
};

} // namespace

TEST_F(LoadedFrontendUi, KnowsItsScreensAndHandsTheDocumentToTheHost) {
    EXPECT_TRUE(ui.hasScreen("main-menu"));
    EXPECT_TRUE(ui.hasScreen("settings"));
    EXPECT_FALSE(ui.hasScreen("pause"));
    EXPECT_EQ(port.documentsSet, 1);
    // The host receives the document's own folder as its base.
    EXPECT_EQ(port.baseFolder, file.path().parent_path().string());
    EXPECT_NE(port.html.find("<div id=\"main-menu\" class=\"screen\">"), std::string::npos) << port.html;
    // An id the document does not contain makes textEquals false.
    EXPECT_TRUE(ui.textEquals("menu-title-missing", "") == false);
    // No item has focus until a screen is shown.
    EXPECT_EQ(ui.focusedId(), "");
}

TEST(FrontendUiLoading, RefusesDocumentsThatBreakTheConventions) {
    struct Case {
        const char* what;
        const char* body;
        const char* reason;
    };
    // Each case breaks one convention. Screen ids must be present, non-empty and unique, and the
    // document needs at least one screen. A translated element may be neither a screen nor hold a
    // focusable item or another translated element. The markup must be well formed, and a
    // malformed one is reported with its line.
    const Case cases[] = {
        {"duplicate screen", "<div id=\"main-menu\" class=\"screen\"></div><div id=\"settings\" class=\"screen\"></div>"
                             "<div id=\"settings\" class=\"screen\"></div>",
         "two screens have the id 'settings'"},
        {"translated button holder", "<div id=\"main-menu\" class=\"screen\"><p data-l10n=\"menu.play\">"
                                     "<span id=\"play\" class=\"focusable\">x</span></p></div>",
         "the translated element <p> with data-l10n 'menu.play' holds"},
        {"translated screen", "<div id=\"main-menu\" class=\"screen\" data-l10n=\"menu.play\"></div>",
         "the translated element 'main-menu' is a screen"},
        {"nested translation", "<div id=\"main-menu\" class=\"screen\"><p data-l10n=\"menu.play\">"
                               "<span data-l10n=\"menu.title\">x</span></p></div>",
         "holds a button or another managed element"},
        {"screen without id", "<div id=\"main-menu\" class=\"screen\"></div><div class=\"screen\"></div>",
         "a screen has no id"},
        {"screen with empty id", "<div id=\"\" class=\"screen\"></div>", "a screen has no id"},
        {"no screen", "<div id=\"ui-root\"><div id=\"play\" class=\"focusable\">x</div></div>", "it has no screen"},
        {"malformed", "<div id=\"main-menu\" class=\"screen\"><p></div>", "on line 1"},
    };
    for (const Case& c : cases) {
        DocumentFile file(c.body);
        std::vector<std::string> log;
        FakePort port;
        kit::FrontendUi ui([&](const std::string& line) { log.push_back(line); });
        // No localization is given, so these documents are refused by their structure alone.
        EXPECT_FALSE(ui.loadDocument(port, file.path(), nullptr)) << c.what;
        ASSERT_EQ(log.size(), 1u) << c.what;
        // An rfind at position 0 that returns 0 means the line starts with the prefix naming the
        // file.
        EXPECT_EQ(log[0].rfind("Unable to load UI document '" + file.path().string() + "': ", 0), 0u) << log[0];
        EXPECT_NE(log[0].find(c.reason), std::string::npos) << c.what << ": " << log[0];
        EXPECT_EQ(ui.document(), nullptr) << c.what;
        EXPECT_FALSE(ui.hasScreen("main-menu")) << c.what;
        EXPECT_FALSE(ui.setVisibleScreen("main-menu")) << c.what;
        // A refused document is never handed to the host, and no listener is registered.
        EXPECT_EQ(port.documentsSet, 0) << c.what;
        EXPECT_FALSE(port.listener) << c.what;
    }
}

TEST_F(FrontendUiTest, RefusesAFileThatCannotBeRead) {
    EXPECT_FALSE(ui.loadDocument(port, file.path().parent_path() / "missing.rml", &localization));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("missing.rml': the file cannot be opened"), std::string::npos) << log[0];
    EXPECT_EQ(ui.document(), nullptr);
}

TEST_F(FrontendUiTest, ALoadThatFailsForgetsTheDocumentBefore) {
    ASSERT_TRUE(load());
    EXPECT_FALSE(ui.loadDocument(port, file.path().parent_path() / "missing.rml", &localization));
    // The failed load takes the earlier document off the host and unregisters the listener.
    EXPECT_EQ(port.documentsCleared, 1);
    EXPECT_FALSE(port.listener);
    EXPECT_FALSE(ui.hasScreen("main-menu"));
}

TEST_F(LoadedFrontendUi, WritesStaticTextsOnLoadAndShowsNoScreenYet) {
    EXPECT_TRUE(ui.textEquals("play", "Play"));
    // The h1 shows the catalog's text, not the "Title" written in the file.
    EXPECT_NE(port.html.find(">Brimvale</h1>"), std::string::npos);
    // With no "visible" class anywhere, no screen is shown after a load.
    EXPECT_EQ(port.html.find("visible"), std::string::npos);
}

TEST_F(LoadedFrontendUi, FocusWrapsAroundTheShownScreen) {
    ASSERT_TRUE(ui.setVisibleScreen("main-menu"));
    // The main menu's items are play, open-settings and exit, and showing the screen focuses the
    // first of them.
    EXPECT_EQ(ui.focusedId(), "play");
    ui.moveFocus(-1);
    EXPECT_EQ(ui.focusedId(), "exit");
    ui.moveFocus(+1);
    EXPECT_EQ(ui.focusedId(), "play");
    ui.moveFocus(+1);
    ui.moveFocus(+1);
    EXPECT_EQ(ui.focusedId(), "exit");
    ui.moveFocus(+1);
    EXPECT_EQ(ui.focusedId(), "play");
    // From index 0, stepping -5 among 3 items wraps to index 1, which is open-settings.
    ui.moveFocus(-5);
    EXPECT_EQ(ui.focusedId(), "open-settings");
    EXPECT_NE(port.html.find("id=\"open-settings\" class=\"focusable keyboard-focus\""), std::string::npos);
    // The first and last match are the same, so exactly one element carries the focus class.
    EXPECT_EQ(port.html.find("keyboard-focus"), port.html.rfind("keyboard-focus"));
}

TEST_F(LoadedFrontendUi, ShowingTheSameScreenKeepsTheFocusAndAnotherFocusesItsFirstItem) {
    ASSERT_TRUE(ui.setVisibleScreen("main-menu"));
    ui.moveFocus(+1);
    ASSERT_TRUE(ui.setVisibleScreen("main-menu"));
    // Showing the screen that is already shown keeps the focus where it was.
    EXPECT_EQ(ui.focusedId(), "open-settings");
    ASSERT_TRUE(ui.setVisibleScreen("settings"));
    EXPECT_EQ(ui.focusedId(), "first");
    EXPECT_NE(port.html.find("id=\"settings\" class=\"screen visible\""), std::string::npos);
    EXPECT_NE(port.html.find("id=\"main-menu\" class=\"screen\""), std::string::npos);
    EXPECT_EQ(port.html.find("keyboard-focus", port.html.find("main-menu")), port.html.find("keyboard-focus"));
    // An empty name hides every screen and drops both the focus and its class.
    ASSERT_TRUE(ui.setVisibleScreen(""));
    EXPECT_EQ(ui.focusedId(), "");
    EXPECT_EQ(port.html.find("visible"), std::string::npos);
    EXPECT_EQ(port.html.find("keyboard-focus"), std::string::npos);
    EXPECT_FALSE(ui.setVisibleScreen("pause"));
    // The unknown screen is refused with one log line.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(LoadedFrontendUi, HiddenItemsAreSkippedAndComeBackInPlaceKeepingTheFocus) {
    ASSERT_TRUE(ui.setVisibleScreen("settings"));
    // The settings items are first, second (hidden), third and row, so one step from first skips
    // second and lands on third.
    ui.moveFocus(+1);
    EXPECT_EQ(ui.focusedId(), "third");
    ASSERT_TRUE(ui.setClass("second", "hidden", false));
    // Unhiding an item does not move the focus.
    EXPECT_EQ(ui.focusedId(), "third");
    ui.moveFocus(-1);
    EXPECT_EQ(ui.focusedId(), "second");
    ASSERT_TRUE(ui.setClass("third", "hidden", true));
    EXPECT_EQ(ui.focusedId(), "second");
    ui.moveFocus(+1);
    EXPECT_EQ(ui.focusedId(), "row");
    ASSERT_TRUE(ui.setClass("row", "hidden", true));
    // Hiding the focused row moves the focus on to first.
    EXPECT_EQ(ui.focusedId(), "first");
}

TEST_F(LoadedFrontendUi, RefusesTheClassesItManagesItself) {
    ASSERT_TRUE(ui.setVisibleScreen("main-menu"));
    const std::string before = port.html;
    for (const char* name : {"visible", "screen", "focusable", "keyboard-focus"}) {
        EXPECT_FALSE(ui.setClass("exit", name, true)) << name;
        EXPECT_FALSE(ui.setClass("play", name, false)) << name;
    }
    EXPECT_FALSE(ui.setClass("exit", "", true));
    EXPECT_FALSE(ui.setClass("exit", "two words", true));
    EXPECT_FALSE(ui.setClass("nobody", "selected", true));
    EXPECT_EQ(port.html, before);
    // Four managed names, each refused when set and when cleared, make 8 lines. The empty name,
    // the name with a space and the unknown id add 3 more, for 11.
    EXPECT_EQ(log.size(), 11u);
    EXPECT_TRUE(ui.setClass("exit", "selected", true));
    EXPECT_NE(port.html.find("id=\"exit\" class=\"focusable selected\""), std::string::npos);
    const int published = port.documentsSet;
    EXPECT_TRUE(ui.setClass("exit", "selected", true));
    // Setting a class that is already set succeeds without publishing the document again.
    EXPECT_EQ(port.documentsSet, published);
}

TEST_F(LoadedFrontendUi, ASecondBindingIsRefusedAndTheFirstKeepsWorking) {
    int first = 0;
    int second = 0;
    EXPECT_TRUE(ui.bindClick("exit", [&] { ++first; }));
    EXPECT_FALSE(ui.bindClick("exit", [&] { ++second; }));
    EXPECT_FALSE(ui.bindClick("nobody", [&] { ++second; }));
    EXPECT_FALSE(ui.bindClick("play", {}));
    EXPECT_FALSE(ui.bindClick("", [&] { ++second; }));
    // The four refusals are the second binding of exit, the unknown id, the empty callback and the
    // empty id, each with one log line.
    EXPECT_EQ(log.size(), 4u);
    EXPECT_TRUE(ui.activate("exit"));
    port.send("click", {"exit", "main-menu", "ui-root"});
    // activate runs the first binding once and the reported click runs it again; the refused
    // second binding never runs.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    // play has no binding, so it cannot be activated.
    EXPECT_FALSE(ui.activate("play"));
}

TEST_F(LoadedFrontendUi, HoverMovesTheFocusWithoutActingAndAClickActs) {
    int played = 0;
    int exited = 0;
    ASSERT_TRUE(ui.bindClick("play", [&] { ++played; }));
    ASSERT_TRUE(ui.bindClick("exit", [&] { ++exited; }));
    ASSERT_TRUE(ui.setVisibleScreen("main-menu"));
    port.send("mouseover", {"exit", "main-menu", "ui-root"});
    EXPECT_EQ(ui.focusedId(), "exit");
    // A hover moves the focus to the bound item but runs nothing.
    EXPECT_EQ(exited, 0);
    EXPECT_NE(port.html.find("id=\"exit\" class=\"focusable keyboard-focus\""), std::string::npos);
    // An unbound focusable item is not listened to.
    port.send("mouseover", {"open-settings", "main-menu"});
    EXPECT_EQ(ui.focusedId(), "exit");
    port.send("click", {"play", "main-menu", "ui-root"});
    // A click both focuses the item and runs its binding.
    EXPECT_EQ(ui.focusedId(), "play");
    EXPECT_EQ(played, 1);
    ui.moveFocus(-1);
    // From play, -1 wraps to exit, and activateFocused runs exit's binding.
    ui.activateFocused();
    EXPECT_EQ(exited, 1);
}

TEST_F(LoadedFrontendUi, AClickRunsEveryBoundElementOnItsWayOutUnlessTheDocumentWasReplaced) {
    std::vector<std::string> order;
    ASSERT_TRUE(ui.bindClick("value", [&] { order.push_back("value"); }));
    ASSERT_TRUE(ui.bindClick("row", [&] { order.push_back("row"); }));
    port.send("click", {"value", "row", "settings"});
    // Bound elements along the id chain run innermost first; settings has no binding and is passed
    // over.
    EXPECT_EQ(order, (std::vector<std::string>{"value", "row"}));
    ASSERT_TRUE(ui.bindClick("box", [&] { order.push_back("box"); }));
    ASSERT_TRUE(ui.bindClick("inside", [&] {
        order.push_back("inside");
        ui.close();
    }));
    order.clear();
    port.send("click", {"inside", "box", "settings"});
    // Once inside's handler closes the UI, the rest of the chain is dropped, so box does not run.
    EXPECT_EQ(order, (std::vector<std::string>{"inside"}));
}

TEST_F(LoadedFrontendUi, TextsAreRefusedWhereTheyWouldReplaceManagedContent) {
    ASSERT_TRUE(ui.setVisibleScreen("settings"));
    EXPECT_TRUE(ui.setText("value", makeText("value.percent", {{"value", std::int64_t{40}}})));
    // The template "{value}%" with value 40 gives "40%".
    EXPECT_TRUE(ui.textEquals("value", "40%"));
    EXPECT_FALSE(ui.setText("row", literalText("x")));  // holds the value text
    EXPECT_FALSE(ui.setText("settings", literalText("x")));
    EXPECT_FALSE(ui.setText("main-menu", literalText("x")));
    EXPECT_FALSE(ui.setText("ui-root", literalText("x")));
    EXPECT_FALSE(ui.setText("nobody", literalText("x")));
    // The five refusals are row, the two screens, the root and the unknown id, each with one log
    // line.
    EXPECT_EQ(log.size(), 5u);
    // The box holds an element whose text the kit keeps, so the box may no longer receive one.
    EXPECT_TRUE(ui.setText("inside", literalText("y")));
    EXPECT_FALSE(ui.setText("box", literalText("x")));
    // The row itself may be focusable and receive a text while it holds nothing managed.
    EXPECT_TRUE(ui.setText("first", literalText("One")));
    // Giving the focused item a text keeps the focus on it.
    EXPECT_EQ(ui.focusedId(), "first");
}

TEST_F(LoadedFrontendUi, ATranslatedLessThanSignShowsLiterally) {
    ASSERT_TRUE(ui.setText("note", makeText("test.less")));
    EXPECT_TRUE(ui.textEquals("note", "a < b & c"));
    // The translated text is shown as written, so its < and & are escaped in the HTML.
    EXPECT_NE(port.html.find("<p id=\"note\">a &lt; b &amp; c</p>"), std::string::npos) << port.html;
    ASSERT_TRUE(ui.setText("note", literalText("<b>not bold</b>")));
    EXPECT_NE(port.html.find("&lt;b&gt;not bold&lt;/b&gt;"), std::string::npos);
}

TEST_F(LoadedFrontendUi, RelocalizesStaticAndDynamicTextsAfterALanguageSwitch) {
    ASSERT_TRUE(ui.setVisibleScreen("settings"));
    ui.moveFocus(+1);
    ASSERT_TRUE(ui.setText("value", makeText("value.percent", {{"value", std::int64_t{40}}})));
    const int published = port.documentsSet;
    ui.relocalize();
    // Relocalizing without a language change publishes nothing.
    EXPECT_EQ(port.documentsSet, published);
    ASSERT_TRUE(localization.setLanguage(engine::kPreferRussian));
    ui.relocalize();
    EXPECT_TRUE(ui.textEquals("play", "Играть"));
    EXPECT_TRUE(ui.textEquals("value", "40 %"));
    EXPECT_NE(port.html.find(">Бримвейл</h1>"), std::string::npos);
    EXPECT_EQ(port.documentsSet, published + 1);
    // After the switch, one publish carries both the static texts and the dynamic value, with its
    // argument 40 kept. The focus stays on third.
    EXPECT_EQ(ui.focusedId(), "third");
}

TEST_F(LoadedFrontendUi, ClosingClearsTheHostAndEverything) {
    ASSERT_TRUE(ui.bindClick("exit", [] {}));
    ASSERT_TRUE(ui.setVisibleScreen("main-menu"));
    ui.close();
    // Closing takes the document off the host once and unregisters the listener.
    EXPECT_EQ(port.documentsCleared, 1);
    EXPECT_FALSE(port.listener);
    EXPECT_FALSE(ui.hasScreen("main-menu"));
    EXPECT_EQ(ui.focusedId(), "");
    // Bindings and classes go with the document, so exit can neither be activated nor changed.
    EXPECT_FALSE(ui.activate("exit"));
    EXPECT_FALSE(ui.setClass("exit", "selected", true));
    ui.close();
    // A second close does not clear the host again.
    EXPECT_EQ(port.documentsCleared, 1);
    ASSERT_TRUE(load());
    // The earlier binding of exit was forgotten at close, so binding it again succeeds.
    EXPECT_TRUE(ui.bindClick("exit", [] {}));
}

/*
 * Tests how UiRuntime turns the output size into a scale and letterbox, and turns mouse, touch,
 * cursor and key input into document events. Most tests build a harness, show a small two-button
 * document, record every event the context reports through a listener, then feed SDL events or
 * touch points and check the ids reported, from the target element outwards. Other tests cover a
 * press held while the document changes, :active styling, cursor names, font load failure and
 * shutdown.
 */
#include "engine/ui/ui_runtime.h"

#include "tests/engine/log_capture.h"
#include "tests/engine/ui_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::TouchPhase;
using engine::TouchPoint;
using engine::UiCursor;

// The panel starts at (100, 100), so #left covers logical x 100..200 and #right 300..400, both for
// y 100..150; only #left wraps its text in a span without an id.
const char* const kTwoButtons = R"(<html><head><style>
body { margin: 0; font-family: Nunito; }
#panel { position: absolute; left: 100px; top: 100px; width: 400px; height: 200px; }
#left { position: absolute; left: 0; top: 0; width: 100px; height: 50px; }
#right { position: absolute; left: 200px; top: 0; width: 100px; height: 50px; }
</style></head><body><div id="panel"><div id="left"><span>Left</span></div><div id="right">Right</div></div>
</body></html>)";

// One reported event: its type and the ids from the target element outwards.
struct Event {
    std::string type;
    std::vector<std::string> chain;
};

class UiRuntimeTest : public ::testing::Test {
protected:
    void record(UiRuntimeHarness& ui) {
        // Replaces the context's listener with one that appends every event to events.
        ui.runtime.context().setListener([this](std::string_view type, const std::vector<std::string>& chain) {
            events.push_back(Event{std::string(type), chain});
        });
    }
    // Filters the recorded events to type click, leaving hovers out.
    std::vector<Event> clicks() const {
        std::vector<Event> out;
        for (const Event& e : events) {
            if (e.type == "click") {
                out.push_back(e);
            }
        }
        return out;
    }
    std::vector<Event> events;
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    // Zero-initialized so every field not set here is zero.
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

TouchPoint touch(uint64_t id, float x, float y) {
    TouchPoint point;
    point.id = id;
    point.x = x;
    point.y = y;
    point.active = true;
    point.menuTouch = true;
    return point;
}

// The ratio is the smaller of width/960 and height/540: 1920x1200 gives min(2, 2.22) = 2,
// 1440x1080 gives min(1.5, 2) = 1.5, 1000x540 gives min(1.04, 1) = 1.
TEST_F(UiRuntimeTest, OutputScaleIsTheSmallerRatioOfTheOutputToTheLogicalScreen) {
    struct Case {
        int width;
        int height;
        float ratio;
    };
    for (const Case c : {Case{1920, 1080, 2.0f}, Case{1920, 1200, 2.0f}, Case{960, 540, 1.0f}, Case{1000, 540, 1.0f},
                         Case{1440, 1080, 1.5f}}) {
        UiRuntimeHarness ui(c.width, c.height);
        ASSERT_TRUE(ui.ok);
        // The output size and ratio are checked after an update, with no document shown.
        ui.runtime.update();
        EXPECT_EQ(ui.runtime.outputWidth(), c.width);
        EXPECT_EQ(ui.runtime.outputHeight(), c.height);
        EXPECT_FLOAT_EQ(ui.runtime.pixelRatio(), c.ratio) << c.width << "x" << c.height;
    }
}

TEST_F(UiRuntimeTest, LogicalPointerPositionsLandOnTheOutputThroughTheLetterbox) {
    // 1920 x 1200: scale 2 with bars of 60 pixels above and below.
    EXPECT_FLOAT_EQ(engine::logicalToOutput({100.0f, 50.0f}, 1920, 1200).x, 200.0f);
    // 50 * 2 = 100 plus the 60-pixel top bar gives 160.
    EXPECT_FLOAT_EQ(engine::logicalToOutput({100.0f, 50.0f}, 1920, 1200).y, 160.0f);
    // 1000 x 540: the logical width 960 is centred with 20 pixels either side at scale 1.
    EXPECT_FLOAT_EQ(engine::logicalToOutput({0.0f, 0.0f}, 1000, 540).x, 20.0f);
    // Fractions are dropped: 10.5 + 20 gives 30, not 30.5, and 3.7 gives 3.
    EXPECT_FLOAT_EQ(engine::logicalToOutput({10.5f, 3.7f}, 1000, 540).x, 30.0f);
    EXPECT_FLOAT_EQ(engine::logicalToOutput({10.5f, 3.7f}, 1000, 540).y, 3.0f);
}

TEST_F(UiRuntimeTest, AClickReachesTheElementUnderTheCorrespondingDocumentPoint) {
    // The same logical point is clicked at three output sizes: scale 1, scale 2 with bars, and
    // scale 1 with side bars.
    for (const auto& [width, height] : {std::pair{960, 540}, std::pair{1920, 1200}, std::pair{1000, 540}}) {
        UiRuntimeHarness ui(width, height);
        ASSERT_TRUE(ui.ok);
        record(ui);
        ui.show(kTwoButtons);
        // Cleared after show so only the events of this press are counted.
        events.clear();
        // Logical (320, 120) is inside #right (300..400, 100..150) whatever the output.
        ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 320, 120));
        ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONUP, 320, 120));
        ASSERT_EQ(clicks().size(), 1u) << width << "x" << height;
        // Only elements with an id appear: body and html do not extend the chain.
        EXPECT_EQ(clicks()[0].chain, (std::vector<std::string>{"right", "panel"}));
    }
}

TEST_F(UiRuntimeTest, ClickAndHoverReportTheIdsFromTheTargetOutwards) {
    UiRuntimeHarness ui(960, 540);
    ASSERT_TRUE(ui.ok);
    record(ui);
    ui.show(kTwoButtons);
    ui.runtime.processEvent(mouseMotion(110, 110));  // over the text of #left
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, "mouseover");
    EXPECT_EQ(events.back().chain, (std::vector<std::string>{"left", "panel"}));
    const std::size_t hovers = events.size();
    ui.runtime.processEvent(mouseMotion(111, 111));  // still the same element: nothing new
    EXPECT_EQ(events.size(), hovers);

    // Down on #left, up on #right: the common ancestor #panel is clicked.
    events.clear();
    ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 110, 110));
    ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONUP, 320, 110));
    ASSERT_EQ(clicks().size(), 1u);
    EXPECT_EQ(clicks()[0].chain, (std::vector<std::string>{"panel"}));

    // The right button does not click; outside every element nothing is reported.
    events.clear();
    ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 110, 110, SDL_BUTTON_RIGHT));
    ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONUP, 110, 110, SDL_BUTTON_RIGHT));
    ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 900, 500));
    ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONUP, 900, 500));
    EXPECT_TRUE(clicks().empty());
}

// At output 1920x1080 the touches use the same positions as the logical buttons; the runtime
// follows one finger at a time, so finger 2's press and release are dropped while finger 1 is
// down.
TEST_F(UiRuntimeTest, ASecondFingerIsIgnoredUntilTheFirstLifts) {
    UiRuntimeHarness ui(1920, 1080);
    ASSERT_TRUE(ui.ok);
    record(ui);
    ui.show(kTwoButtons);
    events.clear();
    ui.runtime.processTouch(touch(1, 120.0f, 120.0f), TouchPhase::Down);   // #left
    ui.runtime.processTouch(touch(2, 320.0f, 120.0f), TouchPhase::Down);   // #right: ignored
    ui.runtime.processTouch(touch(2, 320.0f, 120.0f), TouchPhase::Up);
    EXPECT_TRUE(clicks().empty());
    ui.runtime.processTouch(touch(1, 120.0f, 120.0f), TouchPhase::Up);
    ASSERT_EQ(clicks().size(), 1u);
    EXPECT_EQ(clicks()[0].chain.front(), "left");
    // Now the second finger is taken.
    events.clear();
    ui.runtime.processTouch(touch(2, 320.0f, 120.0f), TouchPhase::Down);
    ui.runtime.processTouch(touch(2, 320.0f, 120.0f), TouchPhase::Up);
    ASSERT_EQ(clicks().size(), 1u);
    EXPECT_EQ(clicks()[0].chain.front(), "right");
}

// Cancelling between press and release drops the press for touch and for mouse alike, so neither
// release clicks.
TEST_F(UiRuntimeTest, ACancelledPointerNeverClicks) {
    UiRuntimeHarness ui(960, 540);
    ASSERT_TRUE(ui.ok);
    record(ui);
    ui.show(kTwoButtons);
    events.clear();
    ui.runtime.processTouch(touch(1, 120.0f, 120.0f), TouchPhase::Down);
    ui.runtime.cancelPointer();
    ui.runtime.processTouch(touch(1, 120.0f, 120.0f), TouchPhase::Up);
    ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 110, 110));
    ui.runtime.cancelPointer();
    ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONUP, 110, 110));
    EXPECT_TRUE(clicks().empty());
}

// The two buttons with a focus mark on one of them, as the menus restyle the item the pointer entered. The
// style sheet is linked, as the game's is, so that a change of classes and texts is patched in place.
const char* const kButtonSheet = R"(body { margin: 0; font-family: Nunito; }
#panel { position: absolute; left: 100px; top: 100px; width: 400px; height: 200px; }
#left { position: absolute; left: 0; top: 0; width: 100px; height: 50px; }
#right { position: absolute; left: 200px; top: 0; width: 100px; height: 50px; }
.focus { color: rgb(200,0,0); }
#left:active { width: 150px; }
)";

// The marked button gets class focus and the other an empty class attribute, so moving the mark
// changes only class values.
std::string twoButtonsFocused(const std::string& focusedId) {
    const auto mark = [&](const char* id) { return focusedId == id ? "focus" : ""; };
    return std::string(R"(<html><head><link rel="stylesheet" href="buttons.css"></head><body><div id="panel">)") +
           R"(<div id="left" class=")" + mark("left") + R"("><span>Left</span></div><div id="right" class=")" +
           mark("right") + R"(">Right</div></div></body></html>)";
}

// A press held over several frames while the document changes, as when the hover moved the focus: released
// on the same element, it clicks it, whatever kind of change came between.
TEST_F(UiRuntimeTest, AHeldPressClicksAfterAnyDocumentChange) {
    // Each of the six cases uses a new harness; the press lands on #left, and entering #left makes
    // the listener set a document with the mark moved there.
    enum class Change { Classes, Text, Rebuild };
    struct Case {
        const char* name;
        Change change;
        bool touch;
    };
    const Case cases[] = {
        {"classes, mouse", Change::Classes, false}, {"classes, touch", Change::Classes, true},
        {"text, mouse", Change::Text, false},       {"text, touch", Change::Text, true},
        {"rebuild, mouse", Change::Rebuild, false}, {"rebuild, touch", Change::Rebuild, true},
    };
    for (const Case& c : cases) {
        UiRuntimeHarness ui(1920, 1080);
        ASSERT_TRUE(ui.ok);
        events.clear();
        ui.folder.write("buttons.css", kButtonSheet);
        ui.show(twoButtonsFocused("right"));
        // As the menus do: entering an item moves the focus mark to it, which changes the document.
        ui.runtime.context().setListener([&](std::string_view type, const std::vector<std::string>& chain) {
            events.push_back(Event{std::string(type), chain});
            if (type == "mouseover" && !chain.empty() && chain.front() == "left") {
                ui.runtime.context().setDocument(twoButtonsFocused("left"), ui.folder.path());
            }
        });
        if (c.touch) {
            ui.runtime.processTouch(touch(1, 120.0f, 120.0f), TouchPhase::Down);
        } else {
            ui.runtime.processEvent(mouseMotion(120, 120));
            ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 120, 120));
        }
        // Counted after the press; the frame-5 change is made inside the counted span.
        const std::size_t builds = ui.runtime.context().buildCount();
        for (int frame = 0; frame < 15; ++frame) {
            ui.runtime.update();
            if (frame == 5 && c.change == Change::Text) {
                std::string html = twoButtonsFocused("left");
                // Seven characters, ">Right<", become ">Right!<": a text change only.
                html.replace(html.find(">Right<"), 7, ">Right!<");
                ui.runtime.context().setDocument(html, ui.folder.path());
            } else if (frame == 5 && c.change == Change::Rebuild) {
                // The same elements, but an inline style changed: nothing to patch, the document is built anew.
                std::string html = twoButtonsFocused("left");
                // Six characters, "<body>", gain an inline style.
                html.replace(html.find("<body>"), 6, R"x(<body style="color: rgb(1,2,3)">)x");
                ui.runtime.context().setDocument(html, ui.folder.path());
            }
        }
        // Only the inline style change must build; class and text changes must keep the count.
        if (c.change == Change::Rebuild) {
            EXPECT_GT(ui.runtime.context().buildCount(), builds) << c.name;
        } else {
            EXPECT_EQ(ui.runtime.context().buildCount(), builds) << c.name << ": patched in place";
        }
        if (c.touch) {
            ui.runtime.processTouch(touch(1, 120.0f, 120.0f), TouchPhase::Up);
        } else {
            ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONUP, 120, 120));
        }
        ASSERT_EQ(clicks().size(), 1u) << c.name;
        EXPECT_EQ(clicks()[0].chain, (std::vector<std::string>{"left", "panel"})) << c.name;
    }
}

// The press is on #left; the new document has no #left and its #other covers the whole 960x540
// screen, so the release lands on another element and nothing is clicked.
TEST_F(UiRuntimeTest, APressWhoseElementLeftTheDocumentClicksNothing) {
    UiRuntimeHarness ui(960, 540);
    ASSERT_TRUE(ui.ok);
    record(ui);
    ui.folder.write("buttons.css", kButtonSheet);
    ui.show(twoButtonsFocused("left"));
    ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 110, 110));
    // Another screen arrives under the held button: the place of #left now holds another element.
    ui.show(R"(<html><body style="margin:0"><div id="other" style="position:absolute;left:0;top:0;width:960px;height:540px">
<div id="inner" style="width:960px;height:540px"><div id="deep" style="width:960px;height:540px"></div></div></div></body></html>)");
    ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONUP, 110, 110));
    EXPECT_TRUE(clicks().empty());
}

// After the keys moved the focus away, a pointer nudged inside the element it rests on must not take the
// focus back; only entering another element is a hover.
TEST_F(UiRuntimeTest, ANudgeInsideTheSameElementIsNoNewHoverAfterTheDocumentChanged) {
    // Runs once with only the focus mark moved and once with an inline style that makes the
    // document build anew.
    for (const bool rebuild : {false, true}) {
        UiRuntimeHarness ui(960, 540);
        ASSERT_TRUE(ui.ok);
        record(ui);
        events.clear();
        ui.folder.write("buttons.css", kButtonSheet);
        ui.show(twoButtonsFocused("left"));
        ui.runtime.processEvent(mouseMotion(120, 110));
        // One event so far: the mouseover of #left.
        ASSERT_EQ(events.size(), 1u);
        // A key moves the focus mark to #right: the document is patched (or built anew).
        std::string html = twoButtonsFocused("right");
        if (rebuild) {
            html.replace(html.find("<body>"), 6, R"x(<body style="color: rgb(1,2,3)">)x");
        }
        ui.show(html);
        // Two nudges stay inside #left and must add nothing, whether the document was patched or
        // built.
        ui.runtime.processEvent(mouseMotion(121, 110));
        ui.runtime.processEvent(mouseMotion(121, 111));
        EXPECT_EQ(events.size(), 1u) << (rebuild ? "rebuilt" : "patched");
        // Moving into #right enters a new element and yields exactly one mouseover.
        ui.runtime.processEvent(mouseMotion(320, 110));
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events.back().type, "mouseover");
        EXPECT_EQ(events.back().chain.front(), "right");
    }
}

// The layout engine hears of the press, so :active rules apply while the button is held, also across a change
// of the document, and end with the release or a cancel.
TEST_F(UiRuntimeTest, AHeldButtonTakesItsActiveStyle) {
    // Widths are read right after each event, with no update call between.
    UiRuntimeHarness ui(960, 540);
    ASSERT_TRUE(ui.ok);
    ui.folder.write("buttons.css", kButtonSheet);
    ui.show(twoButtonsFocused("right"));
    // An absent #left reads as width 0 through the default Rect.
    const auto width = [&] { return ui.runtime.context().elementRect("left").value_or(engine::Rect{}).w; };
    EXPECT_FLOAT_EQ(width(), 100.0f);
    ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 110, 110));
    EXPECT_FLOAT_EQ(width(), 150.0f);
    // Moving the focus mark while held keeps #left at its :active width of 150.
    ui.show(twoButtonsFocused("left"));
    EXPECT_FLOAT_EQ(width(), 150.0f);
    ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONUP, 110, 110));
    EXPECT_FLOAT_EQ(width(), 100.0f);

    ui.runtime.processTouch(touch(1, 110.0f, 110.0f), TouchPhase::Down);
    EXPECT_FLOAT_EQ(width(), 150.0f);
    // A cancel ends :active for touch as the release does for mouse.
    ui.runtime.cancelPointer();
    EXPECT_FLOAT_EQ(width(), 100.0f);
    ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 110, 110));
    // The width is checked only after the cancel, which must leave #left at 100.
    ui.runtime.cancelPointer();
    EXPECT_FLOAT_EQ(width(), 100.0f);
}

TEST_F(UiRuntimeTest, CursorNamesChooseTheSystemCursors) {
    struct Case {
        const char* name;
        std::optional<UiCursor> cursor;
    };
    // Matching is case-sensitive and on whole names: "Pointer" and "rmlui-scrol" find nothing,
    // while "rmlui-scroll" and "rmlui-scroll-up" map to Move; the empty name and auto give Arrow.
    const Case cases[] = {
        {"", UiCursor::Arrow},           {"arrow", UiCursor::Arrow},
        {"move", UiCursor::Move},        {"pointer", UiCursor::Pointer},
        {"resize", UiCursor::Resize},    {"cross", UiCursor::Crosshair},
        {"text", UiCursor::Text},        {"unavailable", UiCursor::NotAllowed},
        {"rmlui-scroll", UiCursor::Move}, {"rmlui-scroll-up", UiCursor::Move},
        {"auto", UiCursor::Arrow},       {"wait", std::nullopt},
        {"Pointer", std::nullopt},       {"rmlui-scrol", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::cursorForName(c.name), c.cursor) << '"' << c.name << '"';
    }
}

TEST_F(UiRuntimeTest, AnUnknownCursorNameKeepsTheCurrentCursorWithoutSystemCursors) {
    // An unknown name leaves the current cursor as it was; a name continuing rmlui-scroll still
    // switches to Move.
    UiRuntimeHarness ui(960, 540);  // the dummy driver has no system cursors
    ASSERT_TRUE(ui.ok);
    ui.runtime.setMouseCursor("pointer");
    EXPECT_EQ(ui.runtime.currentCursor(), UiCursor::Pointer);
    ui.runtime.setMouseCursor("no-such-cursor");
    EXPECT_EQ(ui.runtime.currentCursor(), UiCursor::Pointer);
    ui.runtime.setMouseCursor("rmlui-scroll-idle");
    EXPECT_EQ(ui.runtime.currentCursor(), UiCursor::Move);
}

TEST_F(UiRuntimeTest, KeysAndTextReachTheDocumentHostReturnAlsoAsALineFeed) {
    UiRuntimeHarness ui(960, 540);
    ASSERT_TRUE(ui.ok);
    std::vector<engine::UiDocumentHost::KeyEvent> keys;
    ui.runtime.context().setKeyListener([&](const engine::UiDocumentHost::KeyEvent& e) { keys.push_back(e); });
    // The event's own keysym.mod stays zero, so the Alt bit in keys[0] comes from the modifier
    // state set here; it is reset at once so later tests start without it.
    SDL_SetModState(KMOD_LALT);
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_RETURN;
    down.key.keysym.scancode = SDL_SCANCODE_RETURN;
    ui.runtime.processEvent(down);
    SDL_SetModState(KMOD_NONE);
    // One Return press gives two callbacks: the key down, then a text event holding a line feed.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].type, engine::UiDocumentHost::KeyEvent::Type::KeyDown);
    EXPECT_EQ(keys[0].key, SDLK_RETURN);
    EXPECT_NE(keys[0].modifiers & KMOD_ALT, 0);
    EXPECT_EQ(keys[1].type, engine::UiDocumentHost::KeyEvent::Type::Text);
    EXPECT_EQ(keys[1].text, "\n");
}

// The failure is logged as exactly one line naming the path.
TEST_F(UiRuntimeTest, AFontThatCannotBeLoadedIsReported) {
    UiRuntimeHarness ui(960, 540);
    ASSERT_TRUE(ui.ok);
    LogCapture log;
    EXPECT_FALSE(ui.runtime.loadFontFace("/no/such/font.ttf", false));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Unable to load UI font: /no/such/font.ttf"}));
    // A runtime that was never initialized refuses even the font the harness loads.
    engine::UiRuntime idle;
    EXPECT_FALSE(idle.loadFontFace(uiFontPath("nunito/Nunito-Regular.ttf"), true));
}

TEST_F(UiRuntimeTest, ShutdownIsIdempotentAndEverythingAfterwardsIsANoOp) {
    UiRuntimeHarness ui(960, 540);
    ASSERT_TRUE(ui.ok);
    ui.show(kTwoButtons);
    // The second shutdown must be harmless; afterwards input, update and render do nothing and no
    // document remains.
    ui.runtime.shutdown();
    ui.runtime.shutdown();
    EXPECT_FALSE(ui.runtime.running());
    ui.runtime.processEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 320, 120));
    ui.runtime.update();
    ui.runtime.render();
    EXPECT_FALSE(ui.runtime.context().hasDocument());
}

} // namespace

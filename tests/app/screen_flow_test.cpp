/*
 * Tests the screen flow, which binds menu elements, switches screens and turns keys, clicks and
 * frame signals into actions. The flow runs over a fake menu document, a recording battle stage
 * and FakeHost, which logs every request for music, pointers, settings, records and replays. Each
 * test builds the flow through the ScreenFlowTest fixture, calls start to bind, reset and show a
 * screen, and then drives frames. In each frame a clock moves forward, the real Input takes a
 * keyboard sample, and handleFrame returns an exit code when the game should end. FlowFrameTest
 * adds a real battle view and runner, and after each flow frame it lets advanceBattle pick the
 * next screen from the screens at the start and end of that frame. The later tests feed records,
 * the current day and record news through FakeHost's fields.
 */
#include "app/screen_flow.h"

#include "app/battle_frame.h"
#include "app/settings_store.h"
#include "app/user_settings.h"
#include "battle/runner/battle_runner.h"
#include "battle/sim/battle_queries.h"
#include "battle/view/battle_view.h"
#include "engine/input.h"
#include "tests/app/fake_battle_stage.h"
#include "tests/app/fake_menu_ui.h"
#include "tests/replay/recorded_battles.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using brimvale::Action;
using brimvale::BattleSoundState;
using brimvale::FlowSignals;
using brimvale::MusicKind;
using brimvale::Screen;
using engine::TrackedKey;

// Records what the flow asks of music, pointers and settings.
class FakeHost : public brimvale::FlowHost {
public:
    // Logs every request, including one that fails, so the failure tests can still see what was
    // asked. It reports failure only for failingKind, which starts at None, so a test must set a
    // real kind to make a screen change fail.
    bool playMusic(MusicKind kind, bool restart) override {
        music.emplace_back(kind, restart);
        return kind != failingKind;
    }
    void resumeMusic() override { ++resumes; }
    void startMusicFade() override { ++fades; }
    void cancelPointerInput() override { ++pointerCancels; }
    void setGameplayTouchMode(bool on) override { gameplayTouch = on; }
    void resetTouchControls() override { ++touchResets; }
    void applySettings() override { ++applies; }
    // Counts each read so a test can check that map selection reads the table again on every
    // visit, not once.
    brimvale::RecordsTable readRecords() override {
        ++recordReads;
        return records;
    }
    // A test can move day forward between calls to check that a restart keeps the date of the
    // battle first played.
    brimvale::CalendarDate today() const override { return day; }
    void startDailyBattle(const brimvale::CalendarDate& date) override { dailies.push_back(date); }
    // Logs every file asked for, even one that cannot play. Only the file named in unplayable
    // fails.
    bool watchReplay(const std::string& file) override {
        watched.push_back(file);
        return file != unplayable;
    }
    // The flow shows this on the result screens; a default RecordNews is the case with no new
    // record.
    brimvale::RecordNews lastBattleNews() override { return news; }
    // Counts attempts whether or not they succeed; setting watchSucceeds to false makes the flow
    // see nothing to watch.
    bool watchLastBattle() override {
        ++watches;
        return watchSucceeds;
    }

    // One (kind, restart) pair per playMusic call, in call order, so tests read the last call or
    // the one before it.
    std::vector<std::pair<MusicKind, bool>> music;
    int watches = 0;
    bool watchSucceeds = true;
    MusicKind failingKind = MusicKind::None;
    int resumes = 0;
    int fades = 0;
    int pointerCancels = 0;
    int touchResets = 0;
    bool gameplayTouch = false;
    int applies = 0;
    brimvale::RecordsTable records;
    int recordReads = 0;
    brimvale::CalendarDate day{2026, 12, 13};
    std::vector<brimvale::CalendarDate> dailies;
    std::vector<std::string> watched;
    std::string unplayable;
    brimvale::RecordNews news;
};

// The only time source Input sees; the frame helper moves it on by 16 before each sample.
struct Clock {
    uint64_t now = 0;
};

// The flow over the fake document, a recording battle and host, and the real Input fed keyboard samples.
class ScreenFlowTest : public ::testing::Test {
protected:
    // The Input lambda captures this and reads clock later, on each update, so clock must already
    // exist when Input first asks for the time.
    ScreenFlowTest()
        : input([this] { return clock.now; }),
          store(settings),
          flow(ui, battle, host, input, store, settings) {}

    // ASSERT_ inside a void helper leaves only the helper, not the test, so a failed bind still
    // lets the calling test run on and report further failures.
    void start(Screen screen = Screen::MainMenu) {
        ASSERT_TRUE(flow.bindElements());
        flow.reset(screen);
        ASSERT_TRUE(flow.showScreen(screen));
    }

    // One frame: Input samples the keys held now, then the flow handles the frame.
    std::optional<int> frame(std::initializer_list<TrackedKey> held = {}, FlowSignals signals = {}) {
        // The clock moves before the sample, so every update sees a later time than the one
        // before.
        clock.now += 16;
        // Keys left out of held stay released, so a key listed in one frame and left out of the
        // next counts as let go.
        engine::KeyboardSample sample;
        for (TrackedKey key : held) {
            sample[key] = true;
        }
        input.update(sample);
        // An empty result means the game goes on; the tests expect 0 after exit and 1 after a
        // screen change that fails.
        return flow.handleFrame(signals);
    }
    // A key pressed in one frame and let go in the next.
    std::optional<int> press(TrackedKey key) {
        // If the pressing frame already ends the game, the release frame is skipped and that exit
        // code is returned.
        const std::optional<int> result = frame({key});
        if (result) {
            return result;
        }
        return frame();
    }
    // A click lands between frames; the next frame dispatches it.
    std::optional<int> click(std::string_view id) {
        // The click is only queued on the document; the frame after it, with no keys held, is the
        // one that dispatches it. The message names the id if the element would not take the
        // click.
        EXPECT_TRUE(ui.click(id)) << id;
        return frame();
    }

    // Members are built in the order declared here: clock before input, settings before store, and
    // flow last. This way every object the flow is given already exists when its constructor runs.
    Clock clock;
    engine::Input input;
    brimvale::UserSettings settings;
    brimvale::SettingsStore store;
    FakeMenuUi ui;
    FakeBattleStage battle;
    FakeHost host;
    brimvale::ScreenFlow flow;
};

// Checks the exact binding order: the 32 fixed ids, then 20 map cards (indexes 32–51) and 4 biomes
// (52–55), then the two watch-replay buttons (56, 57). After those come four daily and records ids
// (58–61) and 20 records rows (62–81), which makes 82 in all.
TEST_F(ScreenFlowTest, BindsEveryElementInItsOrder) {
    start();
    const std::vector<std::string> fixed = {
        "play",          "map-random",   "map-back",           "loading-back",         "loading-retry",
        "open-settings", "exit",         "settings-back",      "resume",               "pause-settings",
        "restart",       "main-menu-action", "result-ok",      "pause-confirm-cancel", "pause-confirm-accept",
        "victory-restart", "victory-main-menu", "defeat-restart", "defeat-main-menu",  "language-row",
        "master-row",    "master-less",  "master-more",        "music-row",            "music-less",
        "music-more",    "sfx-row",      "sfx-less",           "sfx-more",             "fullscreen-row",
        "vsync-row",     "pixel-art-row",
    };
    // 32 fixed + 20 cards + 4 biomes + 2 watch buttons + 4 daily/records ids + 20 records rows =
    // 82.
    ASSERT_EQ(ui.bindOrder.size(), fixed.size() + 24 + 2 + 24);
    EXPECT_EQ(std::vector<std::string>(ui.bindOrder.begin(), ui.bindOrder.begin() + 32), fixed);
    EXPECT_EQ(ui.bindOrder[32], "map-card-0");
    EXPECT_EQ(ui.bindOrder[51], "map-card-19");
    EXPECT_EQ(ui.bindOrder[52], "map-biome-0");
    EXPECT_EQ(ui.bindOrder[55], "map-biome-3");
    EXPECT_EQ(ui.bindOrder[56], "victory-watch-replay");
    EXPECT_EQ(ui.bindOrder[57], "defeat-watch-replay");
    // The daily battle and the records come after everything above.
    EXPECT_EQ(std::vector<std::string>(ui.bindOrder.begin() + 58, ui.bindOrder.begin() + 62),
              (std::vector<std::string>{"map-daily", "map-records", "records-watch", "records-back"}));
    EXPECT_EQ(ui.bindOrder[62], "records-map-0");
    EXPECT_EQ(ui.bindOrder[81], "records-map-19");
}

// Each case takes one element out of a fresh document and expects binding to fail. The fixture's
// host, input, store and settings are shared, but the document and stage are new each time.
TEST_F(ScreenFlowTest, AnElementThatCannotBeBoundFailsTheBinding) {
    for (const char* id : {"loading-retry", "map-card-19", "map-biome-2"}) {
        FakeMenuUi document;
        document.removeElement(id);
        FakeBattleStage stage;
        // A second flow over the new document, so the fixture's own flow and fake UI stay
        // untouched.
        brimvale::ScreenFlow other(document, stage, host, input, store, settings);
        EXPECT_FALSE(other.bindElements()) << id;
    }
}

TEST_F(ScreenFlowTest, FromTheMainMenuToABattleOnAChosenMap) {
    start();
    EXPECT_EQ(ui.shown, "main-menu");
    EXPECT_EQ(host.music.back(), std::make_pair(MusicKind::Menu, false));
    // Return on the focused "play" opens map selection, and the menu music goes on without a
    // restart (false).
    ASSERT_EQ(press(TrackedKey::Return), std::nullopt);  // "play" has the focus
    EXPECT_EQ(flow.screen(), Screen::MapSelect);
    EXPECT_EQ(host.music.back(), std::make_pair(MusicKind::Menu, false));
    // At first only biome 0's cards show: card 0 is visible and card 7 is hidden until biome 3 is
    // chosen.
    EXPECT_FALSE(ui.hasClass("map-card-0", "hidden"));
    EXPECT_TRUE(ui.hasClass("map-card-7", "hidden"));
    EXPECT_TRUE(ui.hasClass("map-biome-0", "selected"));

    ASSERT_EQ(click("map-biome-3"), std::nullopt);
    EXPECT_FALSE(ui.hasClass("map-card-7", "hidden"));
    ASSERT_EQ(click("map-card-7"), std::nullopt);
    // The stage records the map index each start was asked for.
    EXPECT_EQ(battle.starts, std::vector<std::int32_t>{7});
    EXPECT_EQ(flow.screen(), Screen::Playing);
    // An empty shown id means no menu element is visible while the battle plays.
    EXPECT_EQ(ui.shown, "");
    EXPECT_TRUE(host.gameplayTouch);
    EXPECT_EQ(battle.soundStates.back(), BattleSoundState::Active);
    // The battle playlist starts over with a new shuffle, then the screen switch lets it play on.
    ASSERT_GE(host.music.size(), 2u);
    EXPECT_EQ(host.music[host.music.size() - 2], std::make_pair(MusicKind::Battle, true));
    EXPECT_EQ(host.music.back(), std::make_pair(MusicKind::Battle, false));
}

// Choosing the random map asks the stage to start map -1.
TEST_F(ScreenFlowTest, RandomMapStartsOnMinusOne) {
    start(Screen::MapSelect);
    ASSERT_EQ(click("map-random"), std::nullopt);
    EXPECT_EQ(battle.starts, std::vector<std::int32_t>{-1});
    EXPECT_EQ(flow.screen(), Screen::Playing);
}

// The four ways to pause: the Escape key and each of the three FlowSignals flags on its own, in
// the order the case names give.
TEST_F(ScreenFlowTest, EveryPauseRequestPausesAPlayingBattle) {
    const struct {
        const char* name;
        std::initializer_list<TrackedKey> keys;
        FlowSignals signals;
    } cases[] = {
        {"escape", {TrackedKey::Escape}, {}},
        {"touch pause", {}, FlowSignals{true, false, false}},
        {"gamepad lost", {}, FlowSignals{false, true, false}},
        {"background", {}, FlowSignals{false, false, true}},
    };
    start(Screen::Playing);
    for (const auto& c : cases) {
        ASSERT_EQ(flow.screen(), Screen::Playing) << c.name;
        ASSERT_EQ(frame(c.keys, c.signals), std::nullopt) << c.name;
        EXPECT_EQ(flow.screen(), Screen::Pause) << c.name;
        EXPECT_EQ(battle.soundStates.back(), BattleSoundState::Paused) << c.name;
        EXPECT_FALSE(host.gameplayTouch);
        // A frame with nothing held lets the key go before Resume is dispatched and the next case
        // runs.
        ASSERT_EQ(frame(), std::nullopt);
        // Resume is dispatched directly, without a frame, to bring the screen back to Playing for
        // the next case.
        ASSERT_TRUE(flow.dispatchAction(Action::Resume, +1));
    }
    // Four pause and resume cycles leave resumeMusic called four times in all.
    EXPECT_EQ(host.resumes, 4);
}

// With gamepad lost and background both raised, each menu screen keeps its screen, its focus and
// the document's switch count.
TEST_F(ScreenFlowTest, AGamepadLostInAMenuChangesNothing) {
    start();
    ui.focus("exit");
    const int switches = ui.screenSwitches;
    for (Screen screen : {Screen::MainMenu, Screen::Settings, Screen::Victory}) {
        ASSERT_TRUE(flow.showScreen(screen));
        const std::string focused = ui.focusedId();
        const int before = ui.screenSwitches;
        ASSERT_EQ(frame({}, FlowSignals{false, true, true}), std::nullopt);
        EXPECT_EQ(flow.screen(), screen);
        EXPECT_EQ(ui.screenSwitches, before);
        EXPECT_EQ(ui.focusedId(), focused);
    }
    // The switch count still rose through the showScreen calls, so the unchanged counts above come
    // from the signals being ignored, not from a counter that never moves.
    EXPECT_GT(ui.screenSwitches, switches);
}

TEST_F(ScreenFlowTest, PauseResumesWithBackAndRestartAsksFirst) {
    start(Screen::Playing);
    ASSERT_EQ(press(TrackedKey::Escape), std::nullopt);
    ASSERT_EQ(flow.screen(), Screen::Pause);
    // In Pause, Escape acts as back and resumes the battle.
    ASSERT_EQ(press(TrackedKey::Escape), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::Playing);

    ASSERT_EQ(press(TrackedKey::Escape), std::nullopt);
    ASSERT_EQ(click("restart"), std::nullopt);
    // Restart does not start a battle at once; it opens PauseConfirm and records which action is
    // waiting for an answer.
    EXPECT_EQ(flow.screen(), Screen::PauseConfirm);
    EXPECT_EQ(flow.state().pendingConfirm, Action::PlayOrRestart);
    EXPECT_EQ(ui.textKey("pause-confirm-title"), "confirm.restart");
    EXPECT_TRUE(battle.starts.empty());
    // Cancelling returns to Pause with nothing changed.
    ASSERT_EQ(press(TrackedKey::Escape), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::Pause);
    EXPECT_EQ(flow.state().pendingConfirm, Action::None);
    EXPECT_TRUE(battle.starts.empty());

    ASSERT_EQ(click("restart"), std::nullopt);
    ASSERT_EQ(click("pause-confirm-accept"), std::nullopt);
    EXPECT_EQ(battle.starts, std::vector<std::int32_t>{3});  // the map of the battle that was on
    EXPECT_EQ(flow.screen(), Screen::Playing);
    EXPECT_EQ(flow.state().pendingConfirm, Action::None);
    // An accepted restart starts the battle playlist over (restart true), the same as starting a
    // new battle.
    EXPECT_EQ(host.music[host.music.size() - 2], std::make_pair(MusicKind::Battle, true));
}

// The confirmation's "No" and "Yes" sit in a row: left and right step between them, without wrapping, and
// Return answers with the one focused.
TEST_F(ScreenFlowTest, LeftAndRightStepBetweenTheConfirmationsAnswers) {
    // question is the pause button focused to open the confirmation, keys are the steps taken
    // inside it, and after and battleStarts are the expected results of pressing Return.
    struct Case {
        const char* question;
        std::vector<TrackedKey> keys;
        Screen after;
        std::size_t battleStarts;
    };
    using K = TrackedKey;
    // Traced cases: Right moves focus from "No" to "Yes", so Return accepts. Right then Left comes
    // back to "No", so Return cancels. Left on "No" has no wrap and stays there. Right twice stays
    // on "Yes". Accepting main-menu-action goes to MainMenu and starts no battle.
    const Case cases[] = {
        {"restart", {K::Right}, Screen::Playing, 1},
        {"restart", {K::Right, K::Left}, Screen::Pause, 0},
        {"restart", {K::Left}, Screen::Pause, 0},
        {"restart", {K::Right, K::Right}, Screen::Playing, 1},
        {"main-menu-action", {K::Right}, Screen::MainMenu, 0},
        {"main-menu-action", {K::Right, K::Left}, Screen::Pause, 0},
    };
    start(Screen::Pause);
    for (const Case& c : cases) {
        // Each case clears the recorded starts and resets the flow to Pause, so nothing carries
        // over from the case before.
        battle.starts.clear();
        flow.reset(Screen::Pause);
        ASSERT_TRUE(flow.showScreen(Screen::Pause));
        ui.focus(c.question);
        ASSERT_EQ(press(TrackedKey::Return), std::nullopt);
        ASSERT_EQ(flow.screen(), Screen::PauseConfirm) << c.question;
        ui.focus("pause-confirm-cancel");  // the kit focuses the first answer, "No"
        for (TrackedKey key : c.keys) {
            ASSERT_EQ(press(key), std::nullopt);
            EXPECT_EQ(flow.screen(), Screen::PauseConfirm) << c.question;
        }
        ASSERT_EQ(press(TrackedKey::Return), std::nullopt);
        EXPECT_EQ(flow.screen(), c.after) << c.question << " after " << c.keys.size() << " keys";
        EXPECT_EQ(battle.starts.size(), c.battleStarts) << c.question;
    }
}

TEST_F(ScreenFlowTest, TheConfirmThatOpensTheQuestionDoesNotAnswerIt) {
    start(Screen::Pause);
    ui.focus("main-menu-action");
    // The Return that opens the question is still held in this frame, so the question starts
    // unarmed and focus lands on the accept button.
    ASSERT_EQ(frame({TrackedKey::Return}), std::nullopt);
    ASSERT_EQ(flow.screen(), Screen::PauseConfirm);
    EXPECT_EQ(ui.textKey("pause-confirm-title"), "confirm.main_menu");
    EXPECT_FALSE(flow.state().confirmArmed);
    EXPECT_EQ(ui.focusedId(), "pause-confirm-accept");
    // Still held: neither armed nor accepted, and a click is refused too.
    ASSERT_EQ(frame({TrackedKey::Return}), std::nullopt);
    // A queued click on accept during the held frame is refused as well, not only the key.
    ASSERT_TRUE(ui.click("pause-confirm-accept"));
    ASSERT_EQ(frame({TrackedKey::Return}), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::PauseConfirm);
    // The first frame with Return released arms the question; only a new press after that answers
    // it.
    ASSERT_EQ(frame(), std::nullopt);
    EXPECT_TRUE(flow.state().confirmArmed);
    ASSERT_EQ(press(TrackedKey::Return), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::MainMenu);
    EXPECT_TRUE(battle.starts.empty());
    // Going back to the main menu from a paused battle starts no battle and plays menu music
    // without a restart.
    EXPECT_EQ(host.music.back(), std::make_pair(MusicKind::Menu, false));
}

TEST_F(ScreenFlowTest, ResultPromptIgnoresAConfirmHeldFromTheBattle) {
    start(Screen::Playing);
    // 425.2 seconds of battle time is shown further down as "07:05" (7 × 60 + 5 = 425, and the
    // fraction is dropped).
    battle.stats = brimvale::BattleStatistics{425.2, 77, 9};
    ASSERT_EQ(frame({TrackedKey::Return}), std::nullopt);
    // Outcome 1 gives the won title here; the next test shows outcome 2 giving the lost title.
    ASSERT_TRUE(flow.enterAftermath(1));
    EXPECT_EQ(flow.screen(), Screen::Aftermath);
    // Entering the aftermath starts one music fade, silences the battle sound and shows no menu
    // element.
    EXPECT_EQ(host.fades, 1);
    EXPECT_EQ(battle.soundStates.back(), BattleSoundState::Silent);
    EXPECT_EQ(ui.shown, "");
    ASSERT_EQ(frame({TrackedKey::Return}), std::nullopt);
    ASSERT_TRUE(flow.showScreen(Screen::ResultPrompt));
    EXPECT_EQ(ui.textKey("result-prompt-title"), "result.won");
    EXPECT_FALSE(flow.state().resultOkArmed);
    // A Return held since the battle keeps the prompt unarmed for as many frames as it stays held.
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(frame({TrackedKey::Return}), std::nullopt);
        EXPECT_FALSE(flow.state().resultOkArmed);
    }
    // Clicking OK before the gate is armed does nothing.
    ASSERT_TRUE(ui.click("result-ok"));
    ASSERT_EQ(frame({TrackedKey::Return}), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::ResultPrompt);
    // Releasing arms it in the next frame; only a new confirm opens the result.
    ASSERT_EQ(frame(), std::nullopt);
    EXPECT_TRUE(flow.state().resultOkArmed);
    EXPECT_EQ(flow.screen(), Screen::ResultPrompt);
    // Space confirms here as Return does, and the armed prompt opens Victory.
    ASSERT_EQ(frame({TrackedKey::Space}), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::Victory);
    EXPECT_EQ(host.music.back(), std::make_pair(MusicKind::Victory, false));
    EXPECT_EQ(ui.textKey("victory-stats"), "result.stats");
    // The time argument comes from the 425.2 seconds set above, formatted as minutes and seconds.
    EXPECT_EQ(std::get<std::string>(ui.textArguments("victory-stats")->at("time")), "07:05");
}

// No key is held when the prompt is shown, so it is armed at once and a single click answers it.
TEST_F(ScreenFlowTest, APromptShownWithNothingHeldIsArmedAtOnce) {
    start(Screen::Playing);
    ASSERT_TRUE(flow.enterAftermath(2));
    ASSERT_TRUE(flow.showScreen(Screen::ResultPrompt));
    EXPECT_TRUE(flow.state().resultOkArmed);
    EXPECT_EQ(ui.textKey("result-prompt-title"), "result.lost");
    ASSERT_EQ(click("result-ok"), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::Defeat);
    EXPECT_EQ(host.music.back(), std::make_pair(MusicKind::Defeat, false));
    EXPECT_EQ(ui.textKey("defeat-stats"), "result.stats");
}

TEST_F(ScreenFlowTest, SettingsReturnWhereTheyWereOpenedFrom) {
    start();
    ASSERT_EQ(click("open-settings"), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::Settings);
    // Opened from the main menu, settings carry the menu-background class; opened from Pause they
    // do not.
    EXPECT_TRUE(ui.hasClass("settings", "menu-background"));
    EXPECT_EQ(host.music.back(), std::make_pair(MusicKind::Menu, false));
    ASSERT_EQ(press(TrackedKey::Escape), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::MainMenu);

    ASSERT_TRUE(flow.showScreen(Screen::Pause));
    const std::size_t musicCalls = host.music.size();
    const int resumes = host.resumes;
    ASSERT_EQ(click("pause-settings"), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::Settings);
    EXPECT_FALSE(ui.hasClass("settings", "menu-background"));
    EXPECT_EQ(battle.soundStates.back(), BattleSoundState::Paused);
    // Settings opened from Pause leave the battle paused and make no new playMusic call.
    EXPECT_EQ(host.music.size(), musicCalls);  // the battle music goes on
    EXPECT_EQ(host.resumes, resumes + 1);
    ASSERT_EQ(click("settings-back"), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::Pause);
}

// One flow is reused for every case, and each screen is shown with showScreen without a reset.
// MainMenu, ResultPrompt and Aftermath keep their screen on Escape; Victory, Defeat and MapSelect
// go back to the main menu.
TEST_F(ScreenFlowTest, EscapeGoesBackOnlyWhereTheScreenHasABack) {
    const struct {
        Screen screen;
        Screen after;
    } cases[] = {
        {Screen::MainMenu, Screen::MainMenu},   {Screen::ResultPrompt, Screen::ResultPrompt},
        {Screen::Victory, Screen::MainMenu},    {Screen::Defeat, Screen::MainMenu},
        {Screen::MapSelect, Screen::MainMenu},  {Screen::Aftermath, Screen::Aftermath},
    };
    start();
    for (const auto& c : cases) {
        ASSERT_TRUE(flow.showScreen(c.screen));
        ASSERT_EQ(press(TrackedKey::Escape), std::nullopt);
        EXPECT_EQ(flow.screen(), c.after) << static_cast<int>(c.screen);
    }
}

TEST_F(ScreenFlowTest, AVolumeButtonTakesTheFocusToItsRow) {
    start(Screen::Settings);
    ASSERT_EQ(ui.focusedId(), "language-row");
    // A volume button changes the value and moves focus to its row: master goes from 100 to 90,
    // and each change is applied once through the host.
    ASSERT_EQ(click("master-less"), std::nullopt);
    EXPECT_EQ(ui.focusedId(), "master-row");
    EXPECT_EQ(store.snapshot().masterVolume, 90);
    EXPECT_EQ(host.applies, 1);

    ui.focus("settings-back");
    ASSERT_EQ(click("sfx-more"), std::nullopt);
    EXPECT_EQ(ui.focusedId(), "sfx-row");
    EXPECT_EQ(store.snapshot().sfxVolume, 90);
    ASSERT_EQ(click("music-less"), std::nullopt);
    EXPECT_EQ(ui.focusedId(), "music-row");
    EXPECT_EQ(store.snapshot().musicVolume, 30);
    // Three volume clicks mean three applySettings calls.
    EXPECT_EQ(host.applies, 3);
}

TEST_F(ScreenFlowTest, LeftAndRightAdjustTheFocusedSettingsRow) {
    start(Screen::Settings);
    ASSERT_EQ(press(TrackedKey::Right), std::nullopt);
    EXPECT_EQ(store.snapshot().language, 1);
    ASSERT_EQ(press(TrackedKey::Left), std::nullopt);
    // A acts as Left here, so the language steps down from 0 and wraps to the last index.
    ASSERT_EQ(press(TrackedKey::A), std::nullopt);
    EXPECT_EQ(store.snapshot().language, 13);  // system, then wrapping round to the last language, Korean

    ASSERT_EQ(press(TrackedKey::Down), std::nullopt);
    ASSERT_EQ(ui.focusedId(), "master-row");
    ASSERT_EQ(press(TrackedKey::Left), std::nullopt);
    EXPECT_EQ(store.snapshot().masterVolume, 90);
    // D acts as Right, raising master from 90 back to 100.
    ASSERT_EQ(press(TrackedKey::D), std::nullopt);
    EXPECT_EQ(store.snapshot().masterVolume, 100);

    ui.focus("pixel-art-row");
    ASSERT_EQ(press(TrackedKey::Right), std::nullopt);
    // Pixel art is checked on the UserSettings object handed to the flow, not on the store
    // snapshot.
    EXPECT_TRUE(settings.pixelArt);
    ui.focus("fullscreen-row");
    ASSERT_EQ(press(TrackedKey::Right), std::nullopt);
    EXPECT_TRUE(store.snapshot().fullscreen);
    ui.focus("vsync-row");
    ASSERT_EQ(press(TrackedKey::Left), std::nullopt);
    EXPECT_FALSE(store.snapshot().vsync);
    const int applies = host.applies;
    // Eight applies in all: three language changes, two master changes, then pixel art, fullscreen
    // and vsync once each.
    EXPECT_EQ(applies, 8);
    ui.focus("settings-back");
    // Right on a row that is not a setting changes nothing and applies nothing.
    ASSERT_EQ(press(TrackedKey::Right), std::nullopt);
    EXPECT_EQ(host.applies, applies);
    EXPECT_EQ(flow.screen(), Screen::Settings);
}

TEST_F(ScreenFlowTest, LeftAndRightWrapTheBiomesOfTheMapScreen) {
    start(Screen::MapSelect);
    // Left from biome 0 wraps to biome 3, and Right from 3 wraps back to 0.
    ASSERT_EQ(press(TrackedKey::Left), std::nullopt);
    EXPECT_EQ(flow.state().biomeShown, 3);
    EXPECT_TRUE(ui.hasClass("map-biome-3", "selected"));
    ASSERT_EQ(press(TrackedKey::Right), std::nullopt);
    EXPECT_EQ(flow.state().biomeShown, 0);
    ASSERT_EQ(press(TrackedKey::Right), std::nullopt);
    EXPECT_EQ(flow.state().biomeShown, 1);
    EXPECT_FALSE(ui.hasClass("map-card-5", "hidden"));
    // A card focused with the pad follows to the same variant of the next biome.
    ui.focus("map-card-9");
    // Here card 9 moves to card 10 when Right goes from biome 1 to biome 2.
    ASSERT_EQ(press(TrackedKey::Right), std::nullopt);
    EXPECT_EQ(ui.focusedId(), "map-card-10");
}

TEST_F(ScreenFlowTest, AfterAVictoryRestartReplaysTheSameMap) {
    start(Screen::MapSelect);
    ASSERT_EQ(click("map-card-0"), std::nullopt);
    // Restart uses the map the stage reports, so the second start is 7 and not the card 0 that was
    // clicked.
    battle.map = 7;  // the battle reports the map it really uses
    ASSERT_TRUE(flow.enterAftermath(1));
    ASSERT_TRUE(flow.showScreen(Screen::ResultPrompt));
    ASSERT_EQ(click("result-ok"), std::nullopt);
    ASSERT_EQ(flow.screen(), Screen::Victory);
    ASSERT_EQ(click("victory-restart"), std::nullopt);
    EXPECT_EQ(battle.starts, (std::vector<std::int32_t>{0, 7}));
    EXPECT_EQ(flow.screen(), Screen::Playing);
}

TEST_F(ScreenFlowTest, WatchReplayPlaysTheBattleJustShownFromBothResultScreens) {
    start(Screen::Victory);
    ASSERT_EQ(click("victory-watch-replay"), std::nullopt);
    EXPECT_EQ(host.watches, 1);
    EXPECT_EQ(flow.screen(), Screen::Playing);
    // A replay plays the battle music without restarting the playlist (false).
    EXPECT_EQ(host.music.back(), std::make_pair(MusicKind::Battle, false));
    ASSERT_TRUE(flow.showScreen(Screen::Defeat));
    ui.focus("defeat-restart");
    ASSERT_EQ(press(TrackedKey::Down), std::nullopt);  // reachable from the keyboard and a pad's D-pad
    EXPECT_EQ(ui.focusedId(), "defeat-watch-replay");
    ASSERT_EQ(press(TrackedKey::Return), std::nullopt);
    EXPECT_EQ(host.watches, 2);
    EXPECT_EQ(flow.screen(), Screen::Playing);
    // Elsewhere the action means nothing.
    ASSERT_TRUE(flow.showScreen(Screen::MainMenu));
    // On the main menu, WatchReplay is accepted (true) but asks the host for nothing.
    EXPECT_TRUE(flow.dispatchAction(Action::WatchReplay, +1));
    EXPECT_EQ(host.watches, 2);
    // Nothing to watch keeps the result screen; battle music that cannot start is fatal like any battle start.
    ASSERT_TRUE(flow.showScreen(Screen::Defeat));
    host.watchSucceeds = false;
    // A replay that cannot be watched still returns true and leaves the Defeat screen shown.
    EXPECT_TRUE(flow.dispatchAction(Action::WatchReplay, +1));
    EXPECT_EQ(flow.screen(), Screen::Defeat);
    host.watchSucceeds = true;
    host.failingKind = MusicKind::Battle;
    // Battle music that fails to start makes the dispatch return false, the same failure a battle
    // start reports.
    EXPECT_FALSE(flow.dispatchAction(Action::WatchReplay, +1));
}

// The click on card 0 is queued and Escape is held in the same frame: the key action wins, the
// flow goes back, and the click starts no battle.
TEST_F(ScreenFlowTest, AKeyActionReplacesAClickOfTheSameFrame) {
    start(Screen::MapSelect);
    ASSERT_TRUE(ui.click("map-card-0"));
    ASSERT_EQ(frame({TrackedKey::Escape}), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::MainMenu);
    EXPECT_TRUE(battle.starts.empty());
}

// Each screen gets its own flow over a fresh document, sharing the fixture's input. The input is
// updated directly with an empty sample so that the queued exit click is dispatched, and every
// screen must end with 0.
TEST_F(ScreenFlowTest, ExitEndsTheGameWithZeroOnAnyScreen) {
    for (Screen screen : {Screen::MainMenu, Screen::Aftermath, Screen::ResultPrompt, Screen::PauseConfirm}) {
        FakeMenuUi document;
        FakeBattleStage stage;
        brimvale::ScreenFlow other(document, stage, host, input, store, settings);
        ASSERT_TRUE(other.bindElements());
        other.reset(screen);
        ASSERT_TRUE(other.showScreen(screen));
        ASSERT_TRUE(document.click("exit"));
        input.update(engine::KeyboardSample{});
        EXPECT_EQ(other.handleFrame({}), 0) << static_cast<int>(screen);
    }
}

// Each guarded action still returns true, so it does not count as a failure, but it changes
// neither the screen nor the settings.
TEST_F(ScreenFlowTest, ScreensGuardWhatTheyAccept) {
    start();
    ASSERT_TRUE(flow.showScreen(Screen::Aftermath));
    for (Action action : {Action::Pause, Action::MainMenu, Action::PlayOrRestart, Action::Language}) {
        ASSERT_TRUE(flow.dispatchAction(action, +1));
        EXPECT_EQ(flow.screen(), Screen::Aftermath);
    }
    EXPECT_EQ(store.snapshot().language, 0);
    ASSERT_TRUE(flow.showScreen(Screen::ResultPrompt));
    ASSERT_TRUE(flow.dispatchAction(Action::MainMenu, +1));
    ASSERT_TRUE(flow.dispatchAction(Action::MasterVolumeDown, +1));
    EXPECT_EQ(flow.screen(), Screen::ResultPrompt);
    EXPECT_EQ(store.snapshot().masterVolume, 100);
    ASSERT_TRUE(flow.showScreen(Screen::PauseConfirm));
    ASSERT_TRUE(flow.dispatchAction(Action::Resume, +1));
    EXPECT_EQ(flow.screen(), Screen::PauseConfirm);
    // Retry and the loading screen's buttons do nothing.
    ASSERT_TRUE(flow.showScreen(Screen::MainMenu));
    ASSERT_TRUE(flow.dispatchAction(Action::Retry, +1));
    // An Action value cast from a number outside the named ones is also taken without a failure or
    // a change.
    ASSERT_TRUE(flow.dispatchAction(static_cast<Action>(99), +1));
    EXPECT_EQ(flow.screen(), Screen::MainMenu);
    // A map card only starts a battle from the map screen.
    ASSERT_TRUE(flow.dispatchAction(Action::ChooseMap, +1));
    ASSERT_TRUE(flow.dispatchAction(Action::RandomMap, +1));
    EXPECT_TRUE(battle.starts.empty());
}

TEST_F(ScreenFlowTest, MusicThatCannotStartFailsTheScreenChangeAndEndsTheGame) {
    start(Screen::ResultPrompt);
    host.failingKind = MusicKind::Defeat;
    // Defeat music failing makes the screen change fail, and the frame returns exit code 1.
    EXPECT_EQ(click("result-ok"), 1);
}

TEST_F(ScreenFlowTest, AMissingSettingsElementFailsTheSettingsScreen) {
    // Taking out the settings element does not stop binding or showing the main menu; only showing
    // the settings screen then fails.
    ui.removeElement("settings");
    start();
    EXPECT_FALSE(flow.showScreen(Screen::Settings));
}

// The flow inside the frame as the game runs it, around a real battle: input and actions first, then the
// battle step decided by the screen at the start and at the end of the frame. The flow itself drives the
// recording stage; the frame steps the battle view.
class FlowFrameTest : public ScreenFlowTest {
protected:
    // The view is restarted in the constructor, so each test begins with a fresh battle that the
    // runner steps.
    FlowFrameTest() : view(11), runner(view) { view.restartBattle(777u, 2); }

    std::optional<int> gameFrame(float frameDelta, std::initializer_list<TrackedKey> held = {}) {
        // The screen is read before the flow frame because advanceBattle decides from both the
        // screen at the start and the screen at the end.
        const Screen frameScreen = flow.screen();
        // An exit from the flow frame ends the game before the battle is stepped.
        if (const std::optional<int> end = frame(held)) {
            return end;
        }
        const std::optional<Screen> next =
            brimvale::advanceBattle(runner, frameScreen, flow.screen(), frameDelta, engine::BattleInput{});
        // The aftermath is entered with the battle's own outcome; any other screen advanceBattle
        // returns is shown directly. Either failing gives 1, as a failed screen change does in the
        // game.
        if (next == Screen::Aftermath) {
            if (!flow.enterAftermath(static_cast<std::int32_t>(view.battle().outcome))) {
                return 1;
            }
        } else if (next && !flow.showScreen(*next)) {
            return 1;
        }
        return std::nullopt;
    }
    double elapsed() const { return view.battle().elapsed; }

    brimvale::BattleView view;
    brimvale::BattleRunner runner;
};

TEST_F(FlowFrameTest, ASlowFrameStepsTheBattleByAtMostATenthOfASecondInSixtieths) {
    start(Screen::Playing);
    // 0.3 s is capped at 0.1 s, which is six steps of 1/60 s.
    ASSERT_EQ(gameFrame(0.3f), std::nullopt);
    EXPECT_NEAR(elapsed(), 6.0 / 60.0, 1e-6);
    ASSERT_EQ(gameFrame(0.03f), std::nullopt);  // one step; 0.0133 s wait for the next frame
    EXPECT_NEAR(elapsed(), 7.0 / 60.0, 1e-6);
    // 0.004 s plus the 0.0133 s left over is about 0.0173 s, just over 1/60 s, so one more step
    // runs.
    ASSERT_EQ(gameFrame(0.004f), std::nullopt);
    EXPECT_NEAR(elapsed(), 8.0 / 60.0, 1e-6);
}

TEST_F(FlowFrameTest, NeitherTheFrameThatPausesNorTheOneThatResumesSteps) {
    start(Screen::Playing);
    ASSERT_EQ(gameFrame(0.02f), std::nullopt);
    const double before = elapsed();
    // The frame whose Escape pauses does not step the battle, and the resuming frame below does
    // not either.
    ASSERT_EQ(gameFrame(0.02f, {TrackedKey::Escape}), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::Pause);
    EXPECT_EQ(elapsed(), before);
    ASSERT_EQ(gameFrame(0.02f), std::nullopt);
    ASSERT_EQ(gameFrame(0.02f, {TrackedKey::Escape}), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::Playing);
    EXPECT_EQ(elapsed(), before);
    ASSERT_EQ(gameFrame(0.02f), std::nullopt);
    // Only the first full playing frame after the resume steps, by one 1/60 s step.
    EXPECT_NEAR(elapsed(), before + 1.0 / 60.0, 1e-6);
}

TEST_F(FlowFrameTest, ADecidedBattleShowsAftermathThenTheResultPromptAfterTwoAndAHalfSeconds) {
    start(Screen::Playing);
    // A hero with no health decides the battle in the next frame, with outcome 2.
    view.battle().heroHealth = 0.0f;
    ASSERT_EQ(gameFrame(0.02f), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::Aftermath);
    EXPECT_EQ(flow.state().outcome, 2);
    EXPECT_EQ(host.fades, 1);
    int frames = 0;
    // At 0.1 s per frame, 2.5 s takes about 25 frames; the bounds of 24 to 26 leave room for
    // rounding, and 200 only keeps the loop from running forever.
    while (flow.screen() == Screen::Aftermath && frames < 200) {
        ASSERT_EQ(gameFrame(0.3f), std::nullopt);  // capped to 0.1 s: six steps
        ++frames;
    }
    EXPECT_EQ(flow.screen(), Screen::ResultPrompt);
    EXPECT_TRUE(brimvale::aftermathComplete(view.battle()));
    EXPECT_GE(frames, 24);
    EXPECT_LE(frames, 26);
}

TEST_F(FlowFrameTest, ExitDuringAftermathEndsTheGameWithZeroWithoutResults) {
    start(Screen::Playing);
    view.battle().heroHealth = 0.0f;
    ASSERT_EQ(gameFrame(0.02f), std::nullopt);
    ASSERT_EQ(flow.screen(), Screen::Aftermath);
    ASSERT_TRUE(ui.click("exit"));
    // Exit returns 0 from the flow frame before the battle steps, so the screen stays Aftermath
    // and no result is shown.
    EXPECT_EQ(gameFrame(0.02f), 0);
    EXPECT_EQ(flow.screen(), Screen::Aftermath);
}

}  // namespace

namespace {

// One recorded battle that the tests below expect on map 13's card and records row, built into a
// table with buildRecords.
brimvale::RecordsTable sampleRecords() {
    const std::vector<brimvale::RecordedBattle> battles = {
        brimvale::testing::recorded("won.brimreplay", 13, 1, 455.0, 280)};
    return brimvale::buildRecords(battles, brimvale::CalendarDate{2026, 12, 13});
}

}  // namespace

TEST_F(ScreenFlowTest, MapSelectionShowsTheRecordsAndTheDayReadAfreshOnEveryVisit) {
    host.records = sampleRecords();
    start(Screen::MainMenu);
    ASSERT_EQ(click("play"), std::nullopt);
    ASSERT_EQ(flow.screen(), Screen::MapSelect);
    // Each visit to map selection reads the records again; the second visit below makes two reads.
    EXPECT_EQ(host.recordReads, 1);
    EXPECT_EQ(ui.textKey("map-best-13"), "records.card_victory");
    EXPECT_TRUE(ui.hasClass("map-best-13", "won"));
    EXPECT_EQ(ui.textKey("map-daily-info"), "daily.info");
    ASSERT_EQ(press(TrackedKey::Escape), std::nullopt);
    ASSERT_EQ(click("play"), std::nullopt);
    EXPECT_EQ(host.recordReads, 2);
}

// The daily battle starts from map selection, and every restart of it (pause or result screen) plays that day's
// battle again; a battle chosen on a card is no daily battle.
TEST_F(ScreenFlowTest, TheDailyBattleStartsFromMapSelectionAndRestartsAsItself) {
    start(Screen::MapSelect);
    // The daily battle starts through the host, not through the stage, so no stage start is
    // recorded.
    ASSERT_EQ(click("map-daily"), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::Playing);
    ASSERT_EQ(host.dailies.size(), 1u);
    EXPECT_EQ(host.dailies[0], (brimvale::CalendarDate{2026, 12, 13}));
    EXPECT_TRUE(battle.starts.empty());
    EXPECT_EQ(host.music.back(), std::make_pair(MusicKind::Battle, false));

    host.day = brimvale::CalendarDate{2026, 12, 14};  // midnight passes: a restart is still the battle played
    ASSERT_EQ(press(TrackedKey::Escape), std::nullopt);
    ASSERT_EQ(click("restart"), std::nullopt);
    ASSERT_EQ(frame(), std::nullopt);
    ASSERT_EQ(click("pause-confirm-accept"), std::nullopt);
    ASSERT_EQ(host.dailies.size(), 2u);
    EXPECT_EQ(host.dailies[1], (brimvale::CalendarDate{2026, 12, 13}));

    // Restarting from the result screen also replays the daily battle, so the host logs a third
    // daily and the stage still has no starts.
    ASSERT_TRUE(flow.enterAftermath(2));
    ASSERT_TRUE(flow.showScreen(Screen::Defeat));
    ASSERT_EQ(click("defeat-restart"), std::nullopt);
    EXPECT_EQ(host.dailies.size(), 3u);
    EXPECT_TRUE(battle.starts.empty());

    ASSERT_TRUE(flow.showScreen(Screen::MapSelect));
    // After a battle chosen on a card, a restart goes through the stage again and the daily count
    // stays at 3.
    ASSERT_EQ(click("map-card-4"), std::nullopt);
    ASSERT_TRUE(flow.enterAftermath(2));
    ASSERT_TRUE(flow.showScreen(Screen::Defeat));
    ASSERT_EQ(click("defeat-restart"), std::nullopt);
    EXPECT_EQ(battle.starts, (std::vector<std::int32_t>{4, 4}));
    EXPECT_EQ(host.dailies.size(), 3u);
}

TEST_F(ScreenFlowTest, TheRecordsScreenShowsTheFocusedMapAndWatchesItsRecord) {
    host.records = sampleRecords();
    start(Screen::MapSelect);
    ASSERT_EQ(click("map-records"), std::nullopt);
    // The records screen opens with the first row, map 0, focused, while map 13's best shows on
    // its own row.
    ASSERT_EQ(flow.screen(), Screen::Records);
    EXPECT_EQ(ui.textKey("records-best-13"), "records.card_victory");
    EXPECT_EQ(ui.textKey("records-details"), "records.none") << "the first row, map 0, never played";
    EXPECT_TRUE(ui.hasClass("records-watch", "hidden"));

    // Nothing to watch on map 0: confirming its row changes nothing.
    ASSERT_EQ(press(TrackedKey::Return), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::Records);
    EXPECT_TRUE(host.watched.empty());

    ui.focus("records-map-13");
    // Moving focus to row 13 updates the details and the watch button in the next frame.
    ASSERT_EQ(frame(), std::nullopt);
    EXPECT_EQ(ui.textKey("records-details"), "records.details");
    EXPECT_FALSE(ui.hasClass("records-watch", "hidden"));
    // A replay that cannot be played keeps the screen; one that can is watched like a battle.
    host.unplayable = "won.brimreplay";
    // An unplayable replay is still asked for, so it is logged, but the screen stays on Records.
    ASSERT_EQ(click("records-watch"), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::Records);
    host.unplayable.clear();
    ASSERT_EQ(click("records-watch"), std::nullopt);
    EXPECT_EQ(host.watched, (std::vector<std::string>{"won.brimreplay", "won.brimreplay"}));
    EXPECT_EQ(flow.screen(), Screen::Playing);

    ASSERT_TRUE(flow.showScreen(Screen::Records));
    // Clicking a row that has a record watches it directly, which makes the third logged request.
    ASSERT_EQ(click("records-map-13"), std::nullopt);
    EXPECT_EQ(host.watched.size(), 3u);
    ASSERT_TRUE(flow.showScreen(Screen::Records));
    // Escape on the records screen goes back to map selection.
    ASSERT_EQ(press(TrackedKey::Escape), std::nullopt);
    EXPECT_EQ(flow.screen(), Screen::MapSelect);
}

TEST_F(ScreenFlowTest, TheResultScreensSayWhichRecordTheBattleSet) {
    start(Screen::Playing);
    // The news says the battle set the longest-survival record on map 13; the Defeat screen shows
    // its text key.
    host.news = brimvale::RecordNews{brimvale::NewRecord::LongestSurvival, 13};
    ASSERT_TRUE(flow.enterAftermath(2));
    ASSERT_TRUE(flow.showScreen(Screen::Defeat));
    EXPECT_EQ(ui.textKey("defeat-record"), "record.longest_survival");
    host.news = brimvale::RecordNews{};
    ASSERT_TRUE(flow.enterAftermath(1));
    ASSERT_TRUE(flow.showScreen(Screen::Victory));
    // With no record, the line's text is set to an empty key instead of being left out, as the
    // check on texts below shows.
    EXPECT_EQ(ui.textKey("victory-record"), "") << "no record: a blank line";
    ASSERT_TRUE(ui.texts.contains("victory-record"));
}

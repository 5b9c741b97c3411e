#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "app/music_policy.h"
#include "app/screen.h"
#include "battle/replay/daily_battle.h"
#include "battle/replay/records.h"

namespace engine {
class Input;
}

namespace brimvale {

class BattleStage;
class MenuUi;
class SettingsStore;
struct UserSettings;

// What a click, a key or a pad button asks the frontend to do.
enum class Action : std::int32_t {
    None = 0,
    PlayOrRestart = 1,
    ChooseMap = 2,
    RandomMap = 3,
    ChooseBiome = 4,
    OpenSettings = 5,
    Exit = 6,
    Back = 7,
    Resume = 8,
    MainMenu = 9,
    Pause = 10,
    ResultOk = 11,
    ConfirmAccept = 12,
    ConfirmCancel = 13,
    Language = 14,
    MasterVolume = 15,
    MusicVolume = 16,
    SfxVolume = 17,
    MasterVolumeDown = 18,
    MusicVolumeDown = 19,
    SfxVolumeDown = 20,
    Fullscreen = 21,
    VSync = 22,
    PixelArt = 23,
    Retry = 24,
    WatchReplay = 25,
    DailyBattle = 26,
    OpenRecords = 27,
    WatchRecord = 28,
};

struct FrontendState {
    Screen screen = Screen::MainMenu;
    Action pendingAction = Action::None;   // requested during this frame; cleared when dispatched
    Action pendingConfirm = Action::None;  // what PauseConfirm asks about: PlayOrRestart or MainMenu
    bool confirmArmed = false;             // PauseConfirm may accept
    bool resultOkArmed = false;            // ResultPrompt may accept
    std::int32_t outcome = 2;              // of the last decided battle: 1 victory, 2 defeat
    Screen settingsOrigin = Screen::MainMenu;
    std::int32_t biomeShown = 0;
    std::int32_t biomeRequested = 0;
    std::int32_t selectedMapCard = -1;
    std::optional<CalendarDate> daily;   // the day whose daily battle is on; a restart plays it again
    std::int32_t recordsMap = -1;        // the map the records screen shows in full
};

// The record the battle that just ended set on its map, for the result screens.
struct RecordNews {
    NewRecord record = NewRecord::None;
    std::int32_t map = 0;
};

// The frame's menu signals that do not come from Input.
struct FlowSignals {
    bool touchPause = false;         // the touch controls' pause button
    bool gamepadLost = false;        // a gamepad connected in the previous frame is gone
    bool enteredBackground = false;  // the system moved the game to the background
};

// The rest of the game as the screen flow drives it: music, pointers and settings.
class FlowHost {
public:
    virtual ~FlowHost() = default;
    virtual bool playMusic(MusicKind kind, bool restart) = 0;
    // The battle music goes on under the pause menus.
    virtual void resumeMusic() = 0;
    virtual void startMusicFade() = 0;
    virtual void cancelPointerInput() = 0;
    virtual void setGameplayTouchMode(bool on) = 0;
    virtual void resetTouchControls() = 0;
    // Pushes the settings to the game and saves them, after a settings action changed them.
    virtual void applySettings() = 0;
    // Starts watching again the battle a result screen shows, from its replay; false (logged when something
    // failed) when there is none to watch.
    virtual bool watchLastBattle() = 0;
    // The player's records, read afresh from the kept replays.
    virtual RecordsTable readRecords() = 0;
    // Today in UTC, the day of the daily battle.
    virtual CalendarDate today() const = 0;
    // Starts the daily battle of a day, marked as such for its replay.
    virtual void startDailyBattle(const CalendarDate& day) = 0;
    // Starts watching a kept replay; false (logged) when it cannot be played.
    virtual bool watchReplay(const std::string& file) = 0;
    // What the battle that ended last did to the records.
    virtual RecordNews lastBattleNews() = 0;
};

// The frontend's state machine over the screens: clicks and the menu controls of Input become actions, one
// pending action is dispatched per frame, and every screen switch does its entry work (music, battle sound,
// texts, and the gates that keep a held confirm from acting on the next screen).
class ScreenFlow {
public:
    ScreenFlow(MenuUi& ui, BattleStage& battle, FlowHost& host, const engine::Input& input, SettingsStore& store,
               UserSettings& settings);

    // A fresh frontend state on the start screen; showScreen then does its entry work.
    void reset(Screen start);
    // Binds every element's click, in the fixed order; false at the first element that cannot be bound.
    bool bindElements();
    // Entry work, then the document's switch to the screen's element. False is fatal to the game: the map
    // selection, the settings element, the music or the switch failed.
    bool showScreen(Screen screen);
    // False is fatal to the game.
    bool dispatchAction(Action action, std::int32_t direction);
    // The frame's menu input and its pending action, after Input has sampled the frame: an exit code when the
    // game ends (0 for Exit, 1 for a failed action).
    std::optional<int> handleFrame(const FlowSignals& signals);
    // A player step decided the battle: the outcome is kept for the result screens, the battle music fades
    // and Aftermath is shown. False is fatal.
    bool enterAftermath(std::int32_t outcome);
    // On the records screen, shows the map of the focused row in full; every frame does this.
    void followRecordsFocus();
    // Straight into a day's daily battle, as from map selection. False is fatal.
    bool startDaily(const CalendarDate& day) { return startDailyOn(day); }

    // The action a click asked for during this frame, cleared: for callers that dispatch it themselves.
    Action takePendingAction() { return std::exchange(frontend.pendingAction, Action::None); }

    const FrontendState& state() const { return frontend; }
    Screen screen() const { return frontend.screen; }

private:
    void click(Action action);
    void focusRowOf(Action action);
    bool startBattleOn(std::int32_t mapChoice);
    bool startDailyOn(const CalendarDate& day);
    bool watchRecordOf(std::int32_t map);
    bool showWatchedBattle();
    void showRecordDetails(std::int32_t map);
    bool changeSetting(Action action, std::int32_t direction);
    void adjustSettingsRow(std::int32_t direction);
    Action keyAction(const FlowSignals& signals) const;

    MenuUi& ui;
    BattleStage& battle;
    FlowHost& host;
    const engine::Input& input;
    SettingsStore& store;
    UserSettings& settings;
    FrontendState frontend;
    RecordsTable records;  // as read when map selection or the records screen was last shown
};

}  // namespace brimvale

/*
 * Runs the frontend's screens as a state machine over the FrontendState it owns. Element clicks,
 * registered by bindElements from the id tables, only record a pending action. Each frame,
 * handleFrame turns the navigation pulses into focus moves, settings steps and biome switches, and
 * lets a key action replace the click. It then dispatches exactly one pending action.
 * dispatchAction filters the action by the current screen, then changes a setting, starts or
 * watches a battle, or calls showScreen, which does the entry work before switching the visible
 * element. A false result anywhere travels back up and becomes exit code 1.
 */
#include "app/screen_flow.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "app/battle_stage.h"
#include "app/menu_ui.h"
#include "app/records_content.h"
#include "app/screen_content.h"
#include "app/settings_actions.h"
#include "app/settings_store.h"
#include "app/user_settings.h"
#include "engine/input.h"

namespace brimvale {

namespace {

// One clickable element and the action its click records; the ids point at string literals, so the
// tables can be constexpr.
struct Binding {
    std::string_view id;
    Action action;
};

// In the order they are registered at start-up.
constexpr std::array<Binding, 32> kBindings = {{
    {"play", Action::PlayOrRestart},
    {"map-random", Action::RandomMap},
    {"map-back", Action::Back},
    {"loading-back", Action::Back},
    {"loading-retry", Action::Retry},
    {"open-settings", Action::OpenSettings},
    {"exit", Action::Exit},
    {"settings-back", Action::Back},
    {"resume", Action::Resume},
    {"pause-settings", Action::OpenSettings},
    {"restart", Action::PlayOrRestart},
    {"main-menu-action", Action::MainMenu},
    {"result-ok", Action::ResultOk},
    {"pause-confirm-cancel", Action::ConfirmCancel},
    {"pause-confirm-accept", Action::ConfirmAccept},
    {"victory-restart", Action::PlayOrRestart},
    {"victory-main-menu", Action::MainMenu},
    {"defeat-restart", Action::PlayOrRestart},
    {"defeat-main-menu", Action::MainMenu},
    {"language-row", Action::Language},
    {"master-row", Action::MasterVolume},
    {"master-less", Action::MasterVolumeDown},
    {"master-more", Action::MasterVolume},
    {"music-row", Action::MusicVolume},
    {"music-less", Action::MusicVolumeDown},
    {"music-more", Action::MusicVolume},
    {"sfx-row", Action::SfxVolume},
    {"sfx-less", Action::SfxVolumeDown},
    {"sfx-more", Action::SfxVolume},
    {"fullscreen-row", Action::Fullscreen},
    {"vsync-row", Action::VSync},
    {"pixel-art-row", Action::PixelArt},
}};

// Bound after the map cards and biome tabs, which came first: watching the battle just shown, then the daily
// battle and the records.
constexpr std::array<Binding, 6> kLaterBindings = {{
    {"victory-watch-replay", Action::WatchReplay},
    {"defeat-watch-replay", Action::WatchReplay},
    {"map-daily", Action::DailyBattle},
    {"map-records", Action::OpenRecords},
    {"records-watch", Action::WatchRecord},
    {"records-back", Action::Back},
}};

// The settings row a volume click belongs to; empty for every other action.
std::string_view volumeRow(Action action) {
    switch (action) {
    case Action::MasterVolume:
    case Action::MasterVolumeDown: return "master-row";
    case Action::MusicVolume:
    case Action::MusicVolumeDown: return "music-row";
    case Action::SfxVolume:
    case Action::SfxVolumeDown: return "sfx-row";
    // An empty view is how focusRowOf knows the click was not a volume button and leaves the focus
    // alone.
    default: return {};
    }
}

// What left and right do on the focused settings row.
Action rowAction(const std::string& focused) {
    // Only the row ids are listed, not the less and more buttons, so left and right on a focused
    // button do nothing; each volume row maps to the raising action and the sign of the direction
    // decides which way it goes.
    constexpr std::array<Binding, 7> kRows = {{
        {"language-row", Action::Language},
        {"master-row", Action::MasterVolume},
        {"music-row", Action::MusicVolume},
        {"sfx-row", Action::SfxVolume},
        {"fullscreen-row", Action::Fullscreen},
        {"vsync-row", Action::VSync},
        {"pixel-art-row", Action::PixelArt},
    }};
    for (const Binding& row : kRows) {
        if (row.id == focused) {
            return row.action;
        }
    }
    // None for every other focus, which adjustSettingsRow then skips.
    return Action::None;
}

// Used only for screens that are neither the result screens nor the pause menus, so a settings
// screen opened from the main menu, map selection and the records screen all get the menu music.
MusicKind musicFor(Screen screen) {
    switch (screen) {
    case Screen::Playing: return MusicKind::Battle;
    case Screen::Victory: return MusicKind::Victory;
    case Screen::Defeat: return MusicKind::Defeat;
    default: return MusicKind::Menu;
    }
}

}  // namespace

// Only references are stored, so every object passed in must outlive the flow.
ScreenFlow::ScreenFlow(MenuUi& menuUi, BattleStage& battleStage, FlowHost& flowHost, const engine::Input& frameInput,
                       SettingsStore& settingsStore, UserSettings& userSettings)
    : ui(menuUi), battle(battleStage), host(flowHost), input(frameInput), store(settingsStore),
      settings(userSettings) {}

// Also forgets the daily day, the biome shown and any pending action or confirmation; the records
// and the document are left as they are.
void ScreenFlow::reset(Screen start) {
    frontend = FrontendState{};
    frontend.screen = start;
}

// The click lambdas capture this, so the flow must stay alive as long as the document may call
// them; a failure returns at once and leaves the earlier bindings in place.
bool ScreenFlow::bindElements() {
    for (const Binding& binding : kBindings) {
        if (!ui.bindClick(binding.id, [this, action = binding.action] { click(action); })) {
            return false;
        }
    }
    for (std::int32_t card = 0; card < kMapCount; ++card) {
        // Map cards skip click(): the card is stored first, and the battle starts only if
        // ChooseMap is dispatched while on MapSelect.
        const bool bound = ui.bindClick(mapCardId(card), [this, card] {
            frontend.selectedMapCard = card;
            frontend.pendingAction = Action::ChooseMap;
        });
        if (!bound) {
            return false;
        }
    }
    for (std::int32_t biome = 0; biome < kBiomeCount; ++biome) {
        // Only the requested biome is stored here; biomeShown changes when ChooseBiome is
        // dispatched.
        const bool bound = ui.bindClick(biomeTabId(biome), [this, biome] {
            frontend.biomeRequested = biome;
            frontend.pendingAction = Action::ChooseBiome;
        });
        if (!bound) {
            return false;
        }
    }
    for (const Binding& binding : kLaterBindings) {
        if (!ui.bindClick(binding.id, [this, action = binding.action] { click(action); })) {
            return false;
        }
    }
    for (std::int32_t map = 0; map < kMapCount; ++map) {
        // The details are shown at once rather than at dispatch, so the WatchRecord dispatched
        // this frame sees recordsMap as the clicked row.
        const bool bound = ui.bindClick("records-map-" + std::to_string(map), [this, map] {
            showRecordDetails(map);
            frontend.pendingAction = Action::WatchRecord;
        });
        if (!bound) {
            return false;
        }
    }
    return true;
}

void ScreenFlow::click(Action action) {
    // Outside the settings screen, a volume action never moves the focus.
    if (frontend.screen == Screen::Settings) {
        focusRowOf(action);
    }
    frontend.pendingAction = action;
}

// A click on a volume's less or more button takes the keyboard focus to the volume's row, so left and right
// go on adjusting what was just clicked.
void ScreenFlow::focusRowOf(Action action) {
    const std::string_view row = volumeRow(action);
    if (row.empty()) {
        return;
    }
    // Steps the focus forward until the row is focused, or until it comes back round to where it
    // started when the row is never reached.
    const std::string start = ui.focusedId();
    while (ui.focusedId() != row) {
        ui.moveFocus(+1);
        if (ui.focusedId() == start) {
            break;
        }
    }
}

bool ScreenFlow::showScreen(Screen next) {
    // Every switch drops pointer and touch state first; the gameplay touch layout is on only for
    // Playing.
    host.cancelPointerInput();
    host.resetTouchControls();
    host.setGameplayTouchMode(next == Screen::Playing);
    frontend.screen = next;

    if (next == Screen::MapSelect) {
        if (!refreshMapSelection(ui, frontend.biomeShown, true)) {
            return false;
        }
        // The records are read afresh on each visit, so the map bests and the daily item reflect
        // battles just played.
        records = host.readRecords();
        const CalendarDate day = host.today();
        refreshMapBests(ui, records);
        refreshDailyItem(ui, day, dailyBattle(day), records.daily);
    }
    if (next == Screen::Records) {
        records = host.readRecords();
        refreshRecordsScreen(ui, records);
        // Forgetting the shown map makes the showRecordDetails call at the end redraw even when
        // the focused row is the one shown last time.
        frontend.recordsMap = -1;
    }
    // Settings reached from Pause lose the menu background, and the paused battle stays audible in
    // its paused state behind them.
    const bool settingsFromPause = next == Screen::Settings && frontend.settingsOrigin == Screen::Pause;
    if (next == Screen::Settings && !ui.setClass("settings", "menu-background", !settingsFromPause)) {
        return false;
    }

    if (next == Screen::Aftermath || next == Screen::ResultPrompt) {
        battle.setSoundState(BattleSoundState::Silent);
        // Armed only if confirm is not held at entry; otherwise handleFrame arms the prompt on the
        // first frame with no confirm input.
        frontend.resultOkArmed = next == Screen::ResultPrompt && !input.confirmHeld();
        ui.setText("result-prompt-title", resultPromptTitle(frontend.outcome));
    } else if (next == Screen::Pause || next == Screen::PauseConfirm || settingsFromPause) {
        // The pause menus never call playMusic; the battle music goes on under them.
        battle.setSoundState(BattleSoundState::Paused);
        host.resumeMusic();
        if (next == Screen::PauseConfirm) {
            frontend.confirmArmed = !input.confirmHeld();
            ui.setText("pause-confirm-title", pauseConfirmTitle(frontend.pendingConfirm == Action::PlayOrRestart));
        }
    } else {
        battle.setSoundState(next == Screen::Playing ? BattleSoundState::Active : BattleSoundState::Silent);
        // Restart is false, so a screen whose music is already playing keeps it; the battle
        // starters have already restarted the battle music.
        if (!host.playMusic(musicFor(next), false)) {
            return false;
        }
    }

    if (next == Screen::Victory || next == Screen::Defeat) {
        const bool won = next == Screen::Victory;
        ui.setText(won ? "victory-stats" : "defeat-stats", statisticsText(battle.statistics()));
        const RecordNews news = host.lastBattleNews();
        ui.setText(won ? "victory-record" : "defeat-record", newRecordText(news.record, news.map));
    }
    // The texts are set before the switch, so the screen appears with them already filled in.
    if (!ui.setVisibleScreen(screenElementId(next))) {
        return false;
    }
    if (next == Screen::Records) {
        // Runs after the switch so that the focused id belongs to the records screen.
        showRecordDetails(recordsRowMap(ui.focusedId()));
    }
    return true;
}

void ScreenFlow::followRecordsFocus() {
    if (frontend.screen == Screen::Records) {
        showRecordDetails(recordsRowMap(ui.focusedId()));
    }
}

// The records screen shows the map of the focused row in full; the watch button stays with the map last shown.
void ScreenFlow::showRecordDetails(std::int32_t map) {
    if (map < 0 || map == frontend.recordsMap) {
        return;
    }
    frontend.recordsMap = map;
    refreshRecordDetails(ui, records, map);
}

bool ScreenFlow::startDailyOn(const CalendarDate& day) {
    // The day is kept so that a restart or a confirmed restart plays the same daily battle again.
    host.startDailyBattle(day);
    frontend.daily = day;
    if (!host.playMusic(MusicKind::Battle, true)) {
        return false;
    }
    return showScreen(Screen::Playing);
}

// A map without a record, or a replay that cannot be played (logged), leaves the records screen as it is.
bool ScreenFlow::watchRecordOf(std::int32_t map) {
    // Covers the -1 left by showScreen when no map row has been shown; true because this is not
    // fatal.
    if (map < 0 || map >= kMapCount) {
        return true;
    }
    const std::string file = recordReplay(records.maps[static_cast<std::size_t>(map)]);
    if (file.empty() || !host.watchReplay(file)) {
        return true;
    }
    // Cleared so that a later restart plays the watched map's battle, not a daily one.
    frontend.daily.reset();
    return showWatchedBattle();
}

// A battle being watched plays in the Playing screen with the battle music, as a battle played.
bool ScreenFlow::showWatchedBattle() {
    // Short-circuits: when the music fails, the screen is not switched.
    return host.playMusic(MusicKind::Battle, true) && showScreen(Screen::Playing);
}

bool ScreenFlow::startBattleOn(std::int32_t mapChoice) {
    // A mapChoice of -1 comes from RandomMap.
    frontend.daily.reset();
    battle.startBattle(mapChoice);
    if (!host.playMusic(MusicKind::Battle, true)) {
        return false;
    }
    return showScreen(Screen::Playing);
}

// The direction matters only for the language and the raising actions; the down buttons always
// lower by one step, and the toggles ignore it.
bool ScreenFlow::changeSetting(Action action, std::int32_t direction) {
    switch (action) {
    case Action::Language: cycleLanguage(store, direction); break;
    case Action::MasterVolume: raiseVolume(store, VolumeChannel::Master, direction); break;
    case Action::MusicVolume: raiseVolume(store, VolumeChannel::Music, direction); break;
    case Action::SfxVolume: raiseVolume(store, VolumeChannel::Effects, direction); break;
    case Action::MasterVolumeDown: lowerVolume(store, VolumeChannel::Master); break;
    case Action::MusicVolumeDown: lowerVolume(store, VolumeChannel::Music); break;
    case Action::SfxVolumeDown: lowerVolume(store, VolumeChannel::Effects); break;
    case Action::Fullscreen: toggleFullscreen(store); break;
    case Action::VSync: toggleVSync(store); break;
    case Action::PixelArt: togglePixelArt(settings); break;
    // Non-setting actions return without calling applySettings.
    default: return true;
    }
    host.applySettings();
    return true;
}

bool ScreenFlow::dispatchAction(Action action, std::int32_t direction) {
    const Screen s = frontend.screen;
    // The screen filters run before the switch: Aftermath ignores everything, the result prompt
    // takes only ResultOk, and the confirmation takes only its two answers.
    if (s == Screen::Aftermath) {
        return true;
    }
    if (s == Screen::ResultPrompt && action != Action::ResultOk) {
        return true;
    }
    if (s == Screen::PauseConfirm && action != Action::ConfirmAccept && action != Action::ConfirmCancel) {
        return true;
    }

    switch (action) {
    case Action::PlayOrRestart:
        // The same action is Play on the main menu, a restart that asks first from Pause, and a
        // direct restart from the result screens.
        if (s == Screen::MainMenu) {
            return showScreen(Screen::MapSelect);
        }
        if (s == Screen::Pause) {
            frontend.pendingConfirm = Action::PlayOrRestart;
            return showScreen(Screen::PauseConfirm);
        }
        return frontend.daily ? startDailyOn(*frontend.daily) : startBattleOn(battle.currentMapChoice());
    case Action::ChooseMap:
        // True off MapSelect, so a stale card click is ignored rather than treated as fatal.
        return s != Screen::MapSelect || startBattleOn(frontend.selectedMapCard);
    case Action::RandomMap:
        return s != Screen::MapSelect || startBattleOn(-1);
    case Action::ChooseBiome:
        if (s != Screen::MapSelect) {
            return true;
        }
        frontend.biomeShown = frontend.biomeRequested;
        return refreshMapSelection(ui, frontend.biomeShown, true);
    case Action::OpenSettings:
        // Every screen except Pause counts as the main menu, so Back from settings returns there.
        frontend.settingsOrigin = s == Screen::Pause ? Screen::Pause : Screen::MainMenu;
        return showScreen(Screen::Settings);
    case Action::Back:
        if (s == Screen::Records) {
            return showScreen(Screen::MapSelect);
        }
        // Map selection goes back to the main menu; every other screen goes to settingsOrigin.
        return showScreen(s == Screen::MapSelect ? Screen::MainMenu : frontend.settingsOrigin);
    case Action::DailyBattle:
        return s != Screen::MapSelect || startDailyOn(host.today());
    case Action::OpenRecords:
        return s != Screen::MapSelect || showScreen(Screen::Records);
    case Action::WatchRecord:
        // Uses the map last shown in full, set by a row click or by following the focus.
        return s != Screen::Records || watchRecordOf(frontend.recordsMap);
    case Action::Resume:
        return showScreen(Screen::Playing);
    case Action::MainMenu:
        if (s == Screen::Pause) {
            frontend.pendingConfirm = Action::MainMenu;
            return showScreen(Screen::PauseConfirm);
        }
        return showScreen(Screen::MainMenu);
    case Action::Pause:
        return showScreen(Screen::Pause);
    case Action::ResultOk:
        if (s != Screen::ResultPrompt || !frontend.resultOkArmed) {
            return true;
        }
        // Outcome 1 is a victory; any other value, such as the default 2, shows Defeat.
        return showScreen(frontend.outcome == 1 ? Screen::Victory : Screen::Defeat);
    case Action::ConfirmAccept: {
        if (s != Screen::PauseConfirm || !frontend.confirmArmed) {
            return true;
        }
        // Taken and cleared in one step, so the confirmation cannot repeat a stale question on its
        // next visit.
        const Action confirmed = std::exchange(frontend.pendingConfirm, Action::None);
        if (confirmed == Action::PlayOrRestart) {
            return frontend.daily ? startDailyOn(*frontend.daily) : startBattleOn(battle.currentMapChoice());
        }
        return showScreen(Screen::MainMenu);
    }
    case Action::ConfirmCancel:
        if (s != Screen::PauseConfirm) {
            return true;
        }
        frontend.pendingConfirm = Action::None;
        return showScreen(Screen::Pause);
    case Action::Language:
    case Action::MasterVolume:
    case Action::MusicVolume:
    case Action::SfxVolume:
    case Action::MasterVolumeDown:
    case Action::MusicVolumeDown:
    case Action::SfxVolumeDown:
    case Action::Fullscreen:
    case Action::VSync:
    case Action::PixelArt:
        return changeSetting(action, direction);
    case Action::WatchReplay:
        // Ignored off the result screens; when there is no battle to watch, the result screen
        // stays and the game goes on.
        return (s != Screen::Victory && s != Screen::Defeat) || !host.watchLastBattle() || showWatchedBattle();
    case Action::None:
    // Exit is handled in handleFrame before dispatch, so here it does nothing, like None and
    // Retry.
    case Action::Exit:
    case Action::Retry:
        break;
    }
    return true;
}

void ScreenFlow::adjustSettingsRow(std::int32_t direction) {
    const Action action = rowAction(ui.focusedId());
    if (action != Action::None) {
        // Left and right never end the game, whatever the row does.
        dispatchAction(action, direction);
    }
}

Action ScreenFlow::keyAction(const FlowSignals& signals) const {
    const engine::NavigationPulses& pulses = input.pulses();
    switch (frontend.screen) {
    // Pause is triggered by back, escape, start, the touch pause button, a lost gamepad or the
    // move to the background.
    case Screen::Playing:
        if (pulses.back || pulses.escape || input.startPressed() || signals.touchPause || signals.gamepadLost ||
            signals.enteredBackground) {
            return Action::Pause;
        }
        break;
    case Screen::Pause:
        // The back and start buttons that paused the game also resume it.
        if (pulses.back || input.startPressed()) {
            return Action::Resume;
        }
        break;
    case Screen::Settings:
    case Screen::MapSelect:
    case Screen::Records:
        if (pulses.back) {
            return Action::Back;
        }
        break;
    case Screen::PauseConfirm:
        if (pulses.back) {
            return Action::ConfirmCancel;
        }
        break;
    case Screen::Victory:
    case Screen::Defeat:
        if (pulses.back) {
            return Action::MainMenu;
        }
        break;
    default:
        break;
    }
    return Action::None;
}

std::optional<int> ScreenFlow::handleFrame(const FlowSignals& signals) {
    const engine::NavigationPulses& pulses = input.pulses();
    // Quiet means confirm is neither held nor pulsed this frame.
    const bool confirmQuiet = !input.confirmHeld() && !pulses.confirm;

    // The gates open only in a frame without any confirm input, so the confirm that led to a prompt cannot
    // also answer it.
    if (frontend.screen == Screen::ResultPrompt && confirmQuiet && frontend.pendingAction != Action::ResultOk) {
        frontend.resultOkArmed = true;
    }
    if (frontend.screen == Screen::PauseConfirm && confirmQuiet && frontend.pendingAction != Action::ConfirmAccept) {
        frontend.confirmArmed = true;
    }

    // There is no menu navigation while a battle is played or during Aftermath.
    if (frontend.screen != Screen::Playing && frontend.screen != Screen::Aftermath) {
        if (pulses.up) {
            ui.moveFocus(-1);
        }
        if (pulses.down) {
            ui.moveFocus(+1);
        }
        // A gated confirm is swallowed; the prompt opens only on a later quiet frame.
        const bool gated = (frontend.screen == Screen::ResultPrompt && !frontend.resultOkArmed) ||
                           (frontend.screen == Screen::PauseConfirm && !frontend.confirmArmed);
        if (pulses.confirm && !gated) {
            ui.activateFocused();
        }
    }

    if (frontend.screen == Screen::Settings) {
        if (pulses.left) {
            adjustSettingsRow(-1);
        }
        if (pulses.right) {
            adjustSettingsRow(+1);
        }
    }

    // The confirmation's two answers sit side by side, "No" on the left: left and right step between them as
    // up and down do, but a row does not wrap around.
    if (frontend.screen == Screen::PauseConfirm) {
        // Example: with accept focused, left moves the focus back to cancel; left on cancel does
        // nothing, so the pair does not wrap.
        if (pulses.left && ui.focusedId() == "pause-confirm-accept") {
            ui.moveFocus(-1);
        }
        if (pulses.right && ui.focusedId() == "pause-confirm-cancel") {
            ui.moveFocus(+1);
        }
    }

    if (frontend.screen == Screen::MapSelect && (pulses.left || pulses.right)) {
        // Stepping by kBiomeCount - 1 instead of -1 keeps the modulo non-negative: with 4 biomes
        // and biome 0 shown, left gives (0 + 3) % 4 = 3.
        const std::int32_t step = pulses.left ? kBiomeCount - 1 : 1;
        frontend.biomeRequested = (frontend.biomeShown + step) % kBiomeCount;
        if (!dispatchAction(Action::ChooseBiome, pulses.left ? -1 : +1)) {
            return 1;
        }
    }

    // Runs every frame, so moving the focus up or down the records rows updates the details
    // without a click.
    followRecordsFocus();

    // A key action replaces an action clicked in the same frame.
    if (const Action key = keyAction(signals); key != Action::None) {
        frontend.pendingAction = key;
    }

    // Only one action is dispatched per frame, and taking it clears it for the next frame.
    const Action action = std::exchange(frontend.pendingAction, Action::None);
    if (action == Action::Exit) {
        return 0;
    }
    // Clicks dispatch with +1, so a click on a settings row steps it forward.
    if (!dispatchAction(action, +1)) {
        return 1;
    }
    return std::nullopt;
}

bool ScreenFlow::enterAftermath(std::int32_t outcome) {
    frontend.outcome = outcome;
    // Drops any click still pending from the frame that decided the battle.
    frontend.pendingAction = Action::None;
    host.startMusicFade();
    return showScreen(Screen::Aftermath);
}

}  // namespace brimvale

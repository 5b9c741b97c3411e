#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/launch_options.h"
#include "app/screen.h"
#include "app/screen_flow.h"
#include "app/settings_store.h"
#include "app/user_settings.h"
#include "engine/localization.h"
#include "engine/platform.h"
#include "engine/touch_controls.h"

namespace kit {
class FrontendUi;
}

namespace brimvale {

struct BattleView;
class BattleRunner;
class GameReplays;
class KitMenuUi;
struct Replay;
struct WatchedReplay;
class MusicPolicy;
class ViewStage;
struct SelfTestGame;

// The whole game between start-up and shut-down. The members are the long-lived objects in creation order,
// so destruction runs in reverse, however the task ends. It is also the host of the screen flow: the music,
// the pointers and the settings the menus reach.
class FrameLoop : private FlowHost {
public:
    // The assets are looked up in `assetDirectory` beside the executable.
    explicit FrameLoop(LaunchOptions options, std::string assetDirectory = "assets");
    ~FrameLoop() override;
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Every start-up step; an exit code when one failed (its component has logged why).
    std::optional<int> startUp();
    // One frame from the event pump to the present; an exit code when the game ends.
    std::optional<int> frame();

    // The screen flow's switch, with its entry work; false is fatal.
    bool showScreen(Screen screen);
    void startBattle(std::int32_t mapChoice, std::optional<std::uint32_t> seed = std::nullopt);
    // The battle of a replay, reset as it was; from now on its recorded steps play it instead of the player.
    void watchReplay(Replay replay);
    // The same with a recording kept elsewhere: its steps are shared, not copied.
    void watchReplay(std::shared_ptr<const Replay> replay);
    // The recording being watched, or the one watched last (kept for watching again); null when none.
    const std::shared_ptr<const Replay>& lastWatchedReplay() const { return shownReplay; }
    bool watchingReplay() const { return watching != nullptr; }
    void applyCurrentSettings();

    Screen currentScreen() const;
    // Valid once start-up has created them.
    const BattleView& battleView() const { return *view; }
    BattleView& battleView() { return *view; }
    BattleRunner& battleRunner() { return *runner; }
    ScreenFlow& screenFlow() { return *flow; }
    kit::FrontendUi& frontendUi() { return *frontend; }
    engine::Platform& gamePlatform() { return *platform; }
    const engine::Localization& gameLocalization() const { return *localization; }
    // The map the current battle uses (0 to 19), so a restart replays it with a new seed; -1 before the first.
    std::int32_t currentMapChoice() const;
    // The running game as the self-test drives it; valid once start-up has succeeded.
    SelfTestGame selfTestGame();

private:
    // FlowHost
    bool playMusic(MusicKind kind, bool restart) override;
    void resumeMusic() override;
    void startMusicFade() override;
    void cancelPointerInput() override;
    void setGameplayTouchMode(bool on) override;
    void resetTouchControls() override;
    void applySettings() override { applyCurrentSettings(); }
    RecordsTable readRecords() override;
    CalendarDate today() const override;
    void startDailyBattle(const CalendarDate& day) override;
    bool watchReplay(const std::string& file) override;
    RecordNews lastBattleNews() override;
    bool watchLastBattle() override;

    // The frame's steps, in their order.
    void readTouchControls();
    void noticeGamepadLoss();
    void syncDisplay();
    void followLocale();
    std::optional<int> stepBattle(Screen frameScreen);
    // A battle that left the screens that step it has ended: its replay is kept.
    void noticeBattleEnd();
    // --replay: reads and checks the file, then watches it; false after logging why it cannot be watched.
    bool watchReplayFile(const std::string& path);
    void drawFrame();
    // Everything that shows the settings or the language: menu texts, the battle's language and sprites.
    void refreshTexts();

    LaunchOptions options;
    std::string assetDirectory;
    std::unique_ptr<engine::Platform> platform;
    engine::PlatformConfig platformConfig;
    std::filesystem::path settingsPath;
    UserSettings userSettings;
    std::unique_ptr<SettingsStore> settingsStore;
    engine::Localization::LocaleProvider localeProvider;
    std::unique_ptr<engine::Localization> localization;
    std::unique_ptr<BattleView> view;
    std::unique_ptr<GameReplays> replays;
    std::unique_ptr<BattleRunner> runner;  // the only thing that steps the battle; records what the player plays
    std::unique_ptr<WatchedReplay> watching;  // while a replay, not the player, drives the battle
    std::shared_ptr<const Replay> shownReplay;  // the replay watched last, until the player plays again
    std::unique_ptr<ViewStage> stage;  // with the map choice of the current battle
    std::unique_ptr<MusicPolicy> music;
    std::unique_ptr<kit::FrontendUi> frontend;
    std::unique_ptr<KitMenuUi> menuUi;
    std::unique_ptr<ScreenFlow> flow;
    engine::TouchControls touchControls;
    bool touchInterface = false;

    float rawDelta = 0.0f;  // at most 0.1 s; the battle runner plays it as whole steps
    engine::TouchCommand touchCommand;
    engine::DisplayState displayState;
    std::vector<std::int32_t> previousGamepadSlots;
    bool gamepadLost = false;
};

}  // namespace brimvale

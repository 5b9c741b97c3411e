/*
 * Drives the whole game loop on SDL's dummy drivers, with the preference folder redirected into a
 * temporary folder. startUp returns nullopt on success and 1 on failure. frame returns nullopt
 * while the game goes on and an exit code once it ends. The tests cover the launch modes, how
 * frames step the battle, menu and gamepad input, the settings file, and failures caused by broken
 * assets. mirrorAssets builds asset folders that link to the game's files except for the ones a
 * test replaces.
 */
#include "app/frame_loop.h"

#include "battle/replay/replay_format.h"
#include "battle/sim/battle_queries.h"
#include "battle/view/battle_view.h"
#include "app/user_settings.h"
#include "engine/virtual_gamepad.h"
#include "kit/frontend_ui.h"
#include "tests/app/game_assets.h"
#include "tests/app/temporary_folder.h"
#include "tests/engine/log_capture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

using brimvale::FrameLoop;
using brimvale::Screen;

const std::filesystem::path kSourceAssets = std::filesystem::path(BRIMVALE_SOURCE_DIR) / "assets";

// Reads the whole file as bytes; a missing file gives an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// An asset folder that is the game's, entry by entry through links, except the files `change` writes into
// its own copies: the folder `changed` (relative to the assets) is a real folder whose entries are links
// too, so a test may replace or delete any of them.
void mirrorAssets(const std::filesystem::path& folder, const std::filesystem::path& changed,
                  const std::function<void(const std::filesystem::path&)>& change) {
    // std::function lets the lambda call itself while it recurses down the changed path.
    const std::function<void(const std::filesystem::path&, const std::filesystem::path&, std::filesystem::path)>
        mirror = [&](const std::filesystem::path& from, const std::filesystem::path& to, std::filesystem::path rest) {
            std::filesystem::create_directories(to);
            // Only the entry named by the first component of the remaining path is made a real
            // folder; every other entry becomes a link.
            const std::filesystem::path next = rest.empty() ? std::filesystem::path() : *rest.begin();
            for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(from)) {
                const std::filesystem::path name = entry.path().filename();
                if (!next.empty() && name == next) {
                    // lexically_relative drops the first component: "localization" relative to
                    // itself gives ".". That matches no file name, so every entry inside gets
                    // linked.
                    mirror(entry.path(), to / name, rest.lexically_relative(next));
                } else {
                    std::filesystem::create_symlink(entry.path(), to / name);
                }
            }
        };
    // "." makes the asset root itself the real folder that the change edits.
    mirror(kGameAssets, folder, changed == "." ? std::filesystem::path() : changed);
    change(folder / changed);
}

// The queued quit is handled by the next frame.
void sendQuitRequest() {
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// The whole game on SDL's dummy drivers, with the preference folder in a fresh folder.
class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest() : home("frame-loop-home") {}

    // The dummy drivers need no display or audio device. XDG_DATA_HOME moves SDL's preference path
    // into the temporary folder. The joystick hint lets pad events arrive even though the dummy
    // window never has focus.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    }

    std::filesystem::path settingsFile() const { return home.path() / "Quillmoor" / "Brimvale" / "settings.ini"; }

    // True when any captured log line starts with the prefix.
    bool logged(const std::string& prefix) const {
        return std::any_of(log.lines.begin(), log.lines.end(),
                           [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }

    LogCapture log;
    TemporaryFolder home;
};

// With play set, start-up goes straight into a battle instead of the main menu.
brimvale::LaunchOptions playOptions(bool play) {
    brimvale::LaunchOptions options;
    options.play = play;
    return options;
}

TEST_F(FrameLoopTest, PlayStepsTheBattleFromTheFirstFrame) {
    FrameLoop game(playOptions(true), besideTheTests(kGameAssets));
    // On failure the last log line shows why.
    ASSERT_EQ(game.startUp(), std::nullopt) << (log.lines.empty() ? "" : log.lines.back());
    EXPECT_EQ(game.currentScreen(), Screen::Playing);
    const std::int32_t map = game.currentMapChoice();
    EXPECT_GE(map, 0);
    EXPECT_LT(map, 20);

    // The start-up was a long first frame: at most 0.1 s of it is played, in steps of 1/60 s.
    ASSERT_EQ(game.frame(), std::nullopt);
    const double first = game.battleView().battle().elapsed;
    EXPECT_GT(first, 0.0);
    EXPECT_LE(first, 0.1 + 1e-6);
    // Elapsed time must be a whole number of steps; the 0.1 s cap at 1/60 s gives 6.
    const double steps = first / static_cast<double>(brimvale::kBattleStepSeconds);
    EXPECT_NEAR(steps, std::round(steps), 1e-3);
    // A fast frame may hold no whole step; the battle goes on within a few.
    for (int frame = 0; frame < 20 && game.battleView().battle().elapsed == first; ++frame) {
        ASSERT_EQ(game.frame(), std::nullopt);
    }
    EXPECT_GT(game.battleView().battle().elapsed, first);
}

TEST_F(FrameLoopTest, DailyStartsTheBattleOfThatDay) {
    brimvale::LaunchOptions options;
    options.daily = true;
    options.dailyDate = brimvale::CalendarDate{2026, 12, 13};
    FrameLoop game(options, besideTheTests(kGameAssets));
    ASSERT_EQ(game.startUp(), std::nullopt) << (log.lines.empty() ? "" : log.lines.back());
    EXPECT_EQ(game.currentScreen(), Screen::Playing);
    // The date fixes both seed and map, and the game must use both.
    const brimvale::DailyBattle daily = brimvale::dailyBattle(*options.dailyDate);
    EXPECT_EQ(game.battleView().battle().seed, daily.seed);
    EXPECT_EQ(brimvale::mapIndex(game.battleView().battle()), daily.mapChoice);
    ASSERT_EQ(game.frame(), std::nullopt);
    EXPECT_GT(game.battleView().battle().elapsed, 0.0);
}

// A watched replay is held once: the watch and the copy kept for watching again share its steps, and watching
// it again plays that same copy.
TEST_F(FrameLoopTest, AWatchedReplayIsHeldOnce) {
    brimvale::LaunchOptions options;
    options.replayPath = std::string(BRIMVALE_SOURCE_DIR) + "/tests/replay/corpus/idle-defeat.brimreplay";
    FrameLoop game(options, besideTheTests(kGameAssets));
    ASSERT_EQ(game.startUp(), std::nullopt) << (log.lines.empty() ? "" : log.lines.back());
    ASSERT_TRUE(game.watchingReplay());
    const std::shared_ptr<const brimvale::Replay> watched = game.lastWatchedReplay();
    ASSERT_NE(watched, nullptr);
    EXPECT_EQ(watched.use_count(), 3);  // the watch, the copy kept for watching again, and this test
    ASSERT_EQ(game.frame(), std::nullopt);
    // Watching the same pointer again shares it, so the count stays 3.
    game.watchReplay(watched);
    EXPECT_EQ(game.lastWatchedReplay().get(), watched.get());
    EXPECT_EQ(watched.use_count(), 3);
}

TEST_F(FrameLoopTest, MainMenuKeepsTheFirstBattleFrozenBehindIt) {
    FrameLoop game(playOptions(false), besideTheTests(kGameAssets));
    ASSERT_EQ(game.startUp(), std::nullopt) << (log.lines.empty() ? "" : log.lines.back());
    EXPECT_EQ(game.currentScreen(), Screen::MainMenu);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(game.frame(), std::nullopt);
    }
    // Behind a menu the battle never steps.
    EXPECT_EQ(game.battleView().battle().elapsed, 0.0);
}

TEST_F(FrameLoopTest, StartUpShowsTheMainMenuOverTheBattle) {
    FrameLoop game(playOptions(false), besideTheTests(kGameAssets));
    ASSERT_EQ(game.startUp(), std::nullopt) << (log.lines.empty() ? "" : log.lines.back());
    ASSERT_EQ(game.frame(), std::nullopt);
    EXPECT_EQ(game.currentScreen(), Screen::MainMenu);
    EXPECT_TRUE(game.frontendUi().elementVisible("main-menu"));
    EXPECT_FALSE(game.frontendUi().elementVisible("pause"));
    // Focus starts on the first focusable element of the main menu.
    EXPECT_EQ(game.frontendUi().focusedId(), "play");
}

TEST_F(FrameLoopTest, PlayShowsNoMenu) {
    FrameLoop game(playOptions(true), besideTheTests(kGameAssets));
    ASSERT_EQ(game.startUp(), std::nullopt);
    ASSERT_EQ(game.frame(), std::nullopt);
    EXPECT_EQ(game.currentScreen(), Screen::Playing);
    EXPECT_FALSE(game.frontendUi().elementVisible("main-menu"));
}

TEST_F(FrameLoopTest, AMenuClickIsDispatchedByTheNextFrame) {
    FrameLoop game(playOptions(false), besideTheTests(kGameAssets));
    ASSERT_EQ(game.startUp(), std::nullopt);
    // Activation is only queued: the screen changes in the next frame.
    ASSERT_TRUE(game.frontendUi().activate("play"));
    ASSERT_EQ(game.frame(), std::nullopt);
    EXPECT_EQ(game.currentScreen(), Screen::MapSelect);
    // The card index is the map index.
    ASSERT_TRUE(game.frontendUi().activate("map-card-6"));
    ASSERT_EQ(game.frame(), std::nullopt);
    EXPECT_EQ(game.currentScreen(), Screen::Playing);
    EXPECT_EQ(game.currentMapChoice(), 6);
    EXPECT_EQ(brimvale::mapIndex(game.battleView().battle()), 6);
}

TEST_F(FrameLoopTest, AGamepadUnpluggedWhilePlayingPausesInThatFrame) {
    FrameLoop game(playOptions(true), besideTheTests(kGameAssets));
    ASSERT_EQ(game.startUp(), std::nullopt);
    engine::VirtualGamepad pad;
    ASSERT_TRUE(pad.attach("Test Pad")) << SDL_GetError();
    // Two frames let the game register the connected pad before it is unplugged.
    ASSERT_EQ(game.frame(), std::nullopt);
    ASSERT_EQ(game.frame(), std::nullopt);
    ASSERT_EQ(game.currentScreen(), Screen::Playing);
    const double before = game.battleView().battle().elapsed;
    pad.detach();
    ASSERT_EQ(game.frame(), std::nullopt);
    EXPECT_EQ(game.currentScreen(), Screen::Pause);
    // The pause comes before the battle steps in that frame, so elapsed is unchanged.
    EXPECT_EQ(game.battleView().battle().elapsed, before);
}

TEST_F(FrameLoopTest, AGamepadUnpluggedInAMenuChangesNothing) {
    FrameLoop game(playOptions(false), besideTheTests(kGameAssets));
    ASSERT_EQ(game.startUp(), std::nullopt);
    engine::VirtualGamepad pad;
    ASSERT_TRUE(pad.attach("Test Pad")) << SDL_GetError();
    ASSERT_EQ(game.frame(), std::nullopt);
    ASSERT_EQ(game.frame(), std::nullopt);
    pad.detach();
    ASSERT_EQ(game.frame(), std::nullopt);
    EXPECT_EQ(game.currentScreen(), Screen::MainMenu);
    EXPECT_EQ(game.frontendUi().focusedId(), "play");
}

// On the pause confirmation "No" and "Yes" sit in a row: the D-pad's left and right step between them.
TEST_F(FrameLoopTest, TheDPadStepsAlongThePauseConfirmationsRow) {
    FrameLoop game(playOptions(true), besideTheTests(kGameAssets));
    ASSERT_EQ(game.startUp(), std::nullopt);
    engine::VirtualGamepad pad;
    ASSERT_TRUE(pad.attach("Test Pad")) << SDL_GetError();
    ASSERT_EQ(game.frame(), std::nullopt);
    // A large elapsed lets the last check tell a fresh battle from this one.
    game.battleView().battle().elapsed = 100.0;
    // A press and its release each get a frame, so every tap is a separate edge.
    const auto tap = [&](engine::VirtualButton button) {
        pad.setButton(button, true);
        ASSERT_EQ(game.frame(), std::nullopt);
        pad.setButton(button, false);
        ASSERT_EQ(game.frame(), std::nullopt);
    };
    tap(engine::VirtualButton::Start);
    ASSERT_EQ(game.currentScreen(), Screen::Pause);
    // Two steps down go from resume through pause-settings to restart.
    tap(engine::VirtualButton::DPadDown);
    tap(engine::VirtualButton::DPadDown);
    ASSERT_EQ(game.frontendUi().focusedId(), "restart");
    tap(engine::VirtualButton::South);
    ASSERT_EQ(game.currentScreen(), Screen::PauseConfirm);
    // The confirmation opens with focus on cancel.
    EXPECT_EQ(game.frontendUi().focusedId(), "pause-confirm-cancel");
    tap(engine::VirtualButton::DPadRight);
    EXPECT_EQ(game.frontendUi().focusedId(), "pause-confirm-accept");
    tap(engine::VirtualButton::DPadLeft);
    EXPECT_EQ(game.frontendUi().focusedId(), "pause-confirm-cancel");
    tap(engine::VirtualButton::DPadRight);
    EXPECT_EQ(game.currentScreen(), Screen::PauseConfirm);
    tap(engine::VirtualButton::South);
    EXPECT_EQ(game.currentScreen(), Screen::Playing);
    EXPECT_LT(game.battleView().battle().elapsed, 1.0) << "a new battle";
}

TEST_F(FrameLoopTest, ADecidedBattleShowsAftermathAndAQuitThenEndsTheGameWithZero) {
    FrameLoop game(playOptions(true), besideTheTests(kGameAssets));
    ASSERT_EQ(game.startUp(), std::nullopt);
    // Zero health decides the battle on the next frame.
    game.battleView().battle().heroHealth = 0.0f;
    ASSERT_EQ(game.frame(), std::nullopt);
    ASSERT_EQ(game.currentScreen(), Screen::Aftermath);
    ASSERT_EQ(game.frame(), std::nullopt);
    sendQuitRequest();
    // The quit ends with code 0 while the aftermath is still showing, before any result prompt.
    EXPECT_EQ(game.frame(), 0);
    EXPECT_EQ(game.currentScreen(), Screen::Aftermath);
    EXPECT_FALSE(game.frontendUi().elementVisible("result-prompt"));
}

TEST_F(FrameLoopTest, FirstRunWritesTheSettingsFile) {
    FrameLoop game(playOptions(false), besideTheTests(kGameAssets));
    ASSERT_EQ(game.startUp(), std::nullopt);
    // The first run writes every setting with its default.
    EXPECT_EQ(readFile(settingsFile()),
              "language system\nfullscreen 0\nvsync 1\nmaster_volume 100\nmusic_volume 40\nsfx_volume 80\n"
              "pixel_art 0\n");
}

TEST_F(FrameLoopTest, SavedSettingsAreReadAndAppliedAtStartUp) {
    std::filesystem::create_directories(settingsFile().parent_path());
    // One line of key-value pairs, with an out-of-range master volume and an unknown key. Read
    // back, the volume shows 100 and the saved switches hold.
    std::ofstream(settingsFile()) << "fullscreen 1 vsync 0 master_volume 250 level_colors 0 pixel_art 1\n";
    FrameLoop game(playOptions(false), besideTheTests(kGameAssets));
    ASSERT_EQ(game.startUp(), std::nullopt);
    EXPECT_EQ(brimvale::loadUserSettings(settingsFile()), (brimvale::UserSettings{0, 100, 40, 80, true, false, true}));
    // The display sync finds the window as the settings asked for it, so nothing is written again.
    std::filesystem::remove(settingsFile());
    ASSERT_EQ(game.frame(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

TEST_F(FrameLoopTest, AltReturnInAMenuIsSavedByTheNextFrame) {
    FrameLoop game(playOptions(false), besideTheTests(kGameAssets));
    ASSERT_EQ(game.startUp(), std::nullopt);
    ASSERT_EQ(game.frame(), std::nullopt);
    // Each Alt+Return toggles fullscreen, first on and then off, and each change must be saved by
    // that frame.
    for (const bool fullscreen : {true, false}) {
        SDL_Event press;
        SDL_zero(press);
        press.type = SDL_KEYDOWN;
        press.key.state = SDL_PRESSED;
        press.key.keysym.scancode = SDL_SCANCODE_RETURN;
        press.key.keysym.mod = KMOD_LALT;
        ASSERT_EQ(SDL_PushEvent(&press), 1) << SDL_GetError();
        ASSERT_EQ(game.frame(), std::nullopt);
        EXPECT_EQ(brimvale::loadUserSettings(settingsFile()).fullscreen, fullscreen);
        EXPECT_EQ(game.currentScreen(), Screen::MainMenu);
    }
}

TEST_F(FrameLoopTest, SelfTestNeitherReadsNorWritesTheSettingsFile) {
    std::filesystem::create_directories(settingsFile().parent_path());
    std::ofstream(settingsFile()) << "language ru\n";
    brimvale::LaunchOptions options;
    // A smoke test leaves a saved file exactly as it was.
    options.smokeTest = true;
    FrameLoop game(options, besideTheTests(kGameAssets));
    ASSERT_EQ(game.startUp(), std::nullopt);
    EXPECT_EQ(readFile(settingsFile()), "language ru\n");
}

TEST_F(FrameLoopTest, QuitRequestEndsTheGameWithZero) {
    FrameLoop game(playOptions(true), besideTheTests(kGameAssets));
    ASSERT_EQ(game.startUp(), std::nullopt);
    ASSERT_EQ(game.frame(), std::nullopt);
    // SDL turns an interrupt into a quit request once it has installed its handler.
    struct sigaction current {};
    ASSERT_EQ(sigaction(SIGINT, nullptr, &current), 0);
    if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) {
        GTEST_SKIP() << "SDL did not take over SIGINT in this process";
    }
    std::raise(SIGINT);
    EXPECT_EQ(game.frame(), 0);
}

TEST_F(FrameLoopTest, MissingCatalogsFailTheStartUp) {
    TemporaryFolder assets("frame-loop-empty-assets");
    // An asset folder with no catalogs makes start-up return 1.
    FrameLoop game(playOptions(true), besideTheTests(assets.path()));
    EXPECT_EQ(game.startUp(), 1);
}

TEST_F(FrameLoopTest, SavedRussianWithoutAUsableCatalogStartsInEnglish) {
    const struct {
        const char* name;
        const char* content;  // null: the file is gone
        const char* warning;
    } cases[] = {
        {"missing", nullptr, "Brimvale localization: Unable to open localization catalog: "},
        {"garbled", "{ \"schemaVersion\": 1, ", "Brimvale localization: Unable to parse localization catalog: "},
    };
    // Each case gets its own mirror, with the localization folder real so ru.json can be replaced.
    for (const auto& c : cases) {
        TemporaryFolder assets(std::string("frame-loop-russian-") + c.name);
        mirrorAssets(assets.path(), "localization", [&c](const std::filesystem::path& catalogs) {
            // The link is removed first, so the write below creates a new file instead of writing
            // through the link into the game's catalog.
            std::filesystem::remove(catalogs / "ru.json");
            if (c.content != nullptr) {
                std::ofstream(catalogs / "ru.json") << c.content;
            }
        });
        std::filesystem::create_directories(settingsFile().parent_path());
        std::ofstream(settingsFile()) << "language ru\n";
        // Clearing the log keeps the previous case's warning from satisfying this one.
        log.lines.clear();
        FrameLoop game(playOptions(false), besideTheTests(assets.path()));
        ASSERT_EQ(game.startUp(), std::nullopt) << c.name;
        EXPECT_EQ(game.gameLocalization().language(), engine::Language::English) << c.name;
        EXPECT_TRUE(logged(c.warning)) << c.name;
        EXPECT_EQ(game.currentScreen(), Screen::MainMenu) << c.name;
        ASSERT_EQ(game.frame(), std::nullopt) << c.name;
        // The player's choice is kept, so the game speaks Russian again once the catalog is back.
        EXPECT_EQ(brimvale::loadUserSettings(settingsFile()).language, 2) << c.name;
    }
}

TEST_F(FrameLoopTest, BalanceThatDoesNotLoadFailsTheStartUp) {
    TemporaryFolder assets("frame-loop-bad-balance");
    // Copies, not links, so appending to hero.tsv leaves the source assets untouched.
    std::filesystem::copy(kSourceAssets / "localization", assets.path() / "localization");
    std::filesystem::copy(kSourceAssets / "data", assets.path() / "data");
    std::filesystem::copy(kSourceAssets / "balance", assets.path() / "balance");
    // An unknown key makes the balance fail to load.
    std::ofstream(assets.path() / "balance" / "hero.tsv", std::ios::app) << "no_such_key\t1\n";
    FrameLoop game(playOptions(true), besideTheTests(assets.path()));
    EXPECT_EQ(game.startUp(), 1);
    EXPECT_TRUE(logged("Unable to load battle balance: "));
    // A failed start-up writes no settings file.
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

TEST_F(FrameLoopTest, ADocumentWithoutAScreenFailsTheStartUp) {
    TemporaryFolder assets("frame-loop-no-pause");
    mirrorAssets(assets.path(), "ui", [](const std::filesystem::path& ui) {
        // Renaming the pause screen's id leaves the document without a pause screen.
        const std::string document = readFile(ui / "game.rml");
        const std::string from = "id=\"pause\"";
        const std::size_t at = document.find(from);
        ASSERT_NE(at, std::string::npos);
        // The link goes first so the edited document is a new file and the game's own stays
        // untouched.
        std::filesystem::remove(ui / "game.rml");
        std::ofstream(ui / "game.rml") << document.substr(0, at) << "id=\"paused\"" << document.substr(at + from.size());
    });
    FrameLoop game(playOptions(false), besideTheTests(assets.path()));
    EXPECT_EQ(game.startUp(), 1);
    EXPECT_TRUE(logged("The UI document 'ui/game.rml' has no screen 'pause'"));
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

TEST_F(FrameLoopTest, ABrokenDocumentFailsTheStartUp) {
    TemporaryFolder assets("frame-loop-broken-document");
    mirrorAssets(assets.path(), "ui", [](const std::filesystem::path& ui) {
        std::filesystem::remove(ui / "game.rml");
        // The document is cut off before its elements close.
        std::ofstream(ui / "game.rml") << "<rml><body><div class=\"screen\" id=\"main-menu\">";
    });
    FrameLoop game(playOptions(false), besideTheTests(assets.path()));
    EXPECT_EQ(game.startUp(), 1);
    EXPECT_TRUE(logged("Unable to load UI document '"));
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

TEST_F(FrameLoopTest, MissingBattleMusicEndsTheGameWhenABattleStarts) {
    TemporaryFolder assets("frame-loop-no-battle-music");
    mirrorAssets(assets.path(), "music", [](const std::filesystem::path& music) {
        // Start-up does not need the battle music; the missing file is only noticed when a battle
        // starts.
        std::filesystem::remove(music / "02 - Battle 01.mp3");
    });
    FrameLoop game(playOptions(false), besideTheTests(assets.path()));
    ASSERT_EQ(game.startUp(), std::nullopt);
    ASSERT_TRUE(game.frontendUi().activate("play"));
    ASSERT_EQ(game.frame(), std::nullopt);
    ASSERT_TRUE(game.frontendUi().activate("map-random"));
    // The frame that starts the battle ends the game with code 1.
    EXPECT_EQ(game.frame(), 1);
    EXPECT_TRUE(logged("Unable to load music '"));
}

}  // namespace

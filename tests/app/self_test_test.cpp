#include "app/self_test.h"

#include "app/application.h"
#include "app/frame_loop.h"
#include "engine/application.h"
#include "tests/app/temporary_folder.h"
#include "tests/engine/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The complete asset folder of the build: the self-test needs the battle's images, fonts and sounds.
const std::filesystem::path kGameAssets = std::filesystem::path(BRIMVALE_BINARY_DIR) / "assets";

// The platform finds the asset folder beside the executable; this names `folder` from there.
std::string besideTheTests(const std::filesystem::path& folder) {
    const std::filesystem::path tests =
        std::filesystem::weakly_canonical(std::filesystem::path(BRIMVALE_BINARY_DIR) / "tests");
    return std::filesystem::relative(std::filesystem::weakly_canonical(folder), tests).generic_string();
}

// The game's asset folder through links, except the menu style sheet, which is a copy with `rules` added
// at its end.
void assetsWithStyle(const std::filesystem::path& folder, const std::string& rules) {
    std::filesystem::create_directories(folder / "ui");
    for (const auto& entry : std::filesystem::directory_iterator(kGameAssets)) {
        if (entry.path().filename() != "ui") {
            std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(kGameAssets / "ui")) {
        if (entry.path().filename() != "game.css") {
            std::filesystem::create_symlink(entry.path(), folder / "ui" / entry.path().filename());
        }
    }
    std::filesystem::copy_file(kGameAssets / "ui" / "game.css", folder / "ui" / "game.css");
    std::ofstream(folder / "ui" / "game.css", std::ios::app) << "\n" << rules << "\n";
}

class SelfTestTest : public ::testing::Test {
protected:
    SelfTestTest() : home("self-test-home"), scratch("self-test-assets") {}

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    }

    bool logged(const std::string& line) const {
        return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
    }

    LogCapture log;
    TemporaryFolder home;
    TemporaryFolder scratch;
};

TEST_F(SelfTestTest, CannotBeCombinedWithPlay) {
    brimvale::LaunchOptions options;
    options.smokeTest = true;
    options.play = true;
    EXPECT_EQ(engine::runApplication(brimvale::createApplication(options)), 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("cannot be combined with --play"), std::string::npos) << log.lines[0];
}

// A document that breaks a layout rule fails the self-test at the first screen that shows it, and the log
// names the check and the screen.
TEST_F(SelfTestTest, ABrokenLayoutFailsItsCheckByName) {
    const struct {
        const char* rules;
        const char* message;
    } cases[] = {
        {"#main-menu-art { width: 480px; }", "Brimvale frontend smoke: artwork failed to load or cover its screen: menu-en"},
        {"#vsync-row { display: none; }", "Brimvale frontend smoke: settings control clipped: vsync-row"},
    };
    int index = 0;
    for (const auto& c : cases) {
        const std::filesystem::path assets = scratch.path() / ("assets-" + std::to_string(index++));
        assetsWithStyle(assets, c.rules);
        log.lines.clear();
        brimvale::LaunchOptions options;
        options.smokeTest = true;
        brimvale::FrameLoop game(options, besideTheTests(assets));
        ASSERT_EQ(game.startUp(), std::nullopt) << (log.lines.empty() ? "" : log.lines.back());
        brimvale::SelfTestGame parts = game.selfTestGame();
        EXPECT_EQ(brimvale::runSelfTest(parts, options), 1) << c.rules;
        EXPECT_TRUE(logged(c.message)) << c.rules << ": " << (log.lines.empty() ? "" : log.lines.back());
        EXPECT_TRUE(logged("Brimvale input smoke passed: hot-plug, analog, diagonal, D-pad, idle, Start and "
                           "confirm/back"));
    }
}

// The scratch settings files go to a fresh folder under the system's temporary folder, which is gone when the
// self-test ends, here at a failure after they were written; nothing is written beside the asset folder.
TEST_F(SelfTestTest, ScratchSettingsLiveInATemporaryFolderRemovedAtTheEnd) {
    const std::filesystem::path assets = scratch.path() / "assets";
    assetsWithStyle(assets, "#map-back { position: relative; top: 2000px; }");
    TemporaryFolder temporary("self-test-tmp");
    const char* previous = std::getenv("TMPDIR");
    const std::string restore = previous != nullptr ? previous : "";
    setenv("TMPDIR", temporary.path().c_str(), 1);

    brimvale::LaunchOptions options;
    options.smokeTest = true;
    int result = -1;
    {
        brimvale::FrameLoop game(options, besideTheTests(assets));
        ASSERT_EQ(game.startUp(), std::nullopt);
        brimvale::SelfTestGame parts = game.selfTestGame();
        result = brimvale::runSelfTest(parts, options);
    }
    if (previous != nullptr) {
        setenv("TMPDIR", restore.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    EXPECT_EQ(result, 1);
    // The failure comes after the settings were saved, reloaded and saved again.
    EXPECT_TRUE(logged("Brimvale frontend smoke: primary random-map action or map footer misplaced"))
        << (log.lines.empty() ? "" : log.lines.back());
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
        EXPECT_EQ(entry.path().filename(), "assets");
    }
}

}  // namespace

// Loading the battle's assets from a copy of the game's asset folder, with one file taken away or spoiled.
#include "battle/view/battle_view.h"

#include "battle/view/battle_scene.h"
#include "engine/graphics.h"
#include "engine/platform.h"
#include "tests/app/temporary_folder.h"
#include "tests/engine/log_capture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using brimvale::BattleView;
using brimvale::EnemyId;
using brimvale::EnemySheetTable;

// The built asset folder that every AssetCopy links into, so the tests read the game's real files
// and change only their own links.
const fs::path kGameAssets = fs::path(BRIMVALE_BINARY_DIR) / "assets";
// Colour arguments passed to enemySprite and slot. Purple is compared with red to tell a sheet of
// its own from the fallback to red.
constexpr std::uint32_t kPurple = 5;
constexpr std::uint32_t kRed = 6;

// A blank PNG of the given size.
void writeImage(const fs::path& path, int width, int height) {
    // Removing first matters when the path is a link into the game's folder. The new PNG then
    // becomes a real file in the copy, instead of being written through the link over the game's
    // own image.
    fs::remove(path);
    // Replaced files may sit in folders that are not there yet.
    fs::create_directories(path.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // An ASSERT in this void helper returns from the helper only. The fatal failure is still
    // recorded on the running test.
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
}

// The game's asset folder as links to its files (music and menu art left out), so one file can be taken away
// or replaced without copying the rest.
class AssetCopy {
public:
    AssetCopy() : folder("battle-assets") {
        // The recursive iterator visits a directory before its contents, so each folder below is
        // created before the links inside it.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kGameAssets)) {
            const fs::path relative = fs::relative(entry.path(), kGameAssets);
            // The first component of the relative path. For everything under music it is "music",
            // so the whole subtree is skipped, not only the folder's own entry.
            const std::string first = relative.begin()->string();
            // The starts_with test matches ui/maps itself and every path below it, so the menu art
            // is left out entry by entry.
            if (first == "music" || relative.generic_string().starts_with("ui/maps")) {
                continue;
            }
            // Directories are made as real folders, so a file inside can be removed or added
            // without touching the game's tree. Files become symlinks to the originals.
            if (entry.is_directory()) {
                fs::create_directories(root() / relative);
            } else {
                fs::create_symlink(entry.path(), root() / relative);
            }
        }
    }

    // The load is handed this path, and the messages name files below it. That is why expected
    // messages are built with file() and not from kGameAssets.
    fs::path root() const { return folder.path() / "assets"; }
    std::string file(const std::string& relative) const { return (root() / relative).string(); }
    // fs::remove deletes the link only and returns false when nothing was there. A mistyped name
    // therefore fails the test instead of passing silently.
    void remove(const std::string& relative) { ASSERT_TRUE(fs::remove(root() / relative)) << relative; }
    // Writes a real blank PNG of the given size where the link was. A sheet can then be given a
    // wrong or right size.
    void replace(const std::string& relative, int width, int height) { writeImage(root() / relative, width, height); }
    // The file cut short in the middle: its header still tells the right size.
    void damage(const std::string& relative) {
        // Reading goes through the link, so these are the game's real bytes.
        std::ifstream in(root() / relative, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // More than 100 bytes, so the kept first half still holds the whole image header that
        // states the size.
        ASSERT_GT(bytes.size(), 100u) << relative;
        // The link is removed before writing. Otherwise the ofstream would follow it and cut the
        // game's own file in half.
        remove(relative);
        // Only the first half is kept. For example, a 1000-byte file becomes its first 500 bytes.
        std::ofstream(root() / relative, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }

private:
    TemporaryFolder folder;
};

class BattleAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dummy video driver lets the platform start with no display. Overwrite is 1, so an
        // outer setting cannot pick a real driver.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(platform.initialize(engine::PlatformConfig{"battle assets test", "assets", {}}));
    }

    // The view's own messages go to log through the lambda. Messages from SDL-side loaders land in
    // sdlLog instead, and the tests check the two apart.
    bool load(BattleView& view) {
        return view.loadBattleAssets(copy.root().string(), platform.graphics(), platform.audio(),
                                     [this](const std::string& text) { log.push_back(text); });
    }

    // The load failed with exactly one line in its log, and nothing in SDL's.
    void expectOneLine(const std::string& line) {
        // The streamed message is built only when the assertion fails. log.back() is guarded, so
        // an empty log prints a note instead of reading past the end.
        ASSERT_EQ(log.size(), 1u) << (log.empty() ? "nothing logged" : log.back());
        EXPECT_EQ(log[0], line);
        // As with every streamed message in gtest, front() is evaluated only when the expectation
        // fails, which is when lines is not empty.
        EXPECT_TRUE(sdlLog.lines.empty()) << sdlLog.lines.front();
    }

    engine::Platform platform;
    AssetCopy copy;
    std::vector<std::string> log;
    LogCapture sdlLog;
};

TEST_F(BattleAssetsTest, CompleteFolderLoadsAndStartsABattle) {
    // The argument seeds the view's generator, as in the restart tests.
    BattleView view(1);
    ASSERT_TRUE(load(view));
    EXPECT_TRUE(log.empty()) << log.front();
    // Every image the load reads was decoded ahead on the platform's workers.
    EXPECT_EQ(platform.graphics().unprefetchedImageCount(), 0u);
    EXPECT_TRUE(view.terrainAtlas.valid());
    EXPECT_EQ(view.terrainAtlas.texture->pixelWidth(), 1216);  // smooth mode draws the upscaled twin
    // A successful load also starts a battle on a real map.
    EXPECT_GE(brimvale::mapIndex(view.battle()), 0);
    // Only red sheets are needed to start; the catapult has no dying sheet and is never asked for one.
    EXPECT_EQ(view.enemySprites.slot(EnemySheetTable::Dying, EnemyId::Catapult, kRed).texture, nullptr);
    // Purple's own sheet exists here, so it does not fall back to red's texture as it does when
    // purple is removed.
    EXPECT_NE(view.enemySprite(EnemyId::Grunt, kPurple, false, false),
              view.enemySprite(EnemyId::Grunt, kRed, false, false));
}

TEST_F(BattleAssetsTest, MissingUpscaledTerrainFailsEvenInPixelArtMode) {
    // Pixel-art mode draws the base terrain, yet the load still demands the upscaled twin.
    copy.remove("upscaled/terrain/winter.png");
    BattleView view(1);
    view.setPixelArtMode(true);
    EXPECT_FALSE(load(view));
    // The image loader names the file it could not open.
    EXPECT_TRUE(log.empty()) << log.front();
    ASSERT_EQ(sdlLog.lines.size(), 1u);
    const std::string prefix = "Unable to load image '" + copy.file("upscaled/terrain/winter.png") + "': ";
    // rfind(prefix, 0) == 0 is a starts-with test. The loader's reason after the prefix is not
    // checked.
    EXPECT_EQ(sdlLog.lines[0].rfind(prefix, 0), 0u) << sdlLog.lines[0];
}

// A required image that is there but broken fails the load as a missing one does: the image loader names it.
TEST_F(BattleAssetsTest, ADamagedRequiredImageFailsTheLoadByName) {
    // One upscaled death sheet and one upscaled critter, each broken in a fresh copy.
    for (const char* file : {"upscaled/units/enemy-deaths/ogre/red.png", "upscaled/critters/seal.png"}) {
        // A new copy for each file, so the first file's damage cannot make the second case fail
        // for the wrong reason.
        AssetCopy broken;
        broken.damage(file);
        BattleView view(1);
        // Both logs are shared fixture members and are cleared, so each case counts only its own
        // lines.
        log.clear();
        sdlLog.lines.clear();
        EXPECT_FALSE(view.loadBattleAssets(broken.root().string(), platform.graphics(), platform.audio(),
                                           [this](const std::string& text) { log.push_back(text); }))
            << file;
        EXPECT_TRUE(log.empty()) << log.front();
        ASSERT_EQ(sdlLog.lines.size(), 1u) << file;
        const std::string prefix = "Unable to load image '" + broken.file(file) + "': ";
        EXPECT_EQ(sdlLog.lines[0].rfind(prefix, 0), 0u) << sdlLog.lines[0];
    }
}

TEST_F(BattleAssetsTest, TerrainOfTheWrongSizeFails) {
    // The base gets one row too many, and the twin is exactly twice it. Only the base's own size
    // check can trip: 608 x 641 against 608 x 640.
    copy.replace("terrain/summer.png", 608, 641);
    copy.replace("upscaled/terrain/summer.png", 1216, 1282);
    BattleView view(1);
    EXPECT_FALSE(load(view));
    expectOneLine("Battle image '" + copy.file("terrain/summer.png") + "' is 608 x 641; expected 608 x 640");
}

TEST_F(BattleAssetsTest, TwinThatIsNotTwiceTheBaseFails) {
    // Only the twin is changed. Its base stays 608 x 640, so the expected twin is 2 x 608 by 2 x
    // 640 = 1216 x 1280, one row more than given.
    copy.replace("upscaled/terrain/divedov.png", 1216, 1281);
    BattleView view(1);
    EXPECT_FALSE(load(view));
    expectOneLine("Battle image '" + copy.file("upscaled/terrain/divedov.png") +
                  "' is 1216 x 1281; expected 1216 x 1280, twice its base '" + copy.file("terrain/divedov.png") +
                  "'");
}

// Every sheet whose size the battle relies on names itself when it is wrong, and the load stops there.
TEST_F(BattleAssetsTest, SheetsOfTheWrongSizeAreLoggedByName) {
    const struct {
        const char* file;
        int width;
        int height;
        const char* expected;
    } cases[] = {
        {"critters/boar-death.png", 320, 80, "320 x 64"},
        {"units/footman-death-blue.png", 400, 160, "400 x 240"},
        {"units/daemon-death.png", 640, 512, "640 x 640"},
    };
    // Each case gets its own copy, so the load stops at the one wrong sheet and its message.
    for (const auto& c : cases) {
        AssetCopy broken;
        broken.replace(c.file, c.width, c.height);
        // The twin is written at exactly twice the wrong base, for example 640 x 160 for the
        // boar's 320 x 80. The twin check passes and the base's size is what is reported.
        broken.replace(std::string("upscaled/") + c.file, 2 * c.width, 2 * c.height);
        BattleView view(1);
        log.clear();
        EXPECT_FALSE(view.loadBattleAssets(broken.root().string(), platform.graphics(), platform.audio(),
                                           [this](const std::string& text) { log.push_back(text); }))
            << c.file;
        expectOneLine("Battle image '" + broken.file(c.file) + "' is " + std::to_string(c.width) + " x " +
                      std::to_string(c.height) + "; expected " + c.expected);
    }
}

// A plain test with no fixture: the check needs only an atlas, a map and the sheet's name, with no
// SDL.
TEST(TerrainMapCheck, NamesTheSheetAndTheFirstCellOutsideIt) {
    brimvale::TileAtlas atlas;
    brimvale::TileMap map;
    map.create(4, 3, 0);
    EXPECT_EQ(brimvale::terrainMapProblem(atlas, map, "t.png"), "No terrain sheet for the battlefield: 't.png'");
    // A texture of the right size with no SDL texture behind it is enough, since the check looks
    // at sizes only.
    atlas.texture = std::make_shared<engine::Texture>(nullptr, 608, 640, 1.0f);
    EXPECT_EQ(brimvale::terrainMapProblem(atlas, map, "t.png"), "");
    // Tile 379 is the last one this sheet holds, so it passes.
    map.set(2, 1, 379);
    EXPECT_EQ(brimvale::terrainMapProblem(atlas, map, "t.png"), "");
    // One past the end and a negative index are both reported. Each value overwrites the same
    // cell, while cell (2, 1) keeps its valid 379.
    for (const std::int32_t tile : {380, -1}) {
        map.set(1, 2, tile);
        EXPECT_EQ(brimvale::terrainMapProblem(atlas, map, "t.png"),
                  "Battlefield cell (1, 2) asks for tile " + std::to_string(tile) +
                      " of the terrain sheet 't.png'; expected 0 to 379");
    }
}

TEST_F(BattleAssetsTest, MissingColourFallsBackToRedAndStillLoads) {
    // Both the base and the twin go, so purple has no sheet in either mode.
    copy.remove("units/enemy-colors/grunt/purple.png");
    copy.remove("upscaled/units/enemy-colors/grunt/purple.png");
    BattleView view(1);
    ASSERT_TRUE(load(view));
    const engine::Texture* red = view.enemySprite(EnemyId::Grunt, kRed, false, false);
    ASSERT_NE(red, nullptr);
    // The fallback hands out red's very texture, pointer for pointer.
    EXPECT_EQ(view.enemySprite(EnemyId::Grunt, kPurple, false, false), red);
    // The purple slot is marked failed, so it is not tried again on each request.
    EXPECT_TRUE(view.enemySprites.slot(EnemySheetTable::Alive, EnemyId::Grunt, kPurple).failed);
}

TEST_F(BattleAssetsTest, AliveSheetNeedsNineRowsWhileADyingSheetMayHaveFewer) {
    // Five frames across 640 pixels makes 128-pixel frames, so 1024 high is 8 rows, one short of
    // the nine an alive sheet needs.
    copy.replace("upscaled/units/enemy-colors/grunt/purple.png", 640, 1024);  // 8 rows of 128
    copy.replace("upscaled/units/enemy-deaths/grunt/purple.png", 640, 384);   // 3 rows of 128
    {
        BattleView view(1);
        ASSERT_TRUE(load(view));
        const engine::Texture* purpleAlive = view.enemySprite(EnemyId::Grunt, kPurple, false, false);
        // The 8-row purple alive sheet is refused and falls back to red.
        EXPECT_EQ(purpleAlive, view.enemySprite(EnemyId::Grunt, kRed, false, false));
        // True as the third argument asks for the dying sheet, which is accepted with its 3 rows.
        const engine::Texture* purpleDying = view.enemySprite(EnemyId::Grunt, kPurple, true, false);
        ASSERT_NE(purpleDying, nullptr);
        EXPECT_EQ(purpleDying->pixelHeight(), 384);
    }

    // The red alive sheet with 8 rows fails the load itself (the first view no longer holds the good one).
    copy.replace("upscaled/units/enemy-colors/grunt/red.png", 640, 1024);
    BattleView broken(1);
    EXPECT_FALSE(load(broken));
    expectOneLine("Battle image '" + copy.file("upscaled/units/enemy-colors/grunt/red.png") +
                  "' is 640 x 1024; expected five square frames across and nine rows of them");
}

TEST_F(BattleAssetsTest, PixelArtSwitchEmptiesTheCacheOnlyOnAChange) {
    BattleView view(1);
    ASSERT_TRUE(load(view));
    const engine::Texture* smooth = view.enemySprite(EnemyId::Ogre, kRed, false, false);
    ASSERT_NE(smooth, nullptr);
    const int smoothWidth = smooth->pixelWidth();
    // Smooth is already the mode here, as the complete-folder test's 1216-wide terrain shows.
    // Setting it again keeps the cached sheet.
    view.setPixelArtMode(false);
    EXPECT_NE(view.enemySprites.slot(EnemySheetTable::Alive, EnemyId::Ogre, kRed).texture, nullptr);
    view.setPixelArtMode(true);
    // A real change empties the cache, since the cached sheets belong to the other mode.
    EXPECT_EQ(view.enemySprites.loadedCount(), 0u);
    const engine::Texture* pixel = view.enemySprite(EnemyId::Ogre, kRed, false, false);
    ASSERT_NE(pixel, nullptr);
    // The pixel-art sheet is the base, half the twin's width, and the terrain switches to the
    // 608-wide base too.
    EXPECT_EQ(pixel->pixelWidth() * 2, smoothWidth);
    EXPECT_EQ(view.terrainAtlas.texture->pixelWidth(), 608);
}

TEST_F(BattleAssetsTest, SheetsUnusedForMoreThan120DrawnFramesAreReleased) {
    BattleView view(1);
    ASSERT_TRUE(load(view));
    // Restarting empties the cache, so only the warlock sheet loaded below is counted.
    view.restartBattle(5u, 0);
    ASSERT_EQ(view.enemySprites.loadedCount(), 0u);
    // The sheet loaded next is stamped as last used at frame 10.
    view.frameCounter = 10;
    ASSERT_NE(view.enemySprite(EnemyId::Warlock, kRed, false, false), nullptr);
    const auto warlock = [&view] {
        return view.enemySprites.slot(EnemySheetTable::Alive, EnemyId::Warlock, kRed).texture != nullptr;
    };
    // evictIdle takes the current frame, and the age is that frame minus the last use: 130 - 10 =
    // 120, and then 131 - 10 = 121.
    view.enemySprites.evictIdle(130);
    EXPECT_TRUE(warlock());  // 120 frames old: kept
    view.enemySprites.evictIdle(131);
    EXPECT_FALSE(warlock());  // 121 frames: released, and not marked failed
    EXPECT_FALSE(view.enemySprites.slot(EnemySheetTable::Alive, EnemyId::Warlock, kRed).failed);
    // Because an evicted slot is not marked failed, asking again loads the sheet anew.
    EXPECT_NE(view.enemySprite(EnemyId::Warlock, kRed, false, false), nullptr);
    EXPECT_TRUE(warlock());

    // Drawn frames count: a battle without warlocks lets the sheet go after 121 scenes.
    for (int frame = 0; frame < 125; ++frame) {
        // 125 draws leave a few frames over the 121 that release the reloaded sheet.
        brimvale::drawBattleScene(view, false);
    }
    EXPECT_FALSE(warlock());
}

TEST_F(BattleAssetsTest, BalanceThatDoesNotLoadIsLoggedAndFails) {
    // The new text goes to a separate real file, renamed over the removed link. Writing hero.tsv
    // directly would follow the link into the game's balance file.
    std::ofstream(copy.root() / "balance" / "hero.tsv.new") << "no_such_key\t1\n";
    copy.remove("balance/hero.tsv");
    fs::rename(copy.root() / "balance" / "hero.tsv.new", copy.root() / "balance" / "hero.tsv");
    BattleView view(1);
    EXPECT_FALSE(load(view));
    ASSERT_EQ(log.size(), 1u);
    // Only the prefix is fixed; the rest of the line is the balance loader's reason.
    EXPECT_EQ(log[0].rfind("Unable to load battle balance: ", 0), 0u) << log[0];
}

TEST_F(BattleAssetsTest, MissingHeroNamesAreLoggedAndTheLoadGoesOn) {
    copy.remove("data/hero-names.tsv");
    BattleView view(1);
    EXPECT_TRUE(load(view));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("Unable to load hero names: ", 0), 0u) << log[0];
    // Even with the file gone, the names give a non-empty current name for "en".
    EXPECT_FALSE(view.heroNames.current("en").empty());
}

TEST_F(BattleAssetsTest, MissingFontOrSoundFails) {
    const struct {
        const char* file;
        const char* message;  // what its loader logs, before the file's name
    } cases[] = {
        {"fonts/nunito/Nunito-Regular.ttf", "Unable to load font '"},
        {"sounds/Thunder.wav", "Unable to load sound effect '"},
        {"ui/low-health-vignette-v2.png", "Unable to load image '"},
    };
    for (const auto& c : cases) {
        AssetCopy broken;
        broken.remove(c.file);
        BattleView view(1);
        sdlLog.lines.clear();
        // The view's own log is thrown away; only the loaders' lines in sdlLog are checked.
        EXPECT_FALSE(view.loadBattleAssets(broken.root().string(), platform.graphics(), platform.audio(),
                                           [](const std::string&) {}))
            << c.file;
        // Each line is the loader's, naming the missing file (a font loaded at three sizes says so thrice).
        const std::string prefix = c.message + broken.file(c.file) + "': ";
        // At least one line is needed, or the loop below would pass on an empty log.
        EXPECT_FALSE(sdlLog.lines.empty()) << c.file;
        for (const std::string& line : sdlLog.lines) {
            EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
        }
    }
}

}  // namespace

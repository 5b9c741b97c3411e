// Walks the list of battle images the game loads and checks that each is present with its upscaled twin at
// exactly twice the size. Fixed sizes are checked where the loader demands them.
#include "tests/assets/asset_list_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ExpectedImage {
    std::string path;
    int width = 0;  // 0: any
    int height = 0; // 0: any
};

const char* const kTeamColors[] = {"blue", "cyan", "white", "orange", "yellow", "purple", "red", "black"};

const char* const kEnemyIds[] = {"peon", "grunt", "ogre", "troll-axethrower", "goblin-sapper", "catapult",
    "death-knight", "dragon", "skeleton", "daemon", "raider", "necrolyte", "spearman", "warlock", "fire-elemental"};

bool hasEliteSheets(const std::string& id) {
    return id == "peon" || id == "grunt" || id == "ogre" || id == "troll-axethrower" || id == "dragon";
}

// The unit and critter sheets.
std::vector<ExpectedImage> unitImages() {
    std::vector<ExpectedImage> images;
    for (const char* colour : kTeamColors) {
        images.push_back({std::string("units/footman-") + colour + ".png"});
        images.push_back({std::string("units/footman-death-") + colour + ".png", 400, 240});
    }
    for (const std::string id : kEnemyIds) {
        if (id == "daemon") {
            images.push_back({"units/daemon.png"});
            images.push_back({"units/daemon-death.png", 640, 640});
            continue;
        }
        for (const char* colour : kTeamColors) {
            const std::string file = id + "/" + colour + ".png";
            images.push_back({"units/enemy-colors/" + file});
            if (id != "catapult") {
                images.push_back({"units/enemy-deaths/" + file});
            }
            if (hasEliteSheets(id)) {
                images.push_back({"units/elite-colors/" + file});
                images.push_back({"units/elite-deaths/" + file});
            }
        }
    }
    for (const char* critter : {"sheep", "boar", "seal"}) {
        images.push_back({std::string("critters/") + critter + ".png", 320, 64});
        images.push_back({std::string("critters/") + critter + "-death.png", 320, 64});
    }
    return images;
}

// Terrain, buildings, projectiles, effects and pickups, with the sizes the loader and the scene rely on.
std::vector<ExpectedImage> worldImages() {
    std::vector<ExpectedImage> images;
    for (const char* biome : {"summer", "winter", "wasteland", "divedov"}) {
        images.push_back({std::string("terrain/") + biome + ".png", 608, 640});
    }
    images.push_back({"buildings/summer.png", 960, 160});
    images.push_back({"buildings/winter.png", 960, 160});
    for (const char* projectile : {"axe", "catapult-fire", "death-magic", "dragon-fire", "spear"}) {
        images.push_back({std::string("projectiles/") + projectile + ".png"});
    }
    for (const char* effect : {"explosion", "hero-haste", "necrolyte-aura"}) {
        images.push_back({std::string("effects/") + effect + ".png"});
    }
    for (const char* pickup : {"experience-stone", "elite-experience-orb", "meat", "health-elixir"}) {
        images.push_back({std::string("ui/") + pickup + ".png"});
    }
    return images;
}

// Every battle image of the asset folder; other image groups add their lists here.
std::vector<ExpectedImage> battleImages() {
    std::vector<ExpectedImage> images = unitImages();
    const std::vector<ExpectedImage> world = worldImages();
    images.insert(images.end(), world.begin(), world.end());
    return images;
}

TEST(AssetList, UnitListCoversEveryKindColourAndTwin) {
    // 8 footman pairs of sheets, 13 kinds with alive and dying sheets and the catapult alive only, elites of
    // five kinds, the daemon's two sheets and six critter sheets.
    EXPECT_EQ(unitImages().size(), 16u + 13u * 8u * 2u + 8u + 5u * 8u * 2u + 2u + 6u);
}

TEST(AssetList, EveryBattleImageHasItsUpscaledTwinAtTwiceTheSize) {
    for (const ExpectedImage& expected : battleImages()) {
        SCOPED_TRACE(expected.path);
        const auto base = asset_test::imageSize(expected.path);
        const auto twin = asset_test::imageSize("upscaled/" + expected.path);
        ASSERT_TRUE(base.has_value()) << "missing or not a PNG";
        ASSERT_TRUE(twin.has_value()) << "upscaled twin missing or not a PNG";
        EXPECT_GT(base->first, 0);
        EXPECT_GT(base->second, 0);
        EXPECT_EQ(twin->first, 2 * base->first);
        EXPECT_EQ(twin->second, 2 * base->second);
        if (expected.width > 0) {
            EXPECT_EQ(base->first, expected.width);
        }
        if (expected.height > 0) {
            EXPECT_EQ(base->second, expected.height);
        }
    }
}

TEST(AssetList, EveryBattleImageDecodes) {
    for (const ExpectedImage& expected : battleImages()) {
        SCOPED_TRACE(expected.path);
        const auto image = asset_test::loadImage(expected.path);
        ASSERT_TRUE(image.has_value()) << IMG_GetError();
        const auto size = asset_test::imageSize(expected.path);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(image->width, size->first);
        EXPECT_EQ(image->height, size->second);
    }
}

TEST(AssetList, SizeReaderRejectsWhatIsNotAPng) {
    EXPECT_FALSE(asset_test::imageSize("no/such/image.png").has_value());
    EXPECT_FALSE(asset_test::loadImage("no/such/image.png").has_value());
    // A file that is there but is not a picture.
    const std::string text = "fonts/nunito/OFL.txt";
    ASSERT_TRUE(std::filesystem::is_regular_file(asset_test::assetRoot() / text));
    EXPECT_FALSE(asset_test::imageSize(text).has_value());
    EXPECT_FALSE(asset_test::loadImage(text).has_value());
}

} // namespace

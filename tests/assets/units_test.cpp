// The unit and critter sheets: layout, the figure's anchor, team colours, elites, motion and upscaled twins.
#include "tests/assets/asset_list_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using asset_test::Image;

// Eight colours, in the same order as the hard-coded loop bounds of 8 in the team-colour test
// below.
const char* const kTeamColors[] = {"blue", "cyan", "white", "orange", "yellow", "purple", "red", "black"};

// Enemy kinds with team-coloured sheets (all but the daemon), whether they fly, whether they have a dying
// sheet, whether they have elite sheets.
struct Kind {
    std::string id;
    bool flying;
    bool dies;
    bool elite;
};

// These flags decide which sheets are required: elite adds both elite sheets, dies adds an enemy
// death sheet, and flying exempts a kind from the feet test; the catapult has neither a death
// sheet nor elites.
const std::vector<Kind> kKinds = {
    {"peon", false, true, true}, {"grunt", false, true, true}, {"ogre", false, true, true},
    {"troll-axethrower", false, true, true}, {"goblin-sapper", false, true, false}, {"catapult", false, false, false},
    {"death-knight", false, true, false}, {"dragon", true, true, true}, {"skeleton", false, true, false},
    {"raider", false, true, false}, {"necrolyte", false, true, false}, {"spearman", false, true, false},
    {"warlock", false, true, false}, {"fire-elemental", false, true, false},
};

// Loads each path once into a function-local cache; a failed load is stored as an empty Image of
// width 0, which the tests treat as "missing". References stay valid across later insertions
// because std::map never moves its nodes.
const Image& sheet(const std::string& path) {
    static std::map<std::string, Image> cache;
    auto found = cache.find(path);
    if (found == cache.end()) {
        auto image = asset_test::loadImage(path);
        found = cache.emplace(path, image.value_or(Image{})).first;
    }
    return found->second;
}

// Every sheet is five square frames wide, so the frame side is width / 5; for example a
// 400-pixel-wide sheet has 80-pixel frames.
int frameSide(const Image& image) {
    return image.width / 5;
}

struct FrameStats {
    int opaque = 0;
    int bottom = -1; // lowest row (in the frame) with an opaque pixel
    double centreX = 0.0;
};

// Counts pixels with alpha of at least 128. Rows are scanned top to bottom, so bottom ends on the
// lowest opaque row, or stays -1 for an empty frame, and centreX is the mean column of the opaque
// pixels, 0 when there are none.
FrameStats frameStats(const Image& image, int column, int row) {
    const int f = frameSide(image);
    FrameStats stats;
    double sumX = 0.0;
    for (int y = 0; y < f; ++y) {
        for (int x = 0; x < f; ++x) {
            if (image.alpha(column * f + x, row * f + y) >= 128) {
                ++stats.opaque;
                stats.bottom = y;
                sumX += x;
            }
        }
    }
    stats.centreX = stats.opaque > 0 ? sumX / stats.opaque : 0.0;
    return stats;
}

// The share of pixels of a frame that differ visibly between two sheets of the same layout.
double frameDifference(const Image& a, int ca, int ra, const Image& b, int cb, int rb) {
    // The frame side is taken from the first sheet alone, so the second must share its layout;
    // callers check that the widths match.
    const int f = frameSide(a);
    int differing = 0, covered = 0;
    for (int y = 0; y < f; ++y) {
        for (int x = 0; x < f; ++x) {
            const std::uint8_t* p = a.pixel(ca * f + x, ra * f + y);
            const std::uint8_t* q = b.pixel(cb * f + x, rb * f + y);
            // Pixels transparent in both frames are left out, so the share is measured over the
            // figure and not over the empty background.
            if (p[3] < 128 && q[3] < 128) {
                continue;
            }
            ++covered;
            // The sum of absolute differences over all four channels must exceed 60 to count as
            // visible, which ignores slight shading noise.
            const int delta = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) + std::abs(p[3] - q[3]);
            if (delta > 60) {
                ++differing;
            }
        }
    }
    return covered > 0 ? static_cast<double>(differing) / covered : 0.0;
}

// The daemon once, then for each colour the footman, every kind and, where flagged, its elite: 1 +
// 8 × (1 + 14 + 5) = 161 paths.
std::vector<std::string> aliveSheets() {
    std::vector<std::string> paths{"units/daemon.png"};
    for (const char* colour : kTeamColors) {
        paths.push_back(std::string("units/footman-") + colour + ".png");
        for (const Kind& kind : kKinds) {
            paths.push_back("units/enemy-colors/" + kind.id + "/" + colour + ".png");
            if (kind.elite) {
                paths.push_back("units/elite-colors/" + kind.id + "/" + colour + ".png");
            }
        }
    }
    return paths;
}

// Elite death sheets are added whether or not the kind dies; with 13 dying kinds and 5 elites this
// gives 1 + 8 × (1 + 13 + 5) = 153 paths.
std::vector<std::string> dyingSheets() {
    std::vector<std::string> paths{"units/daemon-death.png"};
    for (const char* colour : kTeamColors) {
        paths.push_back(std::string("units/footman-death-") + colour + ".png");
        for (const Kind& kind : kKinds) {
            if (kind.dies) {
                paths.push_back("units/enemy-deaths/" + kind.id + "/" + colour + ".png");
            }
            if (kind.elite) {
                paths.push_back("units/elite-deaths/" + kind.id + "/" + colour + ".png");
            }
        }
    }
    return paths;
}

TEST(UnitSheets, AliveSheetsHaveNineRowsOfSquareFramesWithAFigureInEach) {
    for (const std::string& path : aliveSheets()) {
        SCOPED_TRACE(path);
        const Image& image = sheet(path);
        ASSERT_GT(image.width, 0) << "missing";
        ASSERT_EQ(image.width % 5, 0);
        const int f = frameSide(image);
        ASSERT_EQ(image.height, 9 * f);
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 5; ++column) {
                // A frame needs more than 1/200 of its area opaque; for an 80-pixel frame that is
                // more than 32 pixels.
                EXPECT_GT(frameStats(image, column, row).opaque, f * f / 200) << "row " << row << " column " << column;
            }
        }
    }
}

TEST(UnitSheets, DyingSheetsHaveOneToNineRowsAndLeaveSomethingInTheLastRow) {
    for (const std::string& path : dyingSheets()) {
        SCOPED_TRACE(path);
        const Image& image = sheet(path);
        ASSERT_GT(image.width, 0) << "missing";
        ASSERT_EQ(image.width % 5, 0);
        const int f = frameSide(image);
        ASSERT_EQ(image.height % f, 0);
        const int rows = image.height / f;
        EXPECT_GE(rows, 1);
        EXPECT_LE(rows, 9);
        for (int column = 0; column < 5; ++column) {
            int covered = 0;
            // Only the last row is checked, with a lower alpha threshold of 24 so that faint
            // remains count; an 80-pixel frame needs more than 64 such pixels.
            for (int y = (rows - 1) * f; y < rows * f; ++y) {
                for (int x = column * f; x < (column + 1) * f; ++x) {
                    covered += image.alpha(x, y) > 24 ? 1 : 0;
                }
            }
            EXPECT_GT(covered, f * f / 100) << "column " << column;
        }
    }
}

// A figure cut off at its frame's edge shows up as a hard line in the game; every drawing fits its frame.
TEST(UnitSheets, FiguresStayInsideTheirFrames) {
    std::vector<std::string> paths = aliveSheets();
    const std::vector<std::string> dying = dyingSheets();
    paths.insert(paths.end(), dying.begin(), dying.end());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Image& image = sheet(path);
        ASSERT_GT(image.width, 0);
        const int f = frameSide(image);
        for (int row = 0; row < image.height / f; ++row) {
            for (int column = 0; column < 5; ++column) {
                int touching = 0;
                for (int i = 0; i < f; ++i) {
                    // These four lines sample the top, bottom, left and right edges of the frame;
                    // corners are counted twice, which does not matter because any count above
                    // zero fails.
                    touching += image.alpha(column * f + i, row * f) > 40 ? 1 : 0;
                    touching += image.alpha(column * f + i, row * f + f - 1) > 40 ? 1 : 0;
                    touching += image.alpha(column * f, row * f + i) > 40 ? 1 : 0;
                    touching += image.alpha(column * f + f - 1, row * f + i) > 40 ? 1 : 0;
                }
                EXPECT_EQ(touching, 0) << "row " << row << " column " << column;
            }
        }
    }
}

TEST(UnitSheets, CatapultHasNoDyingSheet) {
    EXPECT_FALSE(asset_test::imageSize("units/enemy-deaths/catapult/red.png").has_value());
}

TEST(UnitSheets, HeroAndItsDeathShareTheFrameSize) {
    for (const char* colour : kTeamColors) {
        SCOPED_TRACE(colour);
        const Image& alive = sheet(std::string("units/footman-") + colour + ".png");
        const Image& dying = sheet(std::string("units/footman-death-") + colour + ".png");
        EXPECT_EQ(frameSide(alive), 80);
        EXPECT_EQ(frameSide(dying), 80);
        // The footman's death sheet has exactly three rows of frames.
        EXPECT_EQ(dying.height / frameSide(dying), 3);
    }
    EXPECT_EQ(frameSide(sheet("units/daemon.png")), frameSide(sheet("units/daemon-death.png")));
}

TEST(UnitSheets, GroundFiguresStandWithTheirFeetAtThreeQuartersOfTheFrame) {
    std::vector<std::string> paths{"units/footman-red.png", "critters/sheep.png", "critters/boar.png", "critters/seal.png"};
    for (const Kind& kind : kKinds) {
        if (!kind.flying) {
            paths.push_back("units/enemy-colors/" + kind.id + "/red.png");
        }
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Image& image = sheet(path);
        ASSERT_GT(image.width, 0);
        const int f = frameSide(image);
        for (int column = 0; column < 5; ++column) {
            const FrameStats stats = frameStats(image, column, 0);
            // For an 80-pixel frame the lowest opaque row must lie between 57 and 68, and the mean
            // column within 10 pixels of 40.
            EXPECT_GE(stats.bottom, static_cast<int>(0.72 * f)) << "column " << column;
            EXPECT_LE(stats.bottom, static_cast<int>(0.86 * f)) << "column " << column;
            EXPECT_NEAR(stats.centreX, f / 2.0, f / 8.0) << "column " << column;
        }
    }
}

TEST(UnitSheets, FlyersHoverAboveTheirAnchor) {
    for (const std::string path : {"units/enemy-colors/dragon/red.png", "units/daemon.png"}) {
        SCOPED_TRACE(path);
        const Image& image = sheet(path);
        ASSERT_GT(image.width, 0);
        const int f = frameSide(image);
        // The fifth column of the idle row is used. The opaque-pixel minimum is needed because an
        // empty frame has bottom -1 and would otherwise pass the hover check.
        const FrameStats stats = frameStats(image, 4, 0);
        EXPECT_LT(stats.bottom, static_cast<int>(0.75 * f));
        EXPECT_GT(stats.opaque, f * f / 40);
    }
}

TEST(UnitSheets, EveryTeamColourLooksDifferentFromEveryOther) {
    std::vector<std::string> kinds{"footman"};
    for (const Kind& kind : kKinds) {
        kinds.push_back(kind.id);
    }
    for (const std::string& id : kinds) {
        for (int a = 0; a < 8; ++a) {
            for (int b = a + 1; b < 8; ++b) {
                // The footman sheets use their own naming pattern; every other kind is looked up
                // under enemy-colors.
                auto path = [&](int colour) {
                    return id == "footman" ? "units/footman-" + std::string(kTeamColors[colour]) + ".png"
                                           : "units/enemy-colors/" + id + "/" + kTeamColors[colour] + ".png";
                };
                SCOPED_TRACE(path(a) + " vs " + path(b));
                const Image& first = sheet(path(a));
                const Image& second = sheet(path(b));
                ASSERT_GT(first.width, 0);
                ASSERT_EQ(first.width, second.width);
                // The idle figure seen from the south-east: enough of it changes with the colour to tell teams apart.
                EXPECT_GT(frameDifference(first, 3, 0, second, 3, 0), 0.04);
            }
        }
    }
}

TEST(UnitSheets, ElitesLookHeavierThanTheirOrdinaryKind) {
    for (const Kind& kind : kKinds) {
        if (!kind.elite) {
            continue;
        }
        SCOPED_TRACE(kind.id);
        const Image& ordinary = sheet("units/enemy-colors/" + kind.id + "/red.png");
        const Image& elite = sheet("units/elite-colors/" + kind.id + "/red.png");
        ASSERT_EQ(ordinary.width, elite.width);
        // The elite must differ on more than 20% of the covered pixels of the fifth idle frame and
        // also cover more opaque pixels than the ordinary kind.
        EXPECT_GT(frameDifference(ordinary, 4, 0, elite, 4, 0), 0.2);
        EXPECT_GT(frameStats(elite, 4, 0).opaque, frameStats(ordinary, 4, 0).opaque);
    }
}

TEST(UnitSheets, WalkAndAttackFramesChangeFromRowToRow) {
    for (const std::string& path : aliveSheets()) {
        SCOPED_TRACE(path);
        const Image& image = sheet(path);
        ASSERT_GT(image.width, 0);
        for (int row = 1; row <= 4; ++row) {
            // Rows 1 to 4 form the walk cycle, so row 4 is compared with row 1 to check the wrap;
            // rows 5 to 8 hold the attack and are compared in successive pairs.
            const int next = row == 4 ? 1 : row + 1;
            EXPECT_GT(frameDifference(image, 2, row, image, 2, next), 0.02) << "walk row " << row;
        }
        for (int row = 5; row < 8; ++row) {
            EXPECT_GT(frameDifference(image, 3, row, image, 3, row + 1), 0.02) << "attack row " << row;
        }
    }
}

TEST(UnitSheets, UpscaledTwinIsTheSameDrawingAtTwiceTheResolution) {
    std::vector<std::string> paths = aliveSheets();
    const std::vector<std::string> dying = dyingSheets();
    paths.insert(paths.end(), dying.begin(), dying.end());
    for (const char* critter : {"critters/sheep.png", "critters/boar-death.png", "critters/seal.png"}) {
        paths.push_back(critter);
    }
    // Only every seventh sheet, starting with the first, is checked against its upscaled twin.
    for (std::size_t i = 0; i < paths.size(); i += 7) {
        const std::string& path = paths[i];
        SCOPED_TRACE(path);
        const Image& base = sheet(path);
        const auto twin = asset_test::loadImage("upscaled/" + path);
        ASSERT_TRUE(twin.has_value());
        ASSERT_EQ(twin->width, 2 * base.width);
        ASSERT_EQ(twin->height, 2 * base.height);
        // Averaging each 2 × 2 block of the twin gives back the base coverage closely, yet the twin has edges
        // finer than a doubled pixel (it was drawn again, not enlarged).
        double error = 0.0;
        int finer = 0;
        for (int y = 0; y < base.height; ++y) {
            for (int x = 0; x < base.width; ++x) {
                const int a0 = twin->alpha(2 * x, 2 * y), a1 = twin->alpha(2 * x + 1, 2 * y);
                const int a2 = twin->alpha(2 * x, 2 * y + 1), a3 = twin->alpha(2 * x + 1, 2 * y + 1);
                // Each 2 × 2 block of the twin is averaged and compared with its base pixel; the
                // mean absolute error must stay below 6 out of 255.
                error += std::abs((a0 + a1 + a2 + a3) / 4.0 - base.alpha(x, y));
                // Counts blocks whose four alphas are not all equal; a plain pixel-doubling would
                // give zero, so more than 100 such blocks shows finer edges.
                finer += (a0 != a1 || a0 != a2 || a0 != a3) ? 1 : 0;
            }
        }
        EXPECT_LT(error / (static_cast<double>(base.width) * base.height), 6.0);
        EXPECT_GT(finer, 100);
    }
}

TEST(CritterSheets, OneRowOfFiveDirectionsAliveAndDead) {
    for (const std::string name : {"sheep", "boar", "seal"}) {
        for (const std::string suffix : {"", "-death"}) {
            const std::string path = "critters/" + name + suffix + ".png";
            SCOPED_TRACE(path);
            const Image& image = sheet(path);
            // 320 × 64 means five 64-pixel frames in a single row.
            ASSERT_EQ(image.width, 320);
            ASSERT_EQ(image.height, 64);
            for (int column = 0; column < 5; ++column) {
                EXPECT_GT(frameStats(image, column, 0).opaque, 40);
            }
        }
        // The middle-column frame of the living and dead sheets must differ on more than 30% of
        // the covered pixels.
        EXPECT_GT(frameDifference(sheet("critters/" + name + ".png"), 2, 0, sheet("critters/" + name + "-death.png"), 2, 0), 0.3);
    }
}

} // namespace

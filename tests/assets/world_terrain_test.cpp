// The terrain sheets against the real battlefield generator: every tile a battlefield can hold is drawn,
// neighbouring tiles meet without a seam in every pairing the generator produces, and the map previews
// show the generated maps.
#include "battle/sim/terrain.h"
#include "tests/assets/asset_list_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

using asset_test::Image;

const char* const kBiomes[] = {"summer", "winter", "wasteland", "divedov"};
constexpr int kColumns = 19;

// The tile indices and the horizontal and vertical neighbour pairs of every map of one biome over a few
// seeds.
struct BiomeUsage {
    std::set<int> tiles;
    std::set<std::pair<int, int>> across; // (left, right)
    std::set<std::pair<int, int>> down;   // (top, bottom)
};

const BiomeUsage& usage(int biome) {
    static std::map<int, BiomeUsage> cache;
    auto found = cache.find(biome);
    if (found != cache.end()) {
        return found->second;
    }
    BiomeUsage& result = cache[biome];
    brimvale::Terrain terrain;
    for (int map = biome; map < 20; map += 4) {
        for (std::uint32_t seed : {1u, 77u, 4000u}) {
            brimvale::generateTerrain(terrain, seed, map);
            for (int y = 0; y < brimvale::kGridCells; ++y) {
                for (int x = 0; x < brimvale::kGridCells; ++x) {
                    const int tile = terrain.tileAt(x, y);
                    result.tiles.insert(tile);
                    if (x + 1 < brimvale::kGridCells) {
                        result.across.insert({tile, terrain.tileAt(x + 1, y)});
                    }
                    if (y + 1 < brimvale::kGridCells) {
                        result.down.insert({tile, terrain.tileAt(x, y + 1)});
                    }
                }
            }
        }
    }
    return result;
}

const Image& sheet(const std::string& path) {
    static std::map<std::string, Image> cache;
    auto found = cache.find(path);
    if (found == cache.end()) {
        found = cache.emplace(path, asset_test::loadImage(path).value_or(Image{})).first;
    }
    return found->second;
}

const std::uint8_t* tilePixel(const Image& image, int tile, int x, int y) {
    const int side = image.width / kColumns;
    return image.pixel((tile % kColumns) * side + x, (tile / kColumns) * side + y);
}

double difference(const std::uint8_t* a, const std::uint8_t* b) {
    return (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2])) / 3.0;
}

TEST(TerrainSheets, SizesAndTwins) {
    for (const char* biome : kBiomes) {
        const std::string path = std::string("terrain/") + biome + ".png";
        SCOPED_TRACE(path);
        EXPECT_EQ(asset_test::imageSize(path), std::make_pair(608, 640));
        EXPECT_EQ(asset_test::imageSize("upscaled/" + path), std::make_pair(1216, 1280));
    }
}

TEST(TerrainSheets, EveryTileTheGeneratorUsesIsOpaque) {
    for (int biome = 0; biome < 4; ++biome) {
        for (const std::string prefix : {"", "upscaled/"}) {
            const std::string path = prefix + "terrain/" + kBiomes[biome] + ".png";
            SCOPED_TRACE(path);
            const Image& image = sheet(path);
            ASSERT_EQ(image.width % kColumns, 0);
            const int side = image.width / kColumns;
            ASSERT_GT(usage(biome).tiles.size(), 40u);
            for (int tile : usage(biome).tiles) {
                ASSERT_GE(tile, 0);
                ASSERT_LT(tile, 380);
                int holes = 0;
                for (int y = 0; y < side; ++y) {
                    for (int x = 0; x < side; ++x) {
                        holes += tilePixel(image, tile, x, y)[3] == 255 ? 0 : 1;
                    }
                }
                EXPECT_EQ(holes, 0) << "tile " << tile;
            }
        }
    }
}

// Across a border the colour changes no more than it does between the two pixel columns next to it.
double seamExcess(const Image& image, int first, int second, bool across) {
    const int side = image.width / kColumns;
    double seam = 0, inner = 0;
    for (int i = 0; i < side; ++i) {
        const auto at = [&](int tile, int along, int depth) {
            return across ? tilePixel(image, tile, depth, along) : tilePixel(image, tile, along, depth);
        };
        seam += difference(at(first, i, side - 1), at(second, i, 0));
        inner += 0.5 * (difference(at(first, i, side - 2), at(first, i, side - 1))
                           + difference(at(second, i, 0), at(second, i, 1)));
    }
    return (seam - inner) / side;
}

bool isObstaclePiece(int tile) {
    for (int piece : {102, 103, 104, 106, 107, 109, 110, 124, 125}) {
        if (tile == piece) {
            return true;
        }
    }
    return false;
}

TEST(TerrainSheets, NeighbouringGroundTilesMeetWithoutASeam) {
    for (int biome = 0; biome < 4; ++biome) {
        for (const std::string prefix : {"", "upscaled/"}) {
            const std::string path = prefix + "terrain/" + kBiomes[biome] + ".png";
            SCOPED_TRACE(path);
            const Image& image = sheet(path);
            ASSERT_GT(image.width, 0);
            double worst = 0;
            std::pair<int, int> worstPair;
            int pairs = 0;
            for (int direction = 0; direction < 2; ++direction) {
                for (const auto& pair : direction == 0 ? usage(biome).across : usage(biome).down) {
                    if (isObstaclePiece(pair.first) || isObstaclePiece(pair.second)) {
                        continue; // checked exactly below
                    }
                    ++pairs;
                    const double excess = seamExcess(image, pair.first, pair.second, direction == 0);
                    if (excess > worst) {
                        worst = excess;
                        worstPair = pair;
                    }
                }
            }
            EXPECT_GT(pairs, 100);
            // A crack or blade lying along a border column lifts the measure a few levels even where the
            // ground is continuous; a boundary that stops or shifts at a border lifts it well past ten.
            EXPECT_LT(worst, 9.0) << "tiles " << worstPair.first << " and " << worstPair.second;
        }
    }
}

// The largest channel difference between a border line of two tiles: column `x` (or row, when `rows`) of
// each.
int lineDifference(const Image& image, int first, int firstLine, int second, int secondLine, bool rows) {
    const int side = image.width / kColumns;
    int worst = 0;
    for (int i = 0; i < side; ++i) {
        const std::uint8_t* a = rows ? tilePixel(image, first, i, firstLine) : tilePixel(image, first, firstLine, i);
        const std::uint8_t* b = rows ? tilePixel(image, second, i, secondLine) : tilePixel(image, second, secondLine, i);
        for (int c = 0; c < 4; ++c) {
            worst = std::max(worst, std::abs(a[c] - b[c]));
        }
    }
    return worst;
}

TEST(TerrainSheets, ObstacleBlockPiecesJoinExactly) {
    // Pieces by (column, row): left, between, right; top, between, bottom.
    const int pieces[3][3] = {{104, 103, 102}, {106, 125, 124}, {107, 109, 110}};
    constexpr int kGround = 356;
    for (int biome = 0; biome < 4; ++biome) {
        for (const std::string prefix : {"", "upscaled/"}) {
            const std::string path = prefix + "terrain/" + kBiomes[biome] + ".png";
            SCOPED_TRACE(path);
            const Image& image = sheet(path);
            ASSERT_GT(image.width, 0);
            const int last = image.width / kColumns - 1;
            for (int column = 0; column < 3; ++column) {
                for (int row = 0; row < 3; ++row) {
                    const int piece = pieces[column][row];
                    SCOPED_TRACE(piece);
                    // Inner borders show what the middle piece of the same row or column shows there; outer
                    // borders show plain ground, so the block meets its surroundings without a seam.
                    const int between = pieces[1][row];
                    const int betweenRow = pieces[column][1];
                    EXPECT_LE(lineDifference(image, piece, last, column < 2 ? between : kGround, last, false), 3) << "right";
                    EXPECT_LE(lineDifference(image, piece, 0, column > 0 ? between : kGround, 0, false), 3) << "left";
                    EXPECT_LE(lineDifference(image, piece, last, row < 2 ? betweenRow : kGround, last, true), 3) << "bottom";
                    EXPECT_LE(lineDifference(image, piece, 0, row > 0 ? betweenRow : kGround, 0, true), 3) << "top";
                }
            }
        }
    }
}

TEST(TerrainSheets, BiomesLookDifferent) {
    // The plain open-ground tile of each biome has its own colour.
    std::array<std::array<double, 3>, 4> means{};
    for (int biome = 0; biome < 4; ++biome) {
        const Image& image = sheet(std::string("terrain/") + kBiomes[biome] + ".png");
        ASSERT_GT(image.width, 0);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const std::uint8_t* p = tilePixel(image, 356, x, y);
                for (int c = 0; c < 3; ++c) {
                    means[biome][c] += p[c] / 1024.0;
                }
            }
        }
    }
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            const double d = std::abs(means[a][0] - means[b][0]) + std::abs(means[a][1] - means[b][1])
                + std::abs(means[a][2] - means[b][2]);
            EXPECT_GT(d, 30.0) << kBiomes[a] << " and " << kBiomes[b];
        }
    }
}

TEST(MapPreviews, TwentySquarePreviewsOfTheGeneratedMaps) {
    for (int map = 0; map < 20; ++map) {
        const std::string path = "ui/maps/" + std::to_string(map) + ".png";
        SCOPED_TRACE(path);
        const auto image = asset_test::loadImage(path);
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(image->width, 384);
        ASSERT_EQ(image->height, 384);
        // The map's water shows blue-green, its open ground does not.
        brimvale::Terrain terrain;
        brimvale::generateTerrain(terrain, 2024, map);
        int water = 0, waterBluish = 0;
        for (int cy = 10; cy < 182; cy += 3) {
            for (int cx = 10; cx < 182; cx += 3) {
                bool open = false;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        open = open || terrain.cellClassAt(cx + dx, cy + dy) != brimvale::CellClass::Water;
                    }
                }
                if (open) {
                    continue; // only open water, away from the shore
                }
                const std::uint8_t* p = image->pixel(cx * 2 + 1, cy * 2 + 1);
                ++water;
                waterBluish += p[1] + p[2] > 2 * p[0] ? 1 : 0;
            }
        }
        if (water > 20) {
            EXPECT_GT(waterBluish, water * 8 / 10);
        }
        EXPECT_EQ(image->alpha(192, 192), 255);
    }
}

} // namespace

// The world images: buildings, projectiles, effects, pickups, HUD images, menu illustrations and map
// previews — sizes, frame layouts, twins and the few properties the scene relies on.
#include "tests/assets/asset_list_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using asset_test::Image;

// One sprite strip: square frames side by side in a single row, so the base image is frameSide
// high and frames * frameSide wide, and the upscaled twin doubles both. For example, the explosion
// has 16 frames of 96, giving 1536 x 96 and a twin of 3072 x 192.
struct Strip {
    std::string path;
    int frames;      // square frames in one row, side = height
    int frameSide;   // base pixels
};

// Read by the size test and by the every-frame test. A new strip added here is checked both ways.
const std::vector<Strip> kStrips = {
    {"buildings/summer.png", 6, 160},
    {"buildings/winter.png", 6, 160},
    {"projectiles/axe.png", 3, 32},
    {"projectiles/catapult-fire.png", 4, 32},
    {"projectiles/death-magic.png", 5, 32},
    {"projectiles/dragon-fire.png", 5, 32},
    {"projectiles/spear.png", 1, 32},
    {"effects/explosion.png", 16, 96},
};

// A single image with an exact base size. Its upscaled twin must be exactly twice as wide and
// twice as high: hero-haste is 128 x 64, so its twin is 256 x 128.
struct Pair {
    std::string path;
    int width;
    int height;
};

const std::vector<Pair> kPairs = {
    {"effects/hero-haste.png", 128, 64},
    {"effects/necrolyte-aura.png", 128, 64},
    {"ui/experience-stone.png", 16, 16},
    {"ui/elite-experience-orb.png", 24, 24},
    {"ui/meat.png", 32, 32},
    {"ui/health-elixir.png", 32, 32},
};

// Records a non-fatal failure with SDL_image's error text and still returns an empty Image. The
// caller's own size assertion then stops the test before any pixel is read.
Image load(const std::string& path) {
    auto image = asset_test::loadImage(path);
    EXPECT_TRUE(image.has_value()) << path << ": " << IMG_GetError();
    return image.value_or(Image{});
}

// Counts pixels in the given rectangle whose alpha is at least `threshold`. The caller picks a
// threshold to mean "visibly there" (40), "half covered" (128) or "solid" (250, 255).
int opaqueCount(const Image& image, int x0, int y0, int w, int h, int threshold = 128) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            count += image.alpha(x, y) >= threshold ? 1 : 0;
        }
    }
    return count;
}

TEST(WorldImages, StripsAreOneRowOfSquareFramesWithTwinsAtTwiceTheSize) {
    for (const Strip& strip : kStrips) {
        SCOPED_TRACE(strip.path);
        const auto base = asset_test::imageSize(strip.path);
        const auto twin = asset_test::imageSize("upscaled/" + strip.path);
        ASSERT_TRUE(base && twin);
        EXPECT_EQ(base->second, strip.frameSide);
        // Width must be the frame count times the height, e.g. the axe is 3 * 32 = 96 wide.
        EXPECT_EQ(base->first, strip.frames * base->second);
        EXPECT_EQ(twin->first, 2 * base->first);
        EXPECT_EQ(twin->second, 2 * base->second);
    }
}

TEST(WorldImages, EveryFrameOfEveryStripShowsSomething) {
    for (const Strip& strip : kStrips) {
        for (const std::string prefix : {"", "upscaled/"}) {
            SCOPED_TRACE(prefix + strip.path);
            const Image image = load(prefix + strip.path);
            ASSERT_GT(image.height, 0);
            const int side = image.height;
            for (int frame = 0; frame < strip.frames; ++frame) {
                // A frame passes once more than side / 2 pixels reach alpha 40: over 16 of the
                // 1024 pixels of a 32-pixel frame. Only an empty or nearly empty frame fails.
                EXPECT_GT(opaqueCount(image, frame * side, 0, side, side, 40), side / 2) << "frame " << frame;
            }
        }
    }
}

TEST(WorldImages, PairsHaveTheirSizeAndTwin) {
    for (const Pair& pair : kPairs) {
        SCOPED_TRACE(pair.path);
        const auto base = asset_test::imageSize(pair.path);
        const auto twin = asset_test::imageSize("upscaled/" + pair.path);
        ASSERT_TRUE(base && twin);
        EXPECT_EQ(*base, std::make_pair(pair.width, pair.height));
        EXPECT_EQ(*twin, std::make_pair(2 * pair.width, 2 * pair.height));
    }
}

// Compares each 2 x 2 block of the twin with the base pixel under it. The block's mean alpha must
// track the base within 8 levels on average, so the twin shows the same shape. More than 20 blocks
// must hold unequal alphas, which a plain pixel-doubling never produces because it makes four
// equal copies.
TEST(WorldImages, UpscaledTwinsAreDrawnAgainNotEnlarged) {
    for (const std::string path : {"buildings/summer.png", "effects/explosion.png", "ui/meat.png", "projectiles/axe.png"}) {
        SCOPED_TRACE(path);
        const Image base = load(path);
        const Image twin = load("upscaled/" + path);
        ASSERT_EQ(twin.width, 2 * base.width);
        double error = 0.0;
        int finer = 0;
        for (int y = 0; y < base.height; ++y) {
            for (int x = 0; x < base.width; ++x) {
                const int a0 = twin.alpha(2 * x, 2 * y), a1 = twin.alpha(2 * x + 1, 2 * y);
                const int a2 = twin.alpha(2 * x, 2 * y + 1), a3 = twin.alpha(2 * x + 1, 2 * y + 1);
                error += std::abs((a0 + a1 + a2 + a3) / 4.0 - base.alpha(x, y));
                finer += (a0 != a1 || a0 != a2 || a0 != a3) ? 1 : 0;
            }
        }
        // Mean absolute alpha error per base pixel.
        EXPECT_LT(error / (static_cast<double>(base.width) * base.height), 8.0);
        EXPECT_GT(finer, 20);
    }
}

TEST(WorldImages, BuildingsStandOnTheFootprintLineInsideTheirFrames) {
    // The scene places a frame so that its row 140 (of 160) is the footprint's bottom edge.
    for (const std::string path : {"buildings/summer.png", "buildings/winter.png"}) {
        SCOPED_TRACE(path);
        const Image image = load(path);
        ASSERT_EQ(image.height, 160);
        for (int kind = 0; kind < 6; ++kind) {
            const int x0 = kind * 160;
            // Rows 120..139 of each 160-pixel frame need over 500 solid pixels, of the 3200 there.
            // Rows 150..159 must hold nothing at alpha 200 or more. The first and last columns
            // must be empty at alpha 40.
            EXPECT_GT(opaqueCount(image, x0, 120, 160, 20, 250), 500) << "kind " << kind;
            EXPECT_EQ(opaqueCount(image, x0, 150, 160, 10, 200), 0) << "kind " << kind << " reaches below the ground";
            EXPECT_EQ(opaqueCount(image, x0, 0, 1, 160, 40) + opaqueCount(image, x0 + 159, 0, 1, 160, 40), 0)
                << "kind " << kind << " is cut at the frame's side";
        }
    }
}

// Centre of the brightest pixels of a frame, relative to the frame centre.
std::pair<double, double> hotSpot(const Image& image, int frame) {
    // Frames are square, so the image height is also the frame width.
    const int side = image.height;
    double sx = 0, sy = 0, total = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const std::uint8_t* p = image.pixel(frame * side + x, y);
            // A pixel counts as hot when it is nearly opaque with red at least 250 and green at
            // least 200. Blue is left free.
            const double heat = p[3] >= 200 && p[0] >= 250 && p[1] >= 200 ? 1.0 : 0.0;
            // Offsets use pixel centres measured from the frame centre. In a 64-pixel frame, x = 0
            // gives -31.5 and x = 63 gives +31.5.
            sx += heat * (x + 0.5 - side / 2.0);
            sy += heat * (y + 0.5 - side / 2.0);
            total += heat;
        }
    }
    // A frame with no hot pixel reports (0, 0), which the direction checks below reject, instead
    // of dividing by zero.
    return total > 0 ? std::make_pair(sx / total, sy / total) : std::make_pair(0.0, 0.0);
}

// Frames 0, 1, 2 and 4 face north, north-east, east and south. Image y grows downwards, so north
// means a negative y offset. The thresholds are in upscaled pixels.
TEST(WorldImages, FireballColumnsFlyNorthThroughEastToSouth) {
    const Image image = load("upscaled/projectiles/dragon-fire.png");
    ASSERT_EQ(image.width, 5 * image.height);
    const auto north = hotSpot(image, 0);
    const auto east = hotSpot(image, 2);
    const auto south = hotSpot(image, 4);
    EXPECT_LT(north.second, -2.0);
    EXPECT_GT(east.first, 2.0);
    EXPECT_GT(south.second, 2.0);
    const auto northEast = hotSpot(image, 1);
    EXPECT_GT(northEast.first, 1.0);
    EXPECT_LT(northEast.second, -1.0);
}

TEST(WorldImages, SpearPointsRight) {
    const Image image = load("upscaled/projectiles/spear.png");
    // Finds the horizontal extent of pixels with alpha 128 or more. That span must cover over
    // three quarters of the width, so the spear lies horizontally.
    int rightmost = 0, leftmost = image.width;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.alpha(x, y) >= 128) {
                rightmost = std::max(rightmost, x);
                leftmost = std::min(leftmost, x);
            }
        }
    }
    // The iron tip (pale grey) lies at the right end.
    int tipPixels = 0;
    for (int y = 0; y < image.height; ++y) {
        // Scans the nine columns ending at the rightmost opaque column. Pale means red and blue
        // both above 150.
        for (int x = rightmost - 8; x <= rightmost; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            tipPixels += (p[3] >= 200 && p[0] > 150 && p[2] > 150) ? 1 : 0;
        }
    }
    EXPECT_GT(rightmost - leftmost, image.width * 3 / 4);
    EXPECT_GT(tipPixels, 5);
}

TEST(WorldImages, ExperienceStoneIsPaleSoTintingShows) {
    const Image image = load("ui/experience-stone.png");
    double light = 0, spread = 0;
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            // Only fully opaque pixels are measured. Lightness is the channel mean scaled to 0..1,
            // and spread is (max - min) / 255, so a low spread means nearly grey.
            if (p[3] >= 250) {
                light += (p[0] + p[1] + p[2]) / (3.0 * 255.0);
                spread += (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]})) / 255.0;
                ++count;
            }
        }
    }
    ASSERT_GT(count, 40);
    EXPECT_GT(light / count, 0.6);
    EXPECT_LT(spread / count, 0.1);
}

TEST(HudImages, PortraitCoversTheBadgeRegion) {
    const auto size = asset_test::imageSize("ui/footman-portrait.png");
    ASSERT_TRUE(size.has_value());
    EXPECT_GE(size->first, 46);
    EXPECT_GE(size->second, 38);
    const Image image = load("ui/footman-portrait.png");
    // The whole top-left 46 x 38 area must be fully opaque; one translucent pixel fails.
    EXPECT_EQ(opaqueCount(image, 0, 0, 46, 38, 255), 46 * 38);
}

TEST(HudImages, VignetteIsClearInsideAndStretchesCleanlyAlongTheEdges) {
    const Image image = load("ui/low-health-vignette-v2.png");
    ASSERT_GT(image.width, 0);
    ASSERT_EQ(image.width % 4, 0);
    // q is a quarter of the width: the size of the corner cells, and the depth of the top edge
    // band that is checked.
    const int q = image.width / 4;
    EXPECT_EQ(image.alpha(image.width / 2, image.height / 2), 0);
    EXPECT_GT(image.alpha(0, image.height / 2), 180);
    EXPECT_GT(image.alpha(1, 1), 180);
    // The edge cells are stretched along the edge: across the top cell each row holds one value.
    for (int y = 0; y < q; y += 7) {
        const int first = image.alpha(q, y);
        for (int x = q; x < image.width - q; x += 5) {
            ASSERT_EQ(image.alpha(x, y), first) << "row " << y;
        }
        EXPECT_GE(first, image.alpha(q, y + 1)) << "darker towards the border";
    }
}

TEST(MenuArt, IllustrationsAreOpaqueFullScreenPictures) {
    for (const std::string path : {"ui/titlepic.png", "ui/victory-art.png", "ui/defeat-art.png"}) {
        SCOPED_TRACE(path);
        const Image image = load(path);
        ASSERT_EQ(image.width, 1920);
        ASSERT_EQ(image.height, 1080);
        // Luminance is the plain mean of the three channels, sampled every ninth pixel in both
        // directions. The variance is E[l^2] - mean^2, so the standard deviation must exceed 20.
        double sum = 0, sumSq = 0;
        int samples = 0;
        for (int y = 0; y < image.height; y += 9) {
            for (int x = 0; x < image.width; x += 9) {
                const std::uint8_t* p = image.pixel(x, y);
                ASSERT_EQ(p[3], 255);
                const double l = (p[0] + p[1] + p[2]) / 3.0;
                sum += l;
                sumSq += l * l;
                ++samples;
            }
        }
        const double mean = sum / samples;
        EXPECT_GT(std::sqrt(sumSq / samples - mean * mean), 20.0) << "a picture, not a flat fill";
    }
}

TEST(MenuArt, ThreeDifferentScenes) {
    const Image title = load("ui/titlepic.png");
    const Image victory = load("ui/victory-art.png");
    const Image defeat = load("ui/defeat-art.png");
    auto meanLight = [](const Image& image) {
        double sum = 0;
        // Samples every 97th pixel (a stride of 4 * 97 bytes) and sums three channels, so the
        // result runs from 0 to 765. The 60 margin below is on that scale.
        for (std::size_t i = 0; i < image.rgba.size(); i += 4 * 97) {
            sum += image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2];
        }
        return sum / (image.rgba.size() / (4.0 * 97));
    };
    // Victory is bathed in daylight, defeat is the darkest.
    EXPECT_GT(meanLight(victory), meanLight(title) + 60);
    EXPECT_LT(meanLight(defeat), meanLight(title));
}

} // namespace

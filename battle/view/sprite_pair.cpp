/*
 * Loads a battle image together with its double-size twin from "upscaled/" below the asset root,
 * checks the twin's size against the base, and sets pixel-art filtering on both before moving them
 * into the caller's SpritePair. Path joining and the wrong-size sentence are shared helpers. The
 * sized overload runs the plain loader first and then checks the base's own dimensions. On every
 * false return, pair holds no textures.
 */
#include "battle/view/sprite_pair.h"

#include "engine/graphics.h"

namespace brimvale {

// Both base dimensions must be positive, so a 0 x 0 base with a 0 x 0 twin is rejected even though
// 0 is twice 0; a 40 x 24 base accepts only an 80 x 48 twin.
bool isUpscaledTwin(int baseWidth, int baseHeight, int upscaledWidth, int upscaledHeight) {
    return baseWidth > 0 && baseHeight > 0 && upscaledWidth == 2 * baseWidth && upscaledHeight == 2 * baseHeight;
}

std::string assetFile(const std::string& assetRoot, const std::string& relative) {
    // An empty root returns the relative path unchanged, and a root that already ends in '/' gets
    // no second slash: "assets/" and "assets" both give "assets/hero.png".
    if (assetRoot.empty() || assetRoot.back() == '/') {
        return assetRoot + relative;
    }
    return assetRoot + "/" + relative;
}

std::string wrongImageSize(const std::string& file, int width, int height, const std::string& expected) {
    return "Battle image '" + file + "' is " + std::to_string(width) + " x " + std::to_string(height) +
           "; expected " + expected;
}

bool loadSpritePair(engine::Graphics& graphics, const std::string& assetRoot, const std::string& relative,
                    SpritePair& pair, std::string& problem) {
    // Reset first, so each early return below leaves pair empty and problem empty unless a later
    // step fills it.
    pair = SpritePair{};
    problem.clear();
    const std::string baseFile = assetFile(assetRoot, relative);
    std::shared_ptr<engine::Texture> base = graphics.loadImage(baseFile);
    // A base that fails to load returns with problem still empty, and the twin is never tried.
    if (base == nullptr) {
        return false;
    }
    const std::string twinFile = assetFile(assetRoot, "upscaled/" + relative);
    std::shared_ptr<engine::Texture> upscaled = graphics.loadImage(twinFile);
    if (upscaled == nullptr) {
        return false;
    }
    const int width = base->pixelWidth();
    const int height = base->pixelHeight();
    // Example: a 32 x 32 base with a 64 x 48 twin reports the twin as 64 x 48, expected "64 x 64,
    // twice its base".
    if (!isUpscaledTwin(width, height, upscaled->pixelWidth(), upscaled->pixelHeight())) {
        problem = wrongImageSize(twinFile, upscaled->pixelWidth(), upscaled->pixelHeight(),
                                 std::to_string(2 * width) + " x " + std::to_string(2 * height) +
                                     ", twice its base '" + baseFile + "'");
        return false;
    }
    // The twin's filtering is set only after the base's succeeds, and either failure is reported
    // under the base file's name.
    if (!base->setPixelArt(true) || !upscaled->setPixelArt(true)) {
        problem = "Unable to set nearest-neighbour filtering on battle image '" + baseFile + "'";
        return false;
    }
    // The textures are moved in only after every check passes, so pair is never left half filled.
    pair.base = std::move(base);
    pair.upscaled = std::move(upscaled);
    return true;
}

bool loadSpritePair(engine::Graphics& graphics, const std::string& assetRoot, const std::string& relative,
                    int width, int height, SpritePair& pair, std::string& problem) {
    if (!loadSpritePair(graphics, assetRoot, relative, pair, problem)) {
        return false;
    }
    // The base is checked only after the pair has loaded and its filtering is set; for example,
    // asking for 32 x 32 when the base is 48 x 32 names the base file with "48 x 32; expected 32 x
    // 32".
    if (pair.base->pixelWidth() != width || pair.base->pixelHeight() != height) {
        problem = wrongImageSize(assetFile(assetRoot, relative), pair.base->pixelWidth(), pair.base->pixelHeight(),
                                 std::to_string(width) + " x " + std::to_string(height));
        // The inner call already filled pair, so it is emptied again to keep the empty-on-failure
        // rule.
        pair = SpritePair{};
        return false;
    }
    return true;
}

}  // namespace brimvale

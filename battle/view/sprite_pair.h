#pragma once

#include <memory>
#include <string>

#include "engine/texture.h"

namespace engine {
class Graphics;
}

namespace brimvale {

// One battle image and its twice-as-large twin under "upscaled/". Pixel-art mode draws `base`, smooth mode
// draws `upscaled`; both are drawn at the same size, so only the sharpness differs.
struct SpritePair {
    std::shared_ptr<engine::Texture> base;
    std::shared_ptr<engine::Texture> upscaled;

    const engine::Texture* pick(bool pixelArt) const { return pixelArt ? base.get() : upscaled.get(); }
    bool loaded() const { return base != nullptr && upscaled != nullptr; }
};

// The twin is exactly twice the base in both dimensions.
bool isUpscaledTwin(int baseWidth, int baseHeight, int upscaledWidth, int upscaledHeight);

// Loads `relative` and "upscaled/" + `relative` below the asset root, both with nearest-neighbour filtering.
// False when either is missing, the twin is not exactly twice the base, or the filtering cannot be set. The
// image loader reports a missing or undecodable file; for an image that loaded but cannot be used, `problem`
// holds one sentence naming the file, what was expected and what was found (otherwise it is left empty).
bool loadSpritePair(engine::Graphics& graphics, const std::string& assetRoot, const std::string& relative,
                    SpritePair& pair, std::string& problem);

// As loadSpritePair, and the base must be exactly width x height.
bool loadSpritePair(engine::Graphics& graphics, const std::string& assetRoot, const std::string& relative,
                    int width, int height, SpritePair& pair, std::string& problem);

// "Battle image 'FILE' is W x H; expected WHAT": the sentence of an image of the wrong size.
std::string wrongImageSize(const std::string& file, int width, int height, const std::string& expected);

// Asset root joined with a relative path by "/".
std::string assetFile(const std::string& assetRoot, const std::string& relative);

}  // namespace brimvale

#include "battle/view/sprite_pair.h"

#include "engine/graphics.h"

namespace brimvale {

bool isUpscaledTwin(int baseWidth, int baseHeight, int upscaledWidth, int upscaledHeight) {
    return baseWidth > 0 && baseHeight > 0 && upscaledWidth == 2 * baseWidth && upscaledHeight == 2 * baseHeight;
}

std::string assetFile(const std::string& assetRoot, const std::string& relative) {
    if (assetRoot.empty() || assetRoot.back() == '/') {
        return assetRoot + relative;
    }
    return assetRoot + "/" + relative;
}

bool loadSpritePair(engine::Graphics& graphics, const std::string& assetRoot, const std::string& relative,
                    SpritePair& pair) {
    pair = SpritePair{};
    std::shared_ptr<engine::Texture> base = graphics.loadImage(assetFile(assetRoot, relative));
    if (base == nullptr) {
        return false;
    }
    std::shared_ptr<engine::Texture> upscaled = graphics.loadImage(assetFile(assetRoot, "upscaled/" + relative));
    if (upscaled == nullptr ||
        !isUpscaledTwin(base->pixelWidth(), base->pixelHeight(), upscaled->pixelWidth(), upscaled->pixelHeight())) {
        return false;
    }
    if (!base->setPixelArt(true) || !upscaled->setPixelArt(true)) {
        return false;
    }
    pair.base = std::move(base);
    pair.upscaled = std::move(upscaled);
    return true;
}

bool loadSpritePair(engine::Graphics& graphics, const std::string& assetRoot, const std::string& relative,
                    int width, int height, SpritePair& pair) {
    if (!loadSpritePair(graphics, assetRoot, relative, pair)) {
        return false;
    }
    if (pair.base->pixelWidth() != width || pair.base->pixelHeight() != height) {
        pair = SpritePair{};
        return false;
    }
    return true;
}

}  // namespace brimvale

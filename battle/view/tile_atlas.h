#pragma once

#include <cstdint>
#include <memory>

#include "engine/graphics_types.h"
#include "engine/texture.h"

namespace brimvale {

// The terrain tiles of one biome: 19 columns by 20 rows of tiles, numbered row by row, each 32 x 32
// battlefield pixels. The cell size follows the texture, so the same atlas serves the base sheet (32-pixel
// cells) and its upscaled twin (64-pixel cells).
struct TileAtlas {
    static constexpr std::int32_t kColumns = 19;
    static constexpr std::int32_t kRows = 20;
    static constexpr std::int32_t kTileCount = kColumns * kRows;
    static constexpr float kTileSize = 32.0f;  // battlefield pixels

    std::shared_ptr<engine::Texture> texture;

    bool valid() const { return texture != nullptr; }
    bool validIndex(std::int32_t tile) const { return valid() && tile >= 0 && tile < kTileCount; }
    // The atlas cell of a tile, in texture pixels.
    engine::Rect source(std::int32_t tile) const;
};

// The source rectangle of tile n in an atlas texture of the given pixel size.
engine::Rect tileSource(std::int32_t tile, int textureWidth, int textureHeight);

}  // namespace brimvale

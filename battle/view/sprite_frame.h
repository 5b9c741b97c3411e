#pragma once

#include <cstdint>

#include "battle/sim/vec2.h"
#include "engine/graphics_types.h"

// Where one frame of a five-column unit sheet is cut and where it lands. Pure arithmetic, so it can be
// checked without a renderer.
namespace brimvale {

// The sheet column of an 8-way facing (0 north, clockwise): north, north-east, east, south-east, south;
// the three west-facing directions reuse the east-facing columns mirrored.
std::int32_t spriteColumn(std::uint32_t direction);
bool spriteMirrored(std::uint32_t direction);
// A requested row clamped into the sheet: negative gives 0, beyond the last the last.
std::int32_t clampSpriteRow(std::int32_t row, std::int32_t rows);
// floor(value) taken modulo 256 as a byte, as every computed colour channel of the scene is.
std::uint8_t floorByte(float value);
// The alpha byte of a faded sprite: floorByte(255 alpha), so 0.999 gives 254.
std::uint8_t alphaByte(float alpha);

struct SpriteFrame {
    engine::Rect source;       // texture pixels
    engine::Rect destination;  // logical screen
    bool mirrored = false;
    std::int32_t column = 0;
    std::int32_t row = 0;
};

// The frame of a textureWidth x textureHeight sheet for a unit whose position lands on `screen`: the frame
// side f = width / 5, drawn f (pixel art) or f / 2 (upscaled sheet) battlefield pixels times `scale`, so both
// sheets give the same size; centred horizontally, with the point at three quarters of its height on the
// position; `squash` flattens it from the top.
SpriteFrame spriteFrame(int textureWidth, int textureHeight, Vec2 screen, std::uint32_t direction, std::int32_t row,
                        bool pixelArt, float scale, float squash);

}  // namespace brimvale

// The game's own PNG reader against SDL_image: the same RGBA pixels for every kind of PNG, and a damaged file
// refused whether its pixels are kept or only its size.
#include "engine/image_decoding.h"
#include "engine/png_decoding.h"

#include "tests/app/temporary_folder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One PNG layout for writeTestPng: the libpng colour type and bit depth, Adam7 interlacing or not,
// and which transparency chunk is written, if any.
struct PngKind {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced;
    bool transparency;  // a tRNS chunk: palette alphas, or one transparent colour
    bool oneClearEntry = false;  // the palette's alphas are all opaque but one
};

// A 7 x 5 image (odd sizes exercise every interlace pass) of a colour ramp of the kind's channels.
void writeTestPng(const std::string& path, const PngKind& kind) {
    constexpr int kWidth = 7;
    constexpr int kHeight = 5;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // No error handlers are given, so libpng reports a write error by longjmp to the setjmp point
    // below; that returns nonzero and the assertion fails.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, kind.bitDepth, kind.colorType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette kinds get 2^bitDepth entries, 16 at depth 4 and 256 at depth 8. Other kinds get
    // none, which leaves both vectors empty and skips the PLTE chunk.
    const int entries = kind.colorType == PNG_COLOR_TYPE_PALETTE ? 1 << kind.bitDepth : 0;
    std::vector<png_color> palette(static_cast<std::size_t>(entries));
    std::vector<png_byte> alphas(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        palette[i] = png_color{static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11),
                               static_cast<png_byte>(i * 5)};
        // Entry 1 is always fully transparent. The other entries are opaque for oneClearEntry, or
        // else fall by 3 per index, e.g. 210 at index 15 of a 4-bit palette.
        alphas[i] = static_cast<png_byte>(i == 1 ? 0 : kind.oneClearEntry ? 255 : 255 - i * 3);
    }
    if (entries > 0) {
        png_set_PLTE(png, info, palette.data(), entries);
    }
    if (kind.transparency) {
        if (entries > 0) {
            // Palette kinds write one alpha per entry; other kinds write a single colour key
            // instead.
            png_set_tRNS(png, info, alphas.data(), entries, nullptr);
        } else {
            png_color_16 key{};
            key.red = 3;
            key.green = 6;
            key.blue = 9;
            // Only the RGB kind uses this key, because no grey kind in the tests sets
            // transparency.
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    png_write_info(png, info);
    // Rows hold one sample per byte even below 8 bits, and packing has libpng pack them; the 2-bit
    // grey rows are therefore 7 bytes wide.
    png_set_packing(png);
    if (kind.bitDepth == 16) {
        png_set_swap(png);  // rows below are in the machine's order
    }
    // Samples per pixel by colour type; grey and palette both use one.
    const int channels = kind.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                         : kind.colorType == PNG_COLOR_TYPE_RGB      ? 3
                         : kind.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                        : 1;
    const int sampleBytes = kind.bitDepth == 16 ? 2 : 1;
    // The largest value a sample may take: the last palette index, or 2^depth - 1, e.g. 3 for
    // 2-bit grey and 65535 for 16-bit.
    const int maxSample = kind.colorType == PNG_COLOR_TYPE_PALETTE ? entries - 1 : (1 << kind.bitDepth) - 1;
    // Each row holds width x channels x bytes per sample, e.g. 7 x 4 x 2 = 56 bytes for 16-bit
    // RGBA.
    std::vector<std::vector<png_byte>> rows(kHeight, std::vector<png_byte>(kWidth * channels * sampleBytes));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < channels; ++c) {
                // The multiply, wrapped in unsigned arithmetic, then shift and modulo, turn the
                // position mix into a varied but valid sample. For example, x = 1, y = 0, c = 0 in
                // an 8-bit kind gives 3 * 2654435761 wrapped to 3668339987, shifted by 7 to
                // 28658906, then taken mod 256 to give 218.
                const int value = ((x * 3 + y * 5 + c * 7) * 2654435761u >> 7) % (maxSample + 1);
                png_byte* sample = &rows[y][(x * channels + c) * sampleBytes];
                if (sampleBytes == 2) {
                    *reinterpret_cast<std::uint16_t*>(sample) = static_cast<std::uint16_t>(value);
                } else {
                    *sample = static_cast<png_byte>(value);
                }
            }
        }
    }
    // The transparent colour of the RGB kind appears at the origin.
    if (kind.transparency && kind.colorType == PNG_COLOR_TYPE_RGB && sampleBytes == 1) {
        // Bytes 0..2 of row 0 are the first pixel's red, green and blue.
        rows[0][0] = 3;
        rows[0][1] = 6;
        rows[0][2] = 9;
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) {
        pointers.push_back(row.data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// SDL_image's pixels of the file, as 32-bit RGBA.
std::vector<std::uint8_t> sdlImagePixels(const std::string& path, int& width, int& height) {
    // Returns an empty vector if SDL_image cannot load the file, leaving width and height
    // unchanged. Otherwise it converts to RGBA32 and copies w*4 bytes per row, dropping any pitch
    // padding, so results compare byte for byte.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    width = rgba->w;
    height = rgba->h;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        pixels.insert(pixels.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

// The same row copy for a surface already taken to be 4 bytes per pixel, skipping pitch padding.
std::vector<std::uint8_t> surfacePixels(const SDL_Surface& surface) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
        pixels.insert(pixels.end(), row, row + surface.w * 4);
    }
    return pixels;
}

// Each kind is written to the same path, replacing the last one, and SDL_image's RGBA result is
// the reference. decodeImageSize must agree on the size while returning no surface.
TEST(PngDecoding, EveryKindOfPngGivesSdlImagesPixels) {
    const PngKind kinds[] = {
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
        {"rgba interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
        {"rgba 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
        {"rgb", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"rgb with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, false},
        {"palette with alphas", PNG_COLOR_TYPE_PALETTE, 4, false, true},
        {"palette with one clear entry", PNG_COLOR_TYPE_PALETTE, 8, true, true, true},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false, false},
        {"grey 2-bit", PNG_COLOR_TYPE_GRAY, 2, false, false},
        {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, true, false},
    };
    TemporaryFolder folder("png-decoding");
    for (const PngKind& kind : kinds) {
        const std::string path = (folder.path() / "kind.png").string();
        writeTestPng(path, kind);
        int width = 0;
        int height = 0;
        const std::vector<std::uint8_t> expected = sdlImagePixels(path, width, height);
        ASSERT_FALSE(expected.empty()) << kind.name << ": " << SDL_GetError();
        const engine::DecodedImage image = engine::decodeImage(path);
        ASSERT_NE(image.surface, nullptr) << kind.name << ": " << image.error;
        EXPECT_EQ(image.surface->format->format, SDL_PIXELFORMAT_RGBA32) << kind.name;
        EXPECT_EQ(image.width, width) << kind.name;
        EXPECT_EQ(image.height, height) << kind.name;
        EXPECT_EQ(surfacePixels(*image.surface), expected) << kind.name;
        const engine::DecodedImage size = engine::decodeImageSize(path);
        EXPECT_EQ(size.surface, nullptr) << kind.name;
        EXPECT_EQ(size.width, width) << kind.name;
        EXPECT_EQ(size.height, height) << kind.name;
    }
}

TEST(PngDecoding, ADamagedFileIsRefusedWhetherPixelsOrOnlyTheSizeAreWanted) {
    TemporaryFolder folder("png-damage");
    const std::string good = (folder.path() / "good.png").string();
    writeTestPng(good, PngKind{"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false});
    std::ifstream in(good, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 60u);
    // One byte in the middle of the image data flipped, or the file ending inside the image data.
    const std::string text(bytes.begin(), bytes.end());
    // A PNG chunk is a 4-byte big-endian length, then the 4-byte type, then the data, so data + 4
    // is the first IDAT data byte.
    const std::size_t data = text.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    // Only the two low bytes of the length are read, which covers a chunk under 65536 bytes such
    // as this small image's.
    const auto length = static_cast<std::size_t>(static_cast<unsigned char>(text[data - 2]) << 8 |
                                                 static_cast<unsigned char>(text[data - 1]));
    std::vector<char> flipped = bytes;
    // Flipping bit 0x10 in the middle of the data keeps the file's length, but the chunk no longer
    // matches its stored CRC; truncated ends the file at that same byte.
    flipped[data + 4 + length / 2] ^= 0x10;
    const std::vector<char> truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(data + 4 + length / 2));
    // Both files keep an intact header, so size-only decoding must still read into the image data
    // to refuse them.
    for (const auto& [name, content] : {std::pair{"flipped.png", flipped}, std::pair{"truncated.png", truncated}}) {
        const std::string path = (folder.path() / name).string();
        std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
        const engine::DecodedImage image = engine::decodeImage(path);
        EXPECT_FALSE(image.decoded()) << name;
        EXPECT_EQ(image.surface, nullptr) << name;
        EXPECT_FALSE(image.error.empty()) << name;
        const engine::DecodedImage size = engine::decodeImageSize(path);
        EXPECT_FALSE(size.decoded()) << name;
        EXPECT_FALSE(size.error.empty()) << name;
    }
}

TEST(PngDecoding, OtherFormatsAndMissingFilesGoThroughSdlImage) {
    TemporaryFolder folder("png-other");
    // SDL_SaveBMP writes the blank surface; both decodeImage and decodeImageSize must report 3 x 2
    // from it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    const std::string bmp = (folder.path() / "picture.bmp").string();
    ASSERT_EQ(SDL_SaveBMP(surface, bmp.c_str()), 0);
    SDL_FreeSurface(surface);
    const engine::DecodedImage image = engine::decodeImage(bmp);
    ASSERT_TRUE(image.decoded()) << image.error;
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(engine::decodeImageSize(bmp).width, 3);
    // A missing file still reports failure through decoded() and a non-empty error.
    const engine::DecodedImage missing = engine::decodeImage((folder.path() / "missing.png").string());
    EXPECT_FALSE(missing.decoded());
    EXPECT_FALSE(missing.error.empty());
}

}  // namespace

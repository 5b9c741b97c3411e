#pragma once

// A decoded image of the generated asset folder, as straight RGBA bytes, for the asset tests.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace asset_test {

inline std::filesystem::path assetRoot() {
    return std::filesystem::path(BRIMVALE_BINARY_DIR) / "assets";
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint8_t alpha(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Loads a PNG relative to the asset root; nothing when it is missing or cannot be decoded.
inline std::optional<Image> loadImage(const std::string& relative) {
    const std::filesystem::path path = assetRoot() / relative;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return std::nullopt;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        return std::nullopt;
    }
    Image image;
    image.width = converted->w;
    image.height = converted->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    SDL_LockSurface(converted);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::ptrdiff_t>(y) * converted->pitch;
        std::copy(row, row + image.width * 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * image.width * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return image;
}

// The width and height of a PNG from its header, without decoding it; nothing when unreadable.
inline std::optional<std::pair<int, int>> imageSize(const std::string& relative) {
    SDL_RWops* file = SDL_RWFromFile((assetRoot() / relative).c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::uint8_t header[24] = {};
    const bool complete = SDL_RWread(file, header, 1, sizeof header) == sizeof header;
    SDL_RWclose(file);
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!complete || !std::equal(signature, signature + 8, header)) {
        return std::nullopt;
    }
    auto big = [&](int at) {
        return static_cast<int>((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]);
    };
    return std::make_pair(big(16), big(20));
}

} // namespace asset_test

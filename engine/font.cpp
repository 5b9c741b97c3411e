#include "engine/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

std::atomic<uint64_t> nextFontSerial{1};

} // namespace

Font::Font(TTF_Font* handle, float size) : handle_(handle), size_(size), serial_(nextFontSerial.fetch_add(1)) {}

Font::~Font() {
    if (handle_ != nullptr) {
        TTF_CloseFont(handle_);
    }
    for (TTF_Font* fallback : fallbacks_) {
        TTF_CloseFont(fallback);
    }
}

FontChain Font::chain(std::size_t preferred) const {
    FontChain chain{handle_, {}};
    if (preferred < fallbacks_.size())
        chain.fallbacks.push_back(fallbacks_[preferred]);
    for (std::size_t i = 0; i < fallbacks_.size(); ++i) {
        if (i != preferred)
            chain.fallbacks.push_back(fallbacks_[i]);
    }
    return chain;
}

int setFontPointSize(TTF_Font* font, float points) {
    if (font == nullptr || !std::isfinite(points) || points <= 0.0f) {
        SDL_SetError("Invalid font size");
        return -1;
    }
    // FreeType sizes glyphs at points x dpi / 72. Whole sizes keep the plain 72 dpi; fractional ones are
    // expressed as one point at a proportionally higher resolution (exact to 1/72 point).
    const float whole = std::round(points);
    if (std::fabs(points - whole) < 1e-4f) {
        return TTF_SetFontSizeDPI(font, static_cast<int>(whole), 72, 72);
    }
    const auto dpi = static_cast<unsigned int>(std::max(1L, std::lround(points * 72.0f)));
    return TTF_SetFontSizeDPI(font, 1, dpi, dpi);
}

} // namespace engine

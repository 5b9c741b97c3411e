#pragma once

#include <cstdint>
#include <vector>

#include "engine/font_chain.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// An open TrueType font, always held through std::shared_ptr; the last owner closes it.
class Font {
public:
    // Takes ownership of the handle; size is the point size the font was opened with.
    Font(TTF_Font* handle, float size);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    TTF_Font* handle() const { return handle_; }
    // Faces for the characters this one lacks, opened at the same size; the font closes them too.
    void addFallback(TTF_Font* fallback) { fallbacks_.push_back(fallback); }
    const std::vector<TTF_Font*>& fallbacks() const { return fallbacks_; }
    // The font with its fallbacks, the one at `preferred` tried first.
    FontChain chain(std::size_t preferred = 0) const;
    float size() const { return size_; }
    // Unique for the whole run, never reused: keys the texts rendered with this font.
    uint64_t serial() const { return serial_; }

private:
    TTF_Font* handle_ = nullptr;
    std::vector<TTF_Font*> fallbacks_;
    float size_ = 0.0f;
    uint64_t serial_ = 0;
};

// Sets the font's rasterisation size in (possibly fractional) points. SDL2_ttf takes whole points, so a
// fractional size goes through the resolution instead. Returns SDL_ttf's result (0 on success).
int setFontPointSize(TTF_Font* font, float points);

} // namespace engine

#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;
struct SDL_Color;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// A font and the faces that stand in for the characters it lacks (the Chinese, Japanese and Korean faces
// behind the Latin and Cyrillic ones), tried in order. A character no face has is left out rather than
// drawn as a box.
struct FontChain {
    TTF_Font* primary = nullptr;
    std::vector<TTF_Font*> fallbacks;
};

// Consecutive characters drawn with the same face: face 0 is the primary, i + 1 the fallback i.
struct FontRun {
    std::size_t face = 0;
    std::string text;
};
std::vector<FontRun> splitIntoRuns(const FontChain& chain, std::string_view text);

// Whether every character of the text has a glyph in some face of the chain (spaces and line ends need
// none).
bool chainDrawsAll(const FontChain& chain, std::string_view text);

// Size and rendering like TTF_SizeUTF8 and TTF_RenderUTF8_Blended. A text the primary face draws alone
// goes to it unchanged; otherwise the runs are rendered apart and set side by side on the primary face's
// baseline, so the text lines up with texts of the primary face alone.
bool sizeChainText(const FontChain& chain, std::string_view text, int& width, int& height);
SDL_Surface* renderChainText(const FontChain& chain, std::string_view text, SDL_Color color);

} // namespace engine

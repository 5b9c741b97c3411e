/*
 * Splits UTF-8 text into runs by which face of a FontChain holds each character's glyph, then
 * sizes or renders such text run by run on the primary face's baseline. faceFor tries the primary
 * face, then the fallbacks in order. splitIntoRuns groups neighbouring characters of one face and
 * drops those no face has. sizeChainText and renderChainText both hand a text the primary face
 * draws alone straight to SDL_ttf, and otherwise place each run with the same baseline and height
 * rule.
 */
#include "engine/font_chain.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

namespace {

// The next code point and its byte length; a malformed byte reads as itself so nothing is lost.
char32_t nextCodePoint(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    // The lead byte alone sets the length: below 0x80 one, 0xC0 to 0xDF two, 0xE0 to 0xEF three,
    // 0xF0 and up four; a stray continuation byte (0x80 to 0xBF) counts as one. Continuation bytes
    // are not checked.
    length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text reads as its single lead byte.
    if (at + length > text.size()) {
        length = 1;
        return first;
    }
    if (length == 1)
        return first;
    // 0x7F >> length keeps the lead byte's payload bits (0x1F, 0x0F, 0x07). For "é", 0xC3 0xA9:
    // 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t value = first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        value = (value << 6) | (byte(at + i) & 0x3F);
    return value;
}

// These count as drawn by the primary face without asking any face for a glyph.
bool needsNoGlyph(char32_t c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == 0x200B; }

bool provides(TTF_Font* font, char32_t c) {
    return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
}

constexpr std::size_t kNoFace = static_cast<std::size_t>(-1);

std::size_t faceFor(const FontChain& chain, char32_t c) {
    if (needsNoGlyph(c) || provides(chain.primary, c))
        return 0;
    for (std::size_t i = 0; i < chain.fallbacks.size(); ++i) {
        if (provides(chain.fallbacks[i], c))
            return i + 1;
    }
    // No face has the character; splitIntoRuns drops it and chainDrawsAll answers false.
    return kNoFace;
}

TTF_Font* faceOf(const FontChain& chain, std::size_t face) {
    // face must not be kNoFace; callers only pass faces that faceFor found.
    return face == 0 ? chain.primary : chain.fallbacks[face - 1];
}

} // namespace

std::vector<FontRun> splitIntoRuns(const FontChain& chain, std::string_view text) {
    std::vector<FontRun> runs;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const char32_t c = nextCodePoint(text, at, length);
        std::size_t face = faceFor(chain, c);
        // A character no face has adds nothing; its bytes are skipped.
        if (face != kNoFace) {
            // Spaces stay with the run they are in, so a line of one script is one run.
            if (needsNoGlyph(c) && !runs.empty())
                face = runs.back().face;
            // A leading space takes face 0, since faceFor gives 0 for it. "漢 字", with only
            // fallback 0 holding the ideographs, comes out as one run of face 1.
            if (runs.empty() || runs.back().face != face)
                runs.push_back(FontRun{face, {}});
            // The original bytes are copied, so a malformed byte passes through as it came.
            runs.back().text.append(text.substr(at, length));
        }
        at += length;
    }
    return runs;
}

bool chainDrawsAll(const FontChain& chain, std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        // Empty text gives true; the first character no face has gives false.
        if (faceFor(chain, nextCodePoint(text, at, length)) == kNoFace)
            return false;
        at += length;
    }
    return true;
}

// Every run sits on the primary face's baseline, so a text set apart from its neighbours (the menus lay out
// word by word) lines up with them whichever face draws it. Faces with a taller ascent lose only empty room
// above their glyphs.
bool sizeChainText(const FontChain& chain, std::string_view text, int& width, int& height) {
    // Zeroed first, so every failure leaves 0 by 0.
    width = 0;
    height = 0;
    if (chain.primary == nullptr)
        return false;
    const std::vector<FontRun> runs = splitIntoRuns(chain, text);
    // With no runs (empty text, or only characters no face has) or one primary run, SDL_ttf sizes
    // the text directly, with dropped characters already left out.
    if (runs.empty() || (runs.size() == 1 && runs.front().face == 0)) {
        const std::string whole = runs.empty() ? std::string() : runs.front().text;
        return TTF_SizeUTF8(chain.primary, whole.c_str(), &width, &height) == 0;
    }
    const int baseline = TTF_FontAscent(chain.primary);
    height = TTF_FontHeight(chain.primary);
    for (const FontRun& run : runs) {
        TTF_Font* face = faceOf(chain, run.face);
        int w = 0;
        int h = 0;
        // One run that SDL_ttf cannot size fails the whole text.
        if (TTF_SizeUTF8(face, run.text.c_str(), &w, &h) != 0)
            return false;
        width += w;
        // A run's top sits at the primary ascent less its own, and the height grows only when the
        // run reaches below the primary's height. With primary ascent 20 and height 26, a run of
        // ascent 24 and height 34 needs 20 + 34 - 24 = 30.
        height = std::max(height, baseline + h - TTF_FontAscent(face));
    }
    return true;
}

// The caller owns and frees the surface returned.
SDL_Surface* renderChainText(const FontChain& chain, std::string_view text, SDL_Color color) {
    if (chain.primary == nullptr) {
        SDL_SetError("no font");
        return nullptr;
    }
    const std::vector<FontRun> runs = splitIntoRuns(chain, text);
    if (runs.empty() || (runs.size() == 1 && runs.front().face == 0)) {
        const std::string whole = runs.empty() ? std::string() : runs.front().text;
        return TTF_RenderUTF8_Blended(chain.primary, whole.c_str(), color);
    }
    const int baseline = TTF_FontAscent(chain.primary);
    std::vector<SDL_Surface*> parts;
    int width = 0;
    int height = TTF_FontHeight(chain.primary);
    for (const FontRun& run : runs) {
        TTF_Font* face = faceOf(chain, run.face);
        SDL_Surface* part = TTF_RenderUTF8_Blended(face, run.text.c_str(), color);
        // A failed part is kept as null, so parts[i] stays paired with runs[i] below.
        parts.push_back(part);
        if (part == nullptr)
            continue;
        width += part->w;
        height = std::max(height, baseline + part->h - TTF_FontAscent(face));
    }
    SDL_Surface* joined = nullptr;
    // Nothing drawable leaves joined null; the parts are still freed below.
    if (width > 0 && height > 0)
        joined = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SDL_Surface* part = parts[i];
        if (part == nullptr)
            continue;
        if (joined != nullptr) {
            // Copied, not blended: the glyphs' own coverage becomes the joined surface's alpha.
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
            // A face with a taller ascent than the primary gets a negative y, and the blit clips
            // the room above its glyphs.
            SDL_Rect at{x, baseline - TTF_FontAscent(faceOf(chain, runs[i].face)), part->w, part->h};
            SDL_BlitSurface(part, nullptr, joined, &at);
        }
        x += part->w;
        // Each part is freed here, drawn or not.
        SDL_FreeSurface(part);
    }
    if (joined == nullptr)
        SDL_SetError("text has nothing to draw");
    return joined;
}

} // namespace engine

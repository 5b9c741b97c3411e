/*
 * Implements litehtml's document container on SDL. Layout happens on a fixed logical page, and
 * drawing maps each document coordinate into the letterboxed output through the viewport's scale
 * and offset. Fonts are opened per face and output size and handed to litehtml as serials, with
 * fallback faces chained behind them. Widths and white text textures are cached by serial and
 * text, and endFrame drops textures left unused. Images are queued by load_image, decoded ahead by
 * prefetchImages or on first need, and kept as textures until setRenderer or destruction purges
 * them.
 */
#include "engine/ui/ui_container.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/display.h"
#include "engine/font.h"

namespace engine {

namespace {

// The document is laid out at the logical screen size whatever the window; the viewport scale only
// affects drawing.
constexpr int kDocumentWidth = kLogicalWidth;
constexpr int kDocumentHeight = kLogicalHeight;
// Rendered texts not drawn for this many frames are dropped; hidden screens re-render theirs when shown.
constexpr uint64_t kTextKeepFrames = 300;

// Strips spaces, tabs and both quote kinds from each end, then lowercases byte by byte: " 'My
// Font' " becomes "my font", matching a family name read from a font file.
std::string lowerTrimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t' || text[begin] == '"' || text[begin] == '\'')) {
        ++begin;
    }
    while (end > begin &&
           (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '"' || text[end - 1] == '\'')) {
        --end;
    }
    std::string out(text.substr(begin, end - begin));
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Probes by opening for reading and closes the file at once.
bool fileExists(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    SDL_RWclose(file);
    return true;
}

// UTF-8 decoding and encoding for the case mapping of text-transform.
std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int length = 1;
        char32_t code = c;
        // The lead byte sets the length and keeps its payload bits, and each continuation byte
        // adds 6 more: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. A sequence cut off by the end of the
        // text stops decoding and is dropped.
        if (c >= 0xF0) {
            length = 4;
            code = c & 0x07;
        } else if (c >= 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xC0) {
            length = 2;
            code = c & 0x1F;
        }
        if (i + length > text.size()) {
            break;
        }
        for (int k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(code);
        i += length;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t code) {
    // Picks 1 to 4 bytes by range: 0xE9 becomes C3 A9, 0x416 becomes D0 96.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Latin, Latin-1 and Cyrillic: the scripts of our catalogs.
char32_t toUpper(char32_t c) {
    // Lowercase ASCII, Latin-1 à to þ (except ÷) and Cyrillic а to я sit 0x20 above their
    // capitals, while ѐ to џ sit 0x50 above Ѐ to Џ. Everything else, ÿ included, is returned
    // unchanged.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F)) {
        return c - 0x20;
    }
    if (c >= 0x450 && c <= 0x45F) {
        return c - 0x50;
    }
    return c;
}

char32_t toLower(char32_t c) {
    // The same tables in reverse: Д (0x414) becomes д (0x434), and Ё (0x401) becomes ё (0x451).
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    return c;
}

// Corner radii in output pixels: top-left, top-right, bottom-right, bottom-left, each (x, y).
struct Radii {
    float x[4] = {0, 0, 0, 0};
    float y[4] = {0, 0, 0, 0};
    // A corner counts as round only when both its radii are positive; a zero on either axis leaves
    // it square.
    bool any() const {
        for (int i = 0; i < 4; ++i) {
            if (x[i] > 0.0f && y[i] > 0.0f) {
                return true;
            }
        }
        return false;
    }
};

// Each CSS radius is scaled to output pixels and capped at half the box on its axis: a radius of
// 40 at scale 2 on a 60-wide box becomes 30.
Radii scaledRadii(const litehtml::border_radiuses& r, float scale, const Rect& box) {
    Radii out;
    const int xs[4] = {r.top_left_x, r.top_right_x, r.bottom_right_x, r.bottom_left_x};
    const int ys[4] = {r.top_left_y, r.top_right_y, r.bottom_right_y, r.bottom_left_y};
    for (int i = 0; i < 4; ++i) {
        out.x[i] = std::min(static_cast<float>(xs[i]) * scale, box.w * 0.5f);
        out.y[i] = std::min(static_cast<float>(ys[i]) * scale, box.h * 0.5f);
    }
    return out;
}

// The outline of a rounded rectangle, clockwise from the top-left corner's start; every corner gets the
// same number of points so two outlines can be stitched into a ring.
void roundedOutline(const Rect& box, const Radii& radii, std::vector<SDL_FPoint>& points) {
    // Corner centres sit inset by their radii. Each corner sweeps 90 degrees in 8 steps, both ends
    // included, giving 9 points per corner and 36 in all. With y downwards, 180° points left and
    // 270° points up, so the top-left arc runs from the left edge to the top edge.
    constexpr int kSegments = 8;
    points.clear();
    const float cx[4] = {box.x + radii.x[0], box.x + box.w - radii.x[1], box.x + box.w - radii.x[2],
                         box.x + radii.x[3]};
    const float cy[4] = {box.y + radii.y[0], box.y + radii.y[1], box.y + box.h - radii.y[2],
                         box.y + box.h - radii.y[3]};
    const float startAngle[4] = {180.0f, 270.0f, 0.0f, 90.0f};
    for (int corner = 0; corner < 4; ++corner) {
        for (int k = 0; k <= kSegments; ++k) {
            const float angle = (startAngle[corner] + 90.0f * static_cast<float>(k) / kSegments) *
                                static_cast<float>(M_PI) / 180.0f;
            points.push_back(SDL_FPoint{cx[corner] + std::cos(angle) * radii.x[corner],
                                        cy[corner] + std::sin(angle) * radii.y[corner]});
        }
    }
}

// Texture coordinates stay zero because the geometry is drawn without a texture.
SDL_Vertex vertex(SDL_FPoint p, SDL_Color color) {
    return SDL_Vertex{p, color, SDL_FPoint{0.0f, 0.0f}};
}

SDL_Color sdlColor(litehtml::web_color c) {
    return SDL_Color{c.red, c.green, c.blue, c.alpha};
}

} // namespace

// A zero or negative output size returns the default-constructed viewport. Otherwise the scale is
// the letterbox width over the logical width, and the offsets put the document's origin at the
// letterbox's corner.
UiViewport uiViewportFor(int outputWidth, int outputHeight) {
    UiViewport viewport;
    if (outputWidth <= 0 || outputHeight <= 0) {
        return viewport;
    }
    const Rect rect = letterboxRect(outputWidth, outputHeight);
    viewport.scale = rect.w / static_cast<float>(kLogicalWidth);
    viewport.offsetX = rect.x;
    viewport.offsetY = rect.y;
    viewport.outputWidth = outputWidth;
    viewport.outputHeight = outputHeight;
    return viewport;
}

UiContainer::UiContainer() = default;

// setRenderer(nullptr) purges only when a renderer was set, so the second purge also covers a
// container that never had one.
UiContainer::~UiContainer() {
    setRenderer(nullptr);
    purge(true);
}

void UiContainer::setRenderer(SDL_Renderer* renderer) {
    // The same renderer keeps every cache. Any change destroys text textures, fonts and images
    // made for the old one, then falls back to straight alpha before probing the new renderer.
    if (renderer == renderer_) {
        return;
    }
    purge(true);
    renderer_ = renderer;
    premultiplied_ = false;
    blendMode_ = SDL_BLENDMODE_BLEND;
    if (renderer_ == nullptr) {
        return;
    }
    // Premultiplied alpha keeps scaled images free of dark fringes; the software renderer refuses custom
    // blend modes, and there straight alpha stands in.
    const SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // A 1×1 texture tests whether the renderer accepts the custom blend mode; only on success do
    // textures get premultiplied pixels and alpha-scaled colour mods.
    SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (probe != nullptr) {
        if (SDL_SetTextureBlendMode(probe, premultiplied) == 0) {
            premultiplied_ = true;
            blendMode_ = premultiplied;
        }
        SDL_DestroyTexture(probe);
    }
}

// Only a change of scale purges, because fonts and text textures are sized in output pixels. A
// moved offset alone keeps them, since positions are mapped at draw time, and images survive
// either way.
void UiContainer::setViewport(const UiViewport& viewport) {
    const bool rescaled = viewport.scale != viewport_.scale;
    viewport_ = viewport;
    if (rescaled) {
        purge(false);
    }
}

// The file is opened here only to read its family and boldness, then closed; create_font reopens
// it at the size it needs.
bool UiContainer::addFace(const std::string& path, bool fallback) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
    if (font == nullptr) {
        return false;
    }
    auto record = [&](TTF_Font* handle, const std::string& file) {
        Face face;
        const char* family = TTF_FontFaceFamilyName(handle);
        face.family = lowerTrimmed(family != nullptr ? family : "");
        face.bold = (TTF_GetFontStyle(handle) & TTF_STYLE_BOLD) != 0;
        const char* style = TTF_FontFaceStyleName(handle);
        // A style name containing "Bold" marks the face bold even when the font's style flags do
        // not.
        if (style != nullptr && std::string_view(style).find("Bold") != std::string_view::npos) {
            face.bold = true;
        }
        face.fallback = fallback;
        face.path = file;
        faces_.push_back(face);
        // The last fallback face with a family name becomes the name get_default_font_name
        // reports.
        if (fallback && family != nullptr) {
            defaultFamily_ = family;
        }
    };
    record(font, path);
    TTF_CloseFont(font);
    // When the path contains "Regular", its last occurrence is swapped for "Bold" ("X-Regular.ttf"
    // to "X-Bold.ttf"). That file, if it opens, is registered too and flagged bold whatever its
    // own metadata says.
    const std::size_t at = path.rfind("Regular");
    if (at != std::string::npos) {
        std::string sibling = path;
        sibling.replace(at, 7, "Bold");
        if (fileExists(sibling)) {
            if (TTF_Font* bold = TTF_OpenFont(sibling.c_str(), 16); bold != nullptr) {
                record(bold, sibling);
                faces_.back().bold = true;
                TTF_CloseFont(bold);
            }
        }
    }
    return true;
}

// Both files must open or nothing is added. A pair already listed returns true without change,
// while a new pair purges open fonts so the next create_font builds its chains with it.
bool UiContainer::addFallbackFace(const std::string& regular, const std::string& bold) {
    for (const std::string& path : {regular, bold}) {
        TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
        if (probe == nullptr) {
            return false;
        }
        TTF_CloseFont(probe);
    }
    if (std::find(fallbackFaces_.begin(), fallbackFaces_.end(), std::make_pair(regular, bold)) != fallbackFaces_.end()) {
        return true;
    }
    fallbackFaces_.emplace_back(regular, bold);
    purge(false);
    return true;
}

// A new preferred fallback can change which glyphs are drawn, so text textures and widths go. The
// opened fonts stay, because chainOf reorders their fallbacks on each use.
void UiContainer::preferFallback(std::size_t index) {
    if (index == preferredFallback_) {
        return;
    }
    preferredFallback_ = index;
    for (auto& [key, entry] : texts_) {
        SDL_DestroyTexture(entry.texture);
    }
    texts_.clear();
    widths_.clear();
}

// The preferred fallback comes first and the others follow in their opened order; an index past
// the end keeps the opened order. With three fallbacks and index 2: 2, 0, 1.
FontChain UiContainer::chainOf(const FontEntry& entry) const {
    FontChain chain{entry.handle, {}};
    if (preferredFallback_ < entry.fallbacks.size()) {
        chain.fallbacks.push_back(entry.fallbacks[preferredFallback_]);
    }
    for (std::size_t i = 0; i < entry.fallbacks.size(); ++i) {
        if (i != preferredFallback_) {
            chain.fallbacks.push_back(entry.fallbacks[i]);
        }
    }
    return chain;
}

// Weight 600 or more asks for bold. Families in the comma-separated list are tried in order, and
// the first family with any face wins. Inside it, an exact boldness match wins; failing that, a
// regular face is preferred over a bold one. Fallback faces are then tried the same way, then face
// 0, and -1 comes back only when no face is registered.
int UiContainer::findFace(const std::string& families, int weight) const {
    const bool bold = weight >= 600;
    auto pick = [&](auto matches) {
        int any = -1;
        for (std::size_t i = 0; i < faces_.size(); ++i) {
            if (!matches(faces_[i])) {
                continue;
            }
            if (faces_[i].bold == bold) {
                return static_cast<int>(i);
            }
            if (any < 0 || !faces_[i].bold) {
                any = static_cast<int>(i);
            }
        }
        return any;
    };
    std::size_t start = 0;
    // The "<=" also visits the text after a final comma; empty entries are skipped.
    while (start <= families.size()) {
        std::size_t comma = families.find(',', start);
        if (comma == std::string::npos) {
            comma = families.size();
        }
        const std::string family = lowerTrimmed(std::string_view(families).substr(start, comma - start));
        if (!family.empty()) {
            if (const int face = pick([&](const Face& f) { return f.family == family; }); face >= 0) {
                return face;
            }
        }
        start = comma + 1;
    }
    if (const int face = pick([](const Face& f) { return f.fallback; }); face >= 0) {
        return face;
    }
    return faces_.empty() ? -1 : 0;
}

// Fonts are keyed by face and output size in 1/64-pixel steps: size 16 at scale 1.25 is 20 pixels,
// key (face, 1280). A key already open returns the same serial and only counts one more user.
litehtml::uint_ptr UiContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                            litehtml::font_style, unsigned int, litehtml::font_metrics* fm) {
    const int face = findFace(faceName != nullptr ? faceName : "", weight);
    if (face < 0 || size <= 0) {
        return 0;
    }
    const float pixels = static_cast<float>(size) * viewport_.scale;
    const std::pair<int, int> key{face, static_cast<int>(std::lround(pixels * 64.0f))};
    uint64_t serial = 0;
    if (auto found = fontIndex_.find(key); found != fontIndex_.end()) {
        serial = found->second;
    } else {
        // The size given to TTF_OpenFont is truncated and at least 1; setFontPointSize then
        // receives the unrounded pixel size.
        TTF_Font* handle = TTF_OpenFont(faces_[face].path.c_str(), std::max(1, static_cast<int>(pixels)));
        if (handle == nullptr) {
            return 0;
        }
        setFontPointSize(handle, pixels);
        serial = nextSerial_++;
        // Serials only grow, and purge does not reset them, so a new font never matches text keys
        // built for an older one.
        FontEntry opened{handle, {}, 0};
        // Bold text, and every face but the document's default one (the display face of titles), takes the
        // bold fallback.
        const bool boldFallback = weight >= 600 || !faces_[face].fallback;
        // A fallback file that fails to open is skipped, leaving a shorter chain.
        for (const auto& [regular, bold] : fallbackFaces_) {
            const std::string& path = boldFallback ? bold : regular;
            if (TTF_Font* fallback = TTF_OpenFont(path.c_str(), std::max(1, static_cast<int>(pixels)))) {
                setFontPointSize(fallback, pixels);
                opened.fallbacks.push_back(fallback);
            }
        }
        fonts_[serial] = opened;
        fontIndex_[key] = serial;
    }
    FontEntry& entry = fonts_[serial];
    ++entry.users;
    // Metrics go back in document pixels, so output values are divided by the scale: an ascent of
    // 25 at scale 1.25 reports 20. SDL_ttf gives the descent as a negative value, hence the sign
    // flip. Without an "x" glyph, half the ascent stands in for the x-height.
    if (fm != nullptr) {
        const float scale = viewport_.scale;
        fm->ascent = static_cast<int>(std::lround(TTF_FontAscent(entry.handle) / scale));
        fm->descent = static_cast<int>(std::lround(-TTF_FontDescent(entry.handle) / scale));
        fm->height = static_cast<int>(std::lround(TTF_FontHeight(entry.handle) / scale));
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        fm->x_height = TTF_GlyphMetrics32(entry.handle, 'x', &minX, &maxX, &minY, &maxY, &advance) == 0
                           ? static_cast<int>(std::lround(maxY / scale))
                           : fm->ascent / 2;
        fm->draw_spaces = false;
    }
    return static_cast<litehtml::uint_ptr>(serial);
}

// Only the user count drops, and never below zero; an unknown handle is ignored.
void UiContainer::delete_font(litehtml::uint_ptr hFont) {
    // The face stays open for the next layout; purge closes it.
    if (auto found = fonts_.find(static_cast<uint64_t>(hFont)); found != fonts_.end() && found->second.users > 0) {
        --found->second.users;
    }
}

// Widths are cached under "<serial>|<text>", and a rescale purges fonts and widths together, so
// one serial means one size. The output width goes back in document pixels rounded up: 101 pixels
// at scale 1.25 is 80.8, so 81. The 0.01 keeps a width landing exactly on a whole number from
// rising a step through float error.
int UiContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    auto font = fonts_.find(static_cast<uint64_t>(hFont));
    if (font == fonts_.end() || text == nullptr || text[0] == '\0') {
        return 0;
    }
    key_ = std::to_string(font->first);
    key_ += '|';
    key_ += text;
    if (auto found = widths_.find(key_); found != widths_.end()) {
        return found->second;
    }
    int width = 0;
    int height = 0;
    // A text that fails to measure is cached as width 0.
    if (!sizeChainText(chainOf(font->second), text, width, height)) {
        width = 0;
    }
    const int css = static_cast<int>(std::ceil(static_cast<float>(width) / viewport_.scale - 0.01f));
    if (widths_.size() >= 20000) {
        widths_.clear();  // texts that keep changing (counters) must not grow it without end
    }
    widths_.emplace(key_, css);
    return css;
}

void UiContainer::draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                            litehtml::web_color color, const litehtml::position& pos) {
    auto font = fonts_.find(static_cast<uint64_t>(hFont));
    // No renderer, an unknown font, null text, a fully transparent colour or text of only
    // whitespace draws nothing.
    if (renderer_ == nullptr || font == fonts_.end() || text == nullptr || color.alpha == 0) {
        return;
    }
    const std::string_view view(text);
    if (view.find_first_not_of(" \t\n\r") == std::string_view::npos) {
        return;
    }
    key_ = std::to_string(font->first);
    key_ += '|';
    key_ += view;
    auto found = texts_.find(key_);
    if (found == texts_.end()) {
        // White text, tinted when drawn: one texture serves every colour.
        SDL_Surface* surface = renderChainText(chainOf(font->second), text, SDL_Color{255, 255, 255, 255});
        if (surface == nullptr) {
            return;
        }
        TextEntry entry;
        entry.width = surface->w;
        entry.height = surface->h;
        entry.texture = textureFromSurface(surface);
        SDL_FreeSurface(surface);
        if (entry.texture == nullptr) {
            return;
        }
        found = texts_.emplace(key_, entry).first;
    }
    TextEntry& entry = found->second;
    entry.lastFrame = frame_;
    // With premultiplied blending the colour mod carries the alpha as well: red 200 at alpha 128
    // tints by 200 × 128 / 255 = 100.
    if (premultiplied_) {
        SDL_SetTextureColorMod(entry.texture, static_cast<Uint8>(color.red * color.alpha / 255),
                               static_cast<Uint8>(color.green * color.alpha / 255),
                               static_cast<Uint8>(color.blue * color.alpha / 255));
    } else {
        SDL_SetTextureColorMod(entry.texture, color.red, color.green, color.blue);
    }
    SDL_SetTextureAlphaMod(entry.texture, color.alpha);
    // The texture keeps its own pixel size because it was rendered at output size; only its
    // position is mapped through the viewport.
    const SDL_Rect destination{
        static_cast<int>(std::lround(viewport_.offsetX + static_cast<float>(pos.x) * viewport_.scale)),
        static_cast<int>(std::lround(viewport_.offsetY + static_cast<float>(pos.y) * viewport_.scale)), entry.width,
        entry.height};
    SDL_RenderCopy(renderer_, entry.texture, nullptr, &destination);
}

// 96 pixels per 72 points: 12pt is 16px.
int UiContainer::pt_to_px(int pt) const {
    return static_cast<int>(std::lround(pt * 96.0 / 72.0));
}

int UiContainer::get_default_font_size() const {
    return 16;
}

const litehtml::tchar_t* UiContainer::get_default_font_name() const {
    return defaultFamily_.c_str();
}

// Disc and circle markers get radii equal to the marker width, which scaledRadii caps at half the
// box, so they fill as a circle; other kinds stay square.
void UiContainer::draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) {
    if (marker.marker_type == litehtml::list_style_type_none) {
        return;
    }
    const Rect box = toOutput(marker.pos, false);
    litehtml::border_radiuses round;
    if (marker.marker_type == litehtml::list_style_type_disc || marker.marker_type == litehtml::list_style_type_circle) {
        round.top_left_x = round.top_left_y = round.top_right_x = round.top_right_y = marker.pos.width;
        round.bottom_left_x = round.bottom_left_y = round.bottom_right_x = round.bottom_right_y = marker.pos.width;
    }
    fillBox(box, round, marker.color);
}

// Empty, rooted and scheme URLs pass through unchanged. A relative URL joins the given base, or
// baseFolder_ when none is given. A base whose last segment has a dot is treated as a file and cut
// to its folder, so "ui/menu.html" with "a.png" gives "ui/a.png". A base without a dot gets a
// slash, so "ui" also gives "ui/a.png".
std::string UiContainer::resolve(const std::string& url, const std::string& baseUrl) const {
    if (url.empty() || url[0] == '/' || url.find("://") != std::string::npos) {
        return url;
    }
    std::string base = baseUrl.empty() ? baseFolder_ : baseUrl;
    if (!base.empty() && base.back() != '/') {
        // A file as the base: its folder.
        const std::size_t slash = base.rfind('/');
        const std::size_t dot = base.rfind('.');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
            base = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
        } else {
            base += '/';
        }
    }
    return base + url;
}

// A cached entry is returned only when it holds a texture, so a failed path answers null without
// decoding again. A new path goes through decoding_.take, whose decoder premultiplies when the
// renderer blends that way.
UiContainer::ImageEntry* UiContainer::image(const std::string& path) {
    if (auto found = images_.find(path); found != images_.end()) {
        return found->second.texture != nullptr ? &found->second : nullptr;
    }
    ImageEntry entry;
    const bool premultiply = premultiplied_;
    const DecodedImage decoded =
        decoding_.take(path, [premultiply](const std::string& file) { return decodeRgbaImage(file, premultiply); });
    if (decoded.surface != nullptr) {
        entry.width = decoded.width;
        entry.height = decoded.height;
        if (renderer_ != nullptr) {
            entry.texture = textureFromPrepared(decoded.surface.get());
            if (entry.texture == nullptr) {
                SDL_Log("Unable to create texture '%s': %s", path.c_str(), SDL_GetError());
            }
        }
    } else {
        SDL_Log("Unable to load image '%s': %s", path.c_str(), decoded.error.c_str());
    }
    // An image decoded while there is no renderer is not stored and is decoded again once one
    // exists; a failed decode is stored even then.
    if (renderer_ == nullptr && entry.width > 0) {
        return nullptr;  // nothing cached without a renderer to hold the texture
    }
    // A file that failed is remembered too, so it is reported once, not at every layout.
    auto& stored = images_[path] = entry;
    return stored.texture != nullptr ? &stored : nullptr;
}

// Without a renderer the queue is simply dropped; paths already in images_ are not prefetched
// again.
void UiContainer::prefetchImages() {
    if (renderer_ == nullptr) {
        unfetched_.clear();
        return;
    }
    const bool premultiply = premultiplied_;
    for (const std::string& path : unfetched_) {
        if (!images_.contains(path)) {
            decoding_.prefetch(path, [premultiply](const std::string& file) { return decodeRgbaImage(file, premultiply); });
        }
    }
    unfetched_.clear();
}

// Sizes come only from entries with a texture; both are 0 when the image is missing or failed.
bool UiContainer::imageSize(const std::string& path, int& width, int& height) {
    const ImageEntry* entry = image(path);
    if (entry == nullptr) {
        width = height = 0;
        return false;
    }
    width = entry->width;
    height = entry->height;
    return true;
}

// Other formats are converted to RGBA32. An RGBA or BGRA surface is copied only when it must be
// premultiplied, so the caller's surface is never altered, and any copy is freed once the texture
// exists.
SDL_Texture* UiContainer::textureFromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32 && surface->format->format != SDL_PIXELFORMAT_BGRA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba == nullptr) {
            return nullptr;
        }
    } else if (premultiplied_) {
        rgba = SDL_DuplicateSurface(surface);  // the caller's pixels stay as they were
        if (rgba == nullptr) {
            return nullptr;
        }
    }
    if (premultiplied_) {
        premultiplyAlpha(rgba);
    }
    SDL_Texture* texture = textureFromPrepared(rgba);
    if (rgba != surface) {
        SDL_FreeSurface(rgba);
    }
    return texture;
}

// Every texture takes the blend mode chosen by setRenderer, together with linear scaling.
SDL_Texture* UiContainer::textureFromPrepared(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blendMode_));
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

// Images are decoded when the layout first needs their size (only those of shown elements), or ahead on the
// workers once prefetchImages is called.
void UiContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
    // Only queues the resolved path for prefetchImages; nothing is decoded here.
    if (src != nullptr && src[0] != '\0') {
        std::string path = resolve(src, baseurl != nullptr ? baseurl : "");
        if (!images_.contains(path) && !decoding_.pending(path)) {
            unfetched_.push_back(std::move(path));
        }
    }
}

// Reports zero unless the image loads, and may decode it on the spot through image.
void UiContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) {
    sz.width = sz.height = 0;
    if (src != nullptr && src[0] != '\0') {
        imageSize(resolve(src, baseurl != nullptr ? baseurl : ""), sz.width, sz.height);
    }
}

// Maps a document box into output pixels. With bleed, an edge at or past the document's border
// stretches to the window's edge over the letterbox bar: with a 120-pixel bar on the left, a box
// at x 0 starts at output 0 rather than 120.
Rect UiContainer::toOutput(const litehtml::position& box, bool bleed) const {
    const float s = viewport_.scale;
    float left = viewport_.offsetX + static_cast<float>(box.x) * s;
    float top = viewport_.offsetY + static_cast<float>(box.y) * s;
    float right = viewport_.offsetX + static_cast<float>(box.x + box.width) * s;
    float bottom = viewport_.offsetY + static_cast<float>(box.y + box.height) * s;
    if (bleed) {
        if (box.x <= 0) {
            left = std::min(left, 0.0f);
        }
        if (box.y <= 0) {
            top = std::min(top, 0.0f);
        }
        if (box.x + box.width >= kDocumentWidth) {
            right = std::max(right, static_cast<float>(viewport_.outputWidth));
        }
        if (box.y + box.height >= kDocumentHeight) {
            bottom = std::max(bottom, static_cast<float>(viewport_.outputHeight));
        }
    }
    return Rect{left, top, right - left, bottom - top};
}

// Nothing is drawn without a renderer, with an invisible colour or for an empty box. Square
// corners take one rectangle fill. Rounded ones take a triangle fan from the box centre to the 36
// outline points, and the last triangle closes back to the first point.
void UiContainer::fillBox(const Rect& rect, const litehtml::border_radiuses& radii, litehtml::web_color color) {
    if (renderer_ == nullptr || color.alpha == 0 || rect.w <= 0.0f || rect.h <= 0.0f) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const Radii scaled = scaledRadii(radii, viewport_.scale, rect);
    if (!scaled.any()) {
        SDL_SetRenderDrawColor(renderer_, color.red, color.green, color.blue, color.alpha);
        const SDL_FRect box{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderFillRectF(renderer_, &box);
        return;
    }
    std::vector<SDL_FPoint> outline;
    roundedOutline(rect, scaled, outline);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const SDL_Color c = sdlColor(color);
    vertices.push_back(vertex(SDL_FPoint{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}, c));
    for (const SDL_FPoint& p : outline) {
        vertices.push_back(vertex(p, c));
    }
    const int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Without an image, the root fills the whole output, bars included, while other boxes fill their
// clip box with bleed and their radii.
void UiContainer::draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) {
    if (renderer_ == nullptr) {
        return;
    }
    if (bg.image.empty()) {
        if (bg.is_root) {
            const Rect all{0.0f, 0.0f, static_cast<float>(viewport_.outputWidth),
                           static_cast<float>(viewport_.outputHeight)};
            fillBox(all, litehtml::border_radiuses(), bg.color);
        } else {
            fillBox(toOutput(bg.clip_box, true), bg.border_radius, bg.color);
        }
        return;
    }
    const ImageEntry* entry = image(resolve(bg.image, bg.baseurl));
    if (entry == nullptr || bg.image_size.width <= 0 || bg.image_size.height <= 0) {
        return;
    }
    const litehtml::position placed(bg.position_x, bg.position_y, bg.image_size.width, bg.image_size.height);
    const bool single = bg.repeat == litehtml::background_repeat_no_repeat;
    const litehtml::position& clip = bg.clip_box;
    if (single && std::abs(placed.x - clip.x) <= 1 && std::abs(placed.y - clip.y) <= 1 &&
        std::abs(placed.width - clip.width) <= 1 && std::abs(placed.height - clip.height) <= 1) {
        // An image filling its box: when the box reaches the document's border, the image covers the bar
        // beyond it too, keeping its proportions and cropping what overflows.
        const Rect inner = toOutput(placed, false);
        const Rect outer = toOutput(placed, true);
        SDL_Rect source{0, 0, entry->width, entry->height};
        if (inner.w > 0.0f && inner.h > 0.0f && (outer.w > inner.w + 0.5f || outer.h > inner.h + 0.5f)) {
            // grow is how far the bled box outgrows the box on its more stretched axis, and the
            // source keeps 1/grow of the image on that axis, centred on the bled box. Example:
            // inner 800×600 and outer 1000×600 give grow 1.25, visibleW 1 and visibleH 0.8, so the
            // full width and the middle 80% of the height are drawn.
            const float grow = std::max(outer.w / inner.w, outer.h / inner.h);
            const float visibleW = outer.w / (inner.w * grow);
            const float visibleH = outer.h / (inner.h * grow);
            const float centreX = ((outer.x + outer.w * 0.5f) - inner.x) / inner.w;
            const float centreY = ((outer.y + outer.h * 0.5f) - inner.y) / inner.h;
            // The clamp keeps the cropped window inside the image.
            const float u0 = std::clamp(centreX - visibleW * 0.5f, 0.0f, 1.0f - visibleW);
            const float v0 = std::clamp(centreY - visibleH * 0.5f, 0.0f, 1.0f - visibleH);
            source = SDL_Rect{static_cast<int>(std::lround(u0 * entry->width)),
                              static_cast<int>(std::lround(v0 * entry->height)),
                              std::max(1, static_cast<int>(std::lround(visibleW * entry->width))),
                              std::max(1, static_cast<int>(std::lround(visibleH * entry->height)))};
        }
        const SDL_FRect destination{outer.x, outer.y, outer.w, outer.h};
        SDL_RenderCopyF(renderer_, entry->texture, &source, &destination);
        return;
    }
    // Tiled or offset images: drawn within the clip box.
    set_clip(clip, litehtml::border_radiuses(), true, true);
    const bool repeatX = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
    const bool repeatY = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
    // A repeating axis steps back by whole tiles until the first tile starts at or before the
    // clip's edge, so tiles cover it from the start; a non-repeating axis draws its single tile
    // and breaks.
    int startX = placed.x;
    int startY = placed.y;
    if (repeatX) {
        while (startX > clip.x) {
            startX -= placed.width;
        }
    }
    if (repeatY) {
        while (startY > clip.y) {
            startY -= placed.height;
        }
    }
    for (int y = startY; y < clip.y + clip.height; y += placed.height) {
        for (int x = startX; x < clip.x + clip.width; x += placed.width) {
            const Rect tile = toOutput(litehtml::position(x, y, placed.width, placed.height), false);
            const SDL_FRect destination{tile.x, tile.y, tile.w, tile.h};
            SDL_RenderCopyF(renderer_, entry->texture, nullptr, &destination);
            if (!repeatX) {
                break;
            }
        }
        if (!repeatY) {
            break;
        }
    }
    del_clip();
}

// A uniform visible border with rounded corners is drawn as one ring. Anything else becomes up to
// four straight bars: top and bottom span the full width, and left and right fit between them, so
// no corner is painted twice.
void UiContainer::draw_borders(litehtml::uint_ptr, const litehtml::borders& borders, const litehtml::position& draw_pos,
                               bool) {
    if (renderer_ == nullptr) {
        return;
    }
    auto shown = [](const litehtml::border& b) {
        return b.width > 0 && b.color.alpha > 0 && b.style != litehtml::border_style_none &&
               b.style != litehtml::border_style_hidden;
    };
    const Rect outer = toOutput(draw_pos, false);
    const float s = viewport_.scale;
    const litehtml::border* sides[4] = {&borders.top, &borders.right, &borders.bottom, &borders.left};
    bool uniform = true;
    for (const litehtml::border* side : sides) {
        uniform = uniform && shown(*side) && side->width == borders.top.width &&
                  side->color.red == borders.top.color.red && side->color.green == borders.top.color.green &&
                  side->color.blue == borders.top.color.blue && side->color.alpha == borders.top.color.alpha;
    }
    const Radii radii = scaledRadii(borders.radius, s, outer);
    if (uniform && radii.any()) {
        // A ring between the outer outline and the inner one, stitched point by point.
        const float width = static_cast<float>(borders.top.width) * s;
        const Rect inner{outer.x + width, outer.y + width, outer.w - 2.0f * width, outer.h - 2.0f * width};
        // A border too thick to leave any inside fills the whole rounded box instead.
        if (inner.w <= 0.0f || inner.h <= 0.0f) {
            fillBox(outer, borders.radius, borders.top.color);
            return;
        }
        // Inner radii shrink by the border width and stop at 0, so a radius of 10 under a 12-pixel
        // border leaves a square inner corner.
        Radii innerRadii;
        for (int i = 0; i < 4; ++i) {
            innerRadii.x[i] = std::max(0.0f, radii.x[i] - width);
            innerRadii.y[i] = std::max(0.0f, radii.y[i] - width);
        }
        std::vector<SDL_FPoint> a;
        std::vector<SDL_FPoint> b;
        roundedOutline(outer, radii, a);
        roundedOutline(inner, innerRadii, b);
        const SDL_Color c = sdlColor(borders.top.color);
        std::vector<SDL_Vertex> vertices;
        // Both outlines hold 36 points in the same corner order, so they pair up as even vertices
        // outside and odd ones inside; each pair and the next form two triangles.
        for (std::size_t i = 0; i < a.size(); ++i) {
            vertices.push_back(vertex(a[i], c));
            vertices.push_back(vertex(b[i], c));
        }
        const int n = static_cast<int>(a.size());
        std::vector<int> indices;
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            indices.insert(indices.end(), {2 * i, 2 * i + 1, 2 * j, 2 * j, 2 * i + 1, 2 * j + 1});
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        return;
    }
    const litehtml::border_radiuses square;
    if (shown(borders.top)) {
        fillBox(Rect{outer.x, outer.y, outer.w, borders.top.width * s}, square, borders.top.color);
    }
    if (shown(borders.bottom)) {
        const float h = borders.bottom.width * s;
        fillBox(Rect{outer.x, outer.y + outer.h - h, outer.w, h}, square, borders.bottom.color);
    }
    const float top = shown(borders.top) ? borders.top.width * s : 0.0f;
    const float bottom = shown(borders.bottom) ? borders.bottom.width * s : 0.0f;
    if (shown(borders.left)) {
        fillBox(Rect{outer.x, outer.y + top, borders.left.width * s, outer.h - top - bottom}, square,
                borders.left.color);
    }
    if (shown(borders.right)) {
        const float w = borders.right.width * s;
        fillBox(Rect{outer.x + outer.w - w, outer.y + top, w, outer.h - top - bottom}, square, borders.right.color);
    }
}

// Caption, base URL, links and anchor clicks need nothing from this container.
void UiContainer::set_caption(const litehtml::tchar_t*) {}

void UiContainer::set_base_url(const litehtml::tchar_t*) {}

void UiContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}

void UiContainer::on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) {}

// Forwards the cursor name when a handler is set, with a null name passed as empty.
void UiContainer::set_cursor(const litehtml::tchar_t* cursor) {
    if (onCursor) {
        onCursor(cursor != nullptr ? cursor : "");
    }
}

// Capitalize raises the first character of the text and every character after a space, tab or
// newline, leaving the rest as they are: "new game" becomes "New Game".
void UiContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    if (tt == litehtml::text_transform_none) {
        return;
    }
    std::string out;
    bool wordStart = true;
    for (char32_t c : decodeUtf8(text)) {
        const bool space = c == U' ' || c == U'\t' || c == U'\n';
        if (tt == litehtml::text_transform_uppercase || (tt == litehtml::text_transform_capitalize && wordStart)) {
            c = toUpper(c);
        } else if (tt == litehtml::text_transform_lowercase) {
            c = toLower(c);
        }
        wordStart = space;
        appendUtf8(out, c);
    }
    text = std::move(out);
}

// Handed to onImportCss when set; otherwise the text is left as it was.
void UiContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
    if (onImportCss) {
        onImportCss(text, url, baseurl);
    }
}

// Clips nest: each new clip is intersected with the one below, so it never grows. An axis marked
// invalid spans the whole output, and bleed lets a clip at the document's border reach the window
// edge.
void UiContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool valid_x,
                           bool valid_y) {
    Rect rect = toOutput(pos, true);
    if (!valid_x) {
        rect.x = 0.0f;
        rect.w = static_cast<float>(viewport_.outputWidth);
    }
    if (!valid_y) {
        rect.y = 0.0f;
        rect.h = static_cast<float>(viewport_.outputHeight);
    }
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        const float left = std::max(rect.x, outer.x);
        const float top = std::max(rect.y, outer.y);
        const float right = std::min(rect.x + rect.w, outer.x + outer.w);
        const float bottom = std::min(rect.y + rect.h, outer.y + outer.h);
        rect = Rect{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    clips_.push_back(rect);
    applyClip();
}

// Popping an empty stack just reapplies "no clip".
void UiContainer::del_clip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    applyClip();
}

// False when no clip is set; otherwise the innermost clip, in output pixels.
bool UiContainer::currentClip(Rect& rect) const {
    if (clips_.empty()) {
        return false;
    }
    rect = clips_.back();
    return true;
}

void UiContainer::applyClip() {
    if (renderer_ == nullptr) {
        return;
    }
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = clips_.back();
    // The start is floored and the end ceiled so a partly covered pixel is kept: 10.4 to 20.2
    // becomes 10 to 21.
    const int left = static_cast<int>(std::floor(r.x));
    const int top = static_cast<int>(std::floor(r.y));
    const SDL_Rect clip{left, top, static_cast<int>(std::ceil(r.x + r.w)) - left,
                        static_cast<int>(std::ceil(r.y + r.h)) - top};
    // SDL treats an empty rectangle as "no clipping": a clip with nothing inside becomes one far away.
    const SDL_Rect nothing{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, clip.w > 0 && clip.h > 0 ? &clip : &nothing);
}

// The layout always sees the logical page, whatever the window size.
void UiContainer::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, kDocumentWidth, kDocumentHeight);
}

std::shared_ptr<litehtml::element> UiContainer::create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                               const std::shared_ptr<litehtml::document>&) {
    return nullptr;
}

// Media queries see the logical page and a 96 dpi screen, so they match the same way at any window
// size.
void UiContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = kDocumentWidth;
    media.height = media.device_height = kDocumentHeight;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

void UiContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "en";
    culture.clear();
}

// The frame counter moves on every call, but the sweep runs only on every 60th frame and destroys
// texts unused for more than 300 frames. Example: a text last drawn at frame 100 survives the
// sweep at 360 and goes at 420.
void UiContainer::endFrame() {
    ++frame_;
    if (frame_ % 60 != 0) {
        return;
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastFrame > kTextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Text textures, widths, fonts and the clip stack are always dropped. With images, pending decodes
// are cancelled and the queue and image textures go as well.
void UiContainer::purge(bool images) {
    for (auto& [key, entry] : texts_) {
        SDL_DestroyTexture(entry.texture);
    }
    texts_.clear();
    widths_.clear();
    for (auto& [serial, entry] : fonts_) {
        TTF_CloseFont(entry.handle);
        for (TTF_Font* fallback : entry.fallbacks) {
            TTF_CloseFont(fallback);
        }
    }
    fonts_.clear();
    fontIndex_.clear();
    clips_.clear();
    if (images) {
        decoding_.cancelAll();
        unfetched_.clear();
        for (auto& [path, entry] : images_) {
            if (entry.texture != nullptr) {
                SDL_DestroyTexture(entry.texture);
            }
        }
        images_.clear();
    }
}

} // namespace engine

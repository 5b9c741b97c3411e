/*
 * Draws for the game through an SDL renderer and keeps the textures it makes. Decoded images,
 * possibly prefetched through images_, become textures cached weakly by path. Fonts are opened
 * once per path, size and weight, with the registered fallback faces attached. Rendered texts are
 * cached by font serial, content, colour, outline, scale and preferred fallback, and are dropped
 * when their font closes. Text is rasterised at the letterbox scale of the output, so a font's
 * faces are resized for each render and restored afterwards. Texture draws choose a whole-pixel
 * copy or textured geometry from the source rectangle, and each draw counts in drawCalls_.
 */
#include "engine/graphics.h"

#include "engine/graphics_quad.h"
#include "engine/text_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Rim points of each filled ellipse; kEllipseIndices and the vertex array are sized from it.
constexpr int kEllipseSegments = 64;

// A fan of triangles from the centre vertex 0 round the rim vertices 1..kEllipseSegments.
constexpr std::array<int, kEllipseSegments * 3> ellipseFanIndices() {
    std::array<int, kEllipseSegments * 3> indices{};
    for (int k = 0; k < kEllipseSegments; ++k) {
        indices[k * 3] = 0;
        indices[k * 3 + 1] = k + 1;
        // The modulo closes the fan: the last triangle, k = 63, is (0, 64, 1).
        indices[k * 3 + 2] = (k + 1) % kEllipseSegments + 1;
    }
    return indices;
}

// Built at compile time and shared by every ellipse drawn.
constexpr std::array<int, kEllipseSegments * 3> kEllipseIndices = ellipseFanIndices();

SDL_Color toSdl(Color color) { return SDL_Color{color.r, color.g, color.b, color.a}; }

SDL_FRect toSdl(const Rect& rect) { return SDL_FRect{rect.x, rect.y, rect.w, rect.h}; }

int flipValue(bool flipHorizontal, bool flipVertical) {
    return (flipVertical ? SDL_FLIP_VERTICAL : 0) | (flipHorizontal ? SDL_FLIP_HORIZONTAL : 0);
}

bool isWhole(float value) {
    // The 1e9 bound keeps the int casts in copyTexture within range.
    return std::isfinite(value) && std::fabs(value) < 1.0e9f && value == std::floor(value);
}

// SDL2 copies take an integer source rectangle; anything finer goes through textured geometry.
bool hasWholeSource(const Rect& source) {
    // All four must be whole; a source at x = 0.5 goes through drawTexturedQuad.
    return isWhole(source.x) && isWhole(source.y) && isWhole(source.w) && isWhole(source.h);
}

// The letterbox rectangle's width for a logical size inside an output size: the logical screen scaled as
// large as fits, the other axis floored, as the renderer's letterbox presentation does.
float letterboxWidth(int logicalWidth, int logicalHeight, int outputWidth, int outputHeight) {
    const float logicalW = static_cast<float>(logicalWidth);
    const float logicalH = static_cast<float>(logicalHeight);
    const float outputW = static_cast<float>(outputWidth);
    const float outputH = static_cast<float>(outputHeight);
    const float wantAspect = logicalW / logicalH;
    const float realAspect = outputW / outputH;
    // A logical screen as wide as the output or wider fills the output's width: logical 640x360 in
    // 1920x1200 gives 1920. Otherwise height fills and width is scaled: 640x360 in 2560x1080 gives
    // floor(640 x 3) = 1920.
    if (std::fabs(wantAspect - realAspect) < 0.0001f || wantAspect > realAspect) {
        return outputW;
    }
    return std::floor(logicalW * (outputH / logicalH));
}

// Textured quad with fractional texture coordinates, rotated about the destination's centre, tinted
// through the vertex colour.
bool drawTexturedQuad(SDL_Renderer* renderer, const Texture& texture, const Rect& source, const Rect& destination,
                      float angle, Color tint, bool flipHorizontal, bool flipVertical) {
    const float textureW = static_cast<float>(texture.pixelWidth());
    const float textureH = static_cast<float>(texture.pixelHeight());
    if (textureW <= 0.0f || textureH <= 0.0f) {
        // SDL_SetError returns -1, so this returns false with the error set.
        return SDL_SetError("Empty texture") == 0;
    }
    const auto corners = texturedQuad(textureW, textureH, source, destination, angle, flipHorizontal, flipVertical);
    std::array<SDL_Vertex, 4> vertices{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        vertices[i].position = SDL_FPoint{corners[i].x, corners[i].y};
        vertices[i].color = toSdl(tint);
        vertices[i].tex_coord = SDL_FPoint{corners[i].u, corners[i].v};
    }
    // Two triangles over the four corners from texturedQuad: 0-1-2 and 0-2-3.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    return SDL_RenderGeometry(renderer, texture.handle(), vertices.data(), 4, indices, 6) == 0;
}

bool copyTexture(SDL_Renderer* renderer, const Texture& texture, const Rect& source, const Rect& destination,
                 float angle, bool flipHorizontal, bool flipVertical) {
    // Plain truncation is exact here, since both callers reach this only after hasWholeSource.
    const SDL_Rect sourceRect{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.w),
                              static_cast<int>(source.h)};
    const SDL_FRect destinationRect = toSdl(destination);
    // A null centre makes SDL rotate about the destination rectangle's centre.
    return SDL_RenderCopyExF(renderer, texture.handle(), &sourceRect, &destinationRect, angle, nullptr,
                             static_cast<SDL_RendererFlip>(flipValue(flipHorizontal, flipVertical))) == 0;
}

} // namespace

// Image decoding is prepared, and the pool given to images_, only when a worker pool is passed.
Graphics::Graphics(SDL_Renderer* renderer, WorkerPool* workers) : renderer_(renderer) {
    if (workers != nullptr) {
        prepareImageDecoding();
        images_.setWorkers(workers);
    }
}

Graphics::~Graphics() = default;

void Graphics::prefetchImages(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // Full decodes, which loadImage takes.
        images_.prefetch(path, decodeImage);
    }
}

void Graphics::prefetchImageSizes(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // Size-only decodes; loadImage decodes such a path again in full when it asks for the
        // pixels.
        images_.prefetch(path, decodeImageSize);
    }
}

void Graphics::dropPrefetchedImages() {
    images_.cancelAll();
}

std::shared_ptr<Texture> Graphics::loadImage(const std::string& path) {
    // The cache holds weak pointers, so a texture nobody holds any more is decoded and created
    // again.
    if (auto found = imageCache_.find(path); found != imageCache_.end()) {
        if (auto texture = found->second.lock()) {
            return texture;
        }
    }
    DecodedImage image = images_.take(path, decodeImage);
    if (image.decoded() && image.surface == nullptr) {
        image = decodeImage(path);  // only its size was prefetched
    }
    // A failed decode is logged with the decoder's own error text and gives an empty pointer.
    if (image.surface == nullptr) {
        SDL_Log("Unable to load image '%s': %s", path.c_str(), image.error.c_str());
        return {};
    }
    SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer_, image.surface.get());
    if (handle == nullptr) {
        SDL_Log("Unable to create texture '%s': %s", path.c_str(), SDL_GetError());
        return {};
    }
    // Blending and linear filtering are set once, when the texture is created.
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    // Images are kept at scale 1; text textures carry the render scale instead.
    auto texture = std::make_shared<Texture>(handle, image.width, image.height, 1.0f);
    // Replaces an expired entry for the same path.
    imageCache_[path] = texture;
    return texture;
}

std::optional<PixelSize> Graphics::imageSize(const std::string& path) {
    if (auto found = imageCache_.find(path); found != imageCache_.end()) {
        if (auto texture = found->second.lock()) {
            return PixelSize{texture->pixelWidth(), texture->pixelHeight()};
        }
    }
    PixelSize size;
    // ready looks at a finished prefetch without taking it.
    if (const DecodedImage* ahead = images_.ready(path); ahead != nullptr && ahead->surface != nullptr) {
        // Pixels decoded ahead for loadImage stay there for it.
        size = PixelSize{ahead->width, ahead->height};
    } else {
        const DecodedImage image = images_.take(path, decodeImageSize);
        if (!image.decoded()) {
            SDL_Log("Unable to load image '%s': %s", path.c_str(), image.error.c_str());
            return std::nullopt;
        }
        size = PixelSize{image.width, image.height};
    }
    // The renderer's maximum texture size is checked, so an image too large to become a texture
    // gets no size either; a limit of 0 counts as none.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) {
        SDL_Log("Unable to create texture '%s': %s", path.c_str(), SDL_GetError());
        return std::nullopt;
    }
    if ((info.max_texture_width > 0 && size.width > info.max_texture_width) ||
        (info.max_texture_height > 0 && size.height > info.max_texture_height)) {
        // What SDL itself would answer to the texture.
        SDL_Log("Unable to create texture '%s': Texture dimensions are limited to %dx%d", path.c_str(),
                info.max_texture_width, info.max_texture_height);
        return std::nullopt;
    }
    return size;
}

bool Graphics::addFallbackFace(const std::string& regular, const std::string& bold) {
    // Both files must open, at an arbitrary 12 points, before the pair is kept; the probes are
    // closed at once.
    for (const std::string& path : {regular, bold}) {
        TTF_Font* probe = TTF_OpenFont(path.c_str(), 12);
        if (probe == nullptr) {
            SDL_Log("Unable to load font '%s': %s", path.c_str(), SDL_GetError());
            return false;
        }
        TTF_CloseFont(probe);
    }
    // A pair already kept is not added twice. Fonts already open keep their fallbacks; only fonts
    // that loadFont opens after this get the new pair.
    if (std::find(fallbackFaces_.begin(), fallbackFaces_.end(), std::make_pair(regular, bold)) == fallbackFaces_.end()) {
        fallbackFaces_.emplace_back(regular, bold);
    }
    return true;
}

bool Graphics::drawsAll(const Font& font, std::string_view text) const {
    // Uses the chain in its default order, fallback 0 first.
    return chainDrawsAll(font.chain(), text);
}

std::shared_ptr<Font> Graphics::loadFont(const std::string& path, float pointSize, bool bold) {
    // Purging first drops expired entries, so the lookup below can only find a live font.
    purgeClosedFonts();
    char size[32];
    // The key holds path, size and weight, such as "ui.ttf|18.5|1" for 18.5 points bold.
    std::snprintf(size, sizeof size, "|%g|%d", static_cast<double>(pointSize), bold ? 1 : 0);
    const std::string key = path + size;
    if (auto found = fontCache_.find(key); found != fontCache_.end()) {
        if (auto font = found->second.lock()) {
            return font;
        }
    }
    TTF_Font* handle = nullptr;
    // Whole sizes open directly. A fractional size opens at 1 point and is then set through
    // setFontPointSize: 18.5 points becomes 1 point at lround(18.5 x 72) = 1332 dpi.
    if (std::isfinite(pointSize) && pointSize > 0.0f) {
        const float whole = std::round(pointSize);
        if (std::fabs(pointSize - whole) < 1e-4f) {
            handle = TTF_OpenFont(path.c_str(), static_cast<int>(whole));
        } else {
            handle = TTF_OpenFont(path.c_str(), 1);
            if (handle != nullptr && setFontPointSize(handle, pointSize) != 0) {
                TTF_CloseFont(handle);
                handle = nullptr;
            }
        }
    } else {
        SDL_SetError("Invalid font size");
    }
    // NaN, zero or negative sizes land here too, with "Invalid font size" as the error.
    if (handle == nullptr) {
        SDL_Log("Unable to load font '%s': %s", path.c_str(), SDL_GetError());
        return {};
    }
    auto font = std::make_shared<Font>(handle, pointSize);
    // Fallbacks follow the order of fallbackFaces_, in the font's weight. One that fails to open
    // or size is left out, so indices in Font::chain may not match pair indices.
    for (const auto& [regular, boldFace] : fallbackFaces_) {
        const std::string& face = bold ? boldFace : regular;
        TTF_Font* fallback = TTF_OpenFont(face.c_str(), 1);
        if (fallback != nullptr && setFontPointSize(fallback, pointSize) == 0) {
            font->addFallback(fallback);
        } else if (fallback != nullptr) {
            TTF_CloseFont(fallback);
        }
    }
    // The cache holds the font weakly; the font closes when its last owner lets go.
    fontCache_[key] = font;
    return font;
}

std::size_t Graphics::openFontCount() const {
    std::size_t count = 0;
    for (const auto& [key, font] : fontCache_) {
        // Only fonts still held somewhere count, even before a purge.
        count += font.expired() ? 0 : 1;
    }
    return count;
}

void Graphics::purgeClosedFonts() {
    // Text textures of a font that closed are erased with it; serials are never reused, so their
    // keys could never match again.
    for (auto it = textsByFont_.begin(); it != textsByFont_.end();) {
        if (it->second.font.expired()) {
            for (const std::string& key : it->second.keys) {
                textCache_.erase(key);
            }
            it = textsByFont_.erase(it);
        } else {
            ++it;
        }
    }
    // Then the expired font entries themselves are removed.
    std::erase_if(fontCache_, [](const auto& entry) { return entry.second.expired(); });
}

float Graphics::currentTextScale() const {
    int logicalWidth = 0;
    int logicalHeight = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalWidth, &logicalHeight);
    int outputWidth = 0;
    int outputHeight = 0;
    // Without a logical size, or with no usable output size, text is rendered at scale 1.
    if (logicalWidth <= 0 || logicalHeight <= 0 ||
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0 || outputWidth <= 0 ||
        outputHeight <= 0) {
        return 1.0f;
    }
    // The scale comes from the letterboxed width against the logical width: 640 logical inside a
    // 1920-wide letterbox gives textRenderScale(1920, 640).
    return textRenderScale(letterboxWidth(logicalWidth, logicalHeight, outputWidth, outputHeight),
                           static_cast<float>(logicalWidth));
}

std::shared_ptr<Texture> Graphics::renderText(const std::shared_ptr<Font>& font, std::string_view text, Color color,
                                              int outline) {
    if (font == nullptr || font->handle() == nullptr) {
        SDL_Log("Unable to render text '%s': %s", std::string(text).c_str(), "no font");
        return {};
    }
    const float scale = currentTextScale();
    // The preferred fallback is part of the key, since it changes which face draws a character
    // that several faces have.
    std::string key = textCacheKey(font->serial(), text, color, outline, scale);
    key += '|';
    key += std::to_string(preferredFallback_);
    // A hit returns before purging, so a hit costs one lookup.
    if (auto found = textCache_.find(key); found != textCache_.end()) {
        return found->second;
    }
    purgeClosedFonts();

    // SDL_ttf takes a terminated string; only a cache miss pays for the copy.
    const std::string textCopy(text);
    TTF_Font* handle = font->handle();
    // The outline scales with the text: 2 at scale 1.5 rounds to 3 pixels.
    const int outlinePixels = static_cast<int>(std::lroundf(static_cast<float>(outline) * scale));
    SDL_Surface* surface = nullptr;
    // A Font is shared through the cache, so its faces are resized and outlined in place only for
    // this render and put back below.
    bool sized = setFontPointSize(handle, font->size() * scale) == 0;
    for (TTF_Font* fallback : font->fallbacks()) {
        sized = sized && setFontPointSize(fallback, font->size() * scale) == 0;
        TTF_SetFontOutline(fallback, outlinePixels);
    }
    if (sized) {
        TTF_SetFontOutline(handle, outlinePixels);
        surface = renderChainText(font->chain(preferredFallback_), textCopy, toSdl(color));
    }
    // The error text must be read before the restoring calls can overwrite it.
    const std::string error = surface == nullptr ? SDL_GetError() : "";
    // Restored whether or not rendering worked, so sizing and later renders see the font at its
    // opened size with no outline.
    TTF_SetFontOutline(handle, 0);
    setFontPointSize(handle, font->size());
    for (TTF_Font* fallback : font->fallbacks()) {
        TTF_SetFontOutline(fallback, 0);
        setFontPointSize(fallback, font->size());
    }
    if (surface == nullptr) {
        SDL_Log("Unable to render text '%s': %s", textCopy.c_str(), error.c_str());
        return {};
    }

    // Width and height are read before the surface is freed.
    const int width = surface->w;
    const int height = surface->h;
    SDL_Texture* textureHandle = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (textureHandle == nullptr) {
        SDL_Log("Unable to create text texture: %s", SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(textureHandle, SDL_BLENDMODE_BLEND);
    // The texture keeps the scale it was rendered at.
    auto texture = std::make_shared<Texture>(textureHandle, width, height, scale);
    // The key is filed under the font's serial with a weak hold on the font, so purgeClosedFonts
    // drops the text when the font closes.
    FontTexts& texts = textsByFont_[font->serial()];
    texts.font = font;
    texts.keys.push_back(key);
    // The text cache holds the texture strongly, so later requests for the same key get this same
    // texture.
    textCache_.emplace(std::move(key), texture);
    return texture;
}

bool Graphics::drawTexture(const Texture& texture, const Rect& source, const Rect& destination, bool flipHorizontal,
                           bool flipVertical) {
    ++drawCalls_;
    // Whole-pixel sources take SDL's copy; any other source takes the geometry path, untinted
    // (white).
    if (hasWholeSource(source)) {
        return copyTexture(renderer_, texture, source, destination, 0.0f, flipHorizontal, flipVertical);
    }
    return drawTexturedQuad(renderer_, texture, source, destination, 0.0f, colors::kWhite, flipHorizontal,
                            flipVertical);
}

bool Graphics::drawTextureEx(const Texture& texture, const Rect& source, const Rect& destination, float angle,
                             Color tint, bool flipHorizontal, bool flipVertical) {
    ++drawCalls_;
    // Fractional sources take their tint through vertex colours; whole ones through the texture's
    // colour and alpha mods.
    if (!hasWholeSource(source)) {
        return drawTexturedQuad(renderer_, texture, source, destination, angle, tint, flipHorizontal, flipVertical);
    }
    SDL_SetTextureColorMod(texture.handle(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture.handle(), tint.a);
    const bool drawn = copyTexture(renderer_, texture, source, destination, angle, flipHorizontal, flipVertical);
    // The mods go back to white and opaque, since the same texture may be drawn elsewhere
    // untinted.
    SDL_SetTextureColorMod(texture.handle(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.handle(), 255);
    return drawn;
}

bool Graphics::drawLine(Vec2 from, Vec2 to, Color color) {
    ++drawCalls_;
    // Blend mode and colour are set on each call, as other draws change the renderer's state.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    return SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y) == 0;
}

void Graphics::fillRect(const Rect& rect, Color color) {
    ++drawCalls_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    const SDL_FRect area = toSdl(rect);
    SDL_RenderFillRectF(renderer_, &area);
}

bool Graphics::fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    ++drawCalls_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const SDL_Color vertexColor = toSdl(color);
    const SDL_Vertex vertices[3] = {
        {{a.x, a.y}, vertexColor, {0.0f, 0.0f}},
        {{b.x, b.y}, vertexColor, {0.0f, 0.0f}},
        {{c.x, c.y}, vertexColor, {0.0f, 0.0f}},
    };
    // With no texture and no index list, the three vertices form one triangle.
    return SDL_RenderGeometry(renderer_, nullptr, vertices, 3, nullptr, 0) == 0;
}

void Graphics::fillCircle(Vec2 centre, float radius, Color color) { fillEllipse(centre, radius, radius, color); }

void Graphics::fillEllipse(Vec2 centre, float radiusX, float radiusY, Color color) {
    // Written as !(r > 0) so a NaN radius also draws nothing; nothing is counted then.
    if (!(radiusX > 0.0f) || !(radiusY > 0.0f)) {
        return;
    }
    const SDL_Color vertexColor = toSdl(color);
    std::array<SDL_Vertex, kEllipseSegments + 1> vertices{};
    vertices[0] = SDL_Vertex{{centre.x, centre.y}, vertexColor, {0.0f, 0.0f}};
    for (int k = 0; k < kEllipseSegments; ++k) {
        // Rim point k lies at k x 2π/64 radians; y grows downward on screen, so the points run
        // clockwise.
        const float theta = static_cast<float>(k) * 2.0f * static_cast<float>(M_PI) / kEllipseSegments;
        vertices[k + 1] = SDL_Vertex{{centre.x + std::cos(theta) * radiusX, centre.y + std::sin(theta) * radiusY},
                                     vertexColor, {0.0f, 0.0f}};
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
    // The geometry call's result is not passed on.
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), kEllipseIndices.data(),
                       static_cast<int>(kEllipseIndices.size()));
}

void Graphics::clear() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

bool Graphics::present() {
    SDL_RenderPresent(renderer_);
    // Always true; SDL_RenderPresent reports no result.
    return true;
}

bool Graphics::saveScreenshot(const std::string& path) {
    int logicalWidth = 0;
    int logicalHeight = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalWidth, &logicalHeight);
    // Saved with the logical size so that restore can put both back.
    const SDL_bool integerScale = SDL_RenderGetIntegerScale(renderer_);
    int outputWidth = 0;
    int outputHeight = 0;
    // The output size in real pixels sizes the capture surface.
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) {
        SDL_Log("Unable to query renderer presentation: %s", SDL_GetError());
        return false;
    }
    // With a logical size set, SDL reads only the letterboxed viewport; lift it to read the whole output.
    if (SDL_RenderSetLogicalSize(renderer_, 0, 0) != 0) {
        SDL_Log("Unable to begin output render pass: %s", SDL_GetError());
        return false;
    }
    // Runs on both the failure path and the success path, so the logical presentation is put back
    // before any return after this point.
    const auto restore = [&]() {
        return SDL_RenderSetLogicalSize(renderer_, logicalWidth, logicalHeight) == 0 &&
               SDL_RenderSetIntegerScale(renderer_, integerScale) == 0;
    };

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        SDL_Log("Unable to read renderer pixels: %s", SDL_GetError());
        // SDL_FreeSurface does nothing on null, so this also covers a failed surface creation.
        SDL_FreeSurface(surface);
        if (!restore()) {
            SDL_Log("Unable to restore logical presentation: %s", SDL_GetError());
        }
        return false;
    }
    // A failed restore is only logged; the pixels are already read and are still saved.
    if (!restore()) {
        SDL_Log("Unable to restore logical presentation: %s", SDL_GetError());
    }

    // A path ending in ".png" saves as PNG; every other path, whatever its extension, saves as
    // BMP.
    const bool png = path.size() > 3 && path.ends_with(".png");
    const int result = png ? IMG_SavePNG(surface, path.c_str()) : SDL_SaveBMP(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        SDL_Log("Unable to save screenshot '%s': %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
